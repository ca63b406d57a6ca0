#pragma once

#include "app/app.h"
#include "ui/ui.h"

namespace quilora {

// How each store's search went.
void show_manual_stores(Ui& ui, App& app);
// What the AI made of the query. It may start another search.
void show_search_bar(Ui& ui, App& app);

}  // namespace quilora
