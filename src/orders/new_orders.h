#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/budget.h"
#include "model/offer.h"
#include "model/pedido.h"

// What orders and their articles start from.
namespace quilora {

Pedido new_order();
std::vector<Pedido> order_templates();
// The lines count as its quote of today, so it is not due until its interval has passed.
Pedido order_from_budget(std::string name, const std::vector<BudgetLine>& lines);

// Both keep the product's address, so that later quotes prefer that very product.
Articulo articulo_from_offer(const Offer& offer, std::uint32_t quantity);
Articulo articulo_from_budget_line(const BudgetLine& line);

}  // namespace quilora
