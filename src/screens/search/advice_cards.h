#pragma once

#include <span>

#include "app/result_advice.h"
#include "ui/ui.h"

namespace quilora {

void show_results_summary(Ui& ui, const App& app, const ResultsSummary& summary);

// These show only when they have something to suggest.
void show_kit_hint(Ui& ui, App& app, std::span<const ResultRow> rows);
void show_quantity_section(Ui& ui, App& app, std::span<const ResultRow> rows);

}  // namespace quilora
