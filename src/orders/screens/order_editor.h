#pragma once

#include "app/app.h"
#include "ui/ui.h"

namespace quilora {

// Edits `order`, a working copy. True when the user asks to delete it.
bool show_order_editor(Ui& ui, App& app, Pedido& order);

}  // namespace quilora
