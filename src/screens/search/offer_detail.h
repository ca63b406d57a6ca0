#pragma once

#include "app/app.h"
#include "ui/ui.h"

namespace quilora {

// The card of `detail_offer`, which must be there, and which it may close.
void show_offer_detail(Ui& ui, App& app);

}  // namespace quilora
