#pragma once

#include <string_view>

#include "app/app.h"
#include "app/history_rows.h"
#include "ui/ui.h"

namespace quilora {

// One product: its prices day by day, and the way to its page and into the budget.
void show_history_card(Ui& ui, App& app, const HistoryItem& item, std::string_view today);

// "+12.5%", in the colour of a rise or a fall.
void show_change_percent(Ui& ui, double change, float size);

}  // namespace quilora
