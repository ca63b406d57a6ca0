#pragma once

#include <span>

#include "app/result_advice.h"
#include "ui/ui.h"

namespace quilora {

// Fills the height that it is left.
void show_results_list(Ui& ui, App& app, std::span<const ResultRow> rows,
                       const ResultsSummary& summary);

}  // namespace quilora
