/*
 * Draws the dialog for quotes by hand while `app.inperson_quote` is filled.
 */
#pragma once

#include "app/app.h"
#include "ui/ui.h"

namespace quilora {

void show_inperson_quote_window(Ui& ui, App& app);

}  // namespace quilora
