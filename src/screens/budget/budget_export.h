#pragma once

#include "app/app.h"

namespace quilora {

// Writes a new workbook into the user's documents and opens it; the status line tells how it went.
void export_budget_xlsx(App& app);
void open_budget_export_dir(App& app);

}  // namespace quilora
