/*
 * Declares the table that draws a RoleQuote built by its caller.
 */
#pragma once

#include "app/app.h"
#include "app/role_quote.h"
#include "ui/ui.h"

namespace quilora {

void show_role_table(Ui& ui, App& app, const RoleQuote& quote);

}  // namespace quilora
