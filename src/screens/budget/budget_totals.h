#pragma once

#include <span>

#include "model/budget.h"
#include "ui/ui.h"

namespace quilora {

void show_budget_cap_bar(Ui& ui, double total, double cap);
// Two cards: each store's total, and the whole.
void show_budget_totals(Ui& ui, std::span<const BudgetLine> lines);

}  // namespace quilora
