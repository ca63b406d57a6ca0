/*
 * Shows the dialog that edits `app.add_store_form` while there is one.
 */
#pragma once

#include "app/app.h"
#include "ui/ui.h"

namespace quilora {

void show_add_store_window(Ui& ui, App& app);

}  // namespace quilora
