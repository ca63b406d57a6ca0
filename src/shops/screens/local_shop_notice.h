#pragma once

#include "app/app.h"
#include "ui/ui.h"

namespace quilora {

// The box about the seller of an offer from a price list: who it is, the warning against paying in
// advance, and how to reach it.
void show_local_shop_notice(Ui& ui, App& app, const Offer& offer);

}  // namespace quilora
