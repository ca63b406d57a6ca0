#pragma once

#include <cstddef>

#include "app/app.h"

namespace quilora {

// Appends the order under a name of its own, selects it and saves.
void add_order(App& app, Pedido order);
// Selects its neighbour and saves.
void remove_order(App& app, std::size_t index);

void start_order_quote(App& app, std::size_t index, bool automatico);
bool is_order_quoting(const App& app, std::size_t index);

}  // namespace quilora
