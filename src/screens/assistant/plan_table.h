#pragma once

#include "app/app.h"
#include "app/proposal.h"
#include "ui/ui.h"

namespace quilora {

// With `whole` it shows every row and leaves the scrolling to the page.
void show_plan_table(Ui& ui, App& app, const Proposal& proposal, bool whole);

}  // namespace quilora
