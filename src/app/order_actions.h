#pragma once

#include <cstddef>
#include <vector>

#include "app/app.h"

namespace quilora {

// Appends the order under a name of its own, selects it and saves.
void add_order(App& app, Pedido order);
// Selects its neighbour and saves.
void remove_order(App& app, std::size_t index);

// Takes another list of orders; the quotes under way follow theirs into it.
void replace_orders(App& app, std::vector<Pedido> orders);

void start_order_quote(App& app, std::size_t index, bool automatico);
void start_due_order_quotes(App& app);
bool is_order_quoting(const App& app, std::size_t index);

// Appends the lines of the order's last quote to the budget, and saves.
void move_quote_to_budget(App& app, std::size_t index);

// Creates or deletes the system's daily task, and waits for that. The setting follows only when it
// worked.
void switch_daily_task(App& app, bool on);

}  // namespace quilora
