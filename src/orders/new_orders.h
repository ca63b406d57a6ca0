#pragma once

#include <cstdint>
#include <vector>

#include "model/budget.h"
#include "model/offer.h"
#include "model/pedido.h"

// What orders and their articles start from.
namespace quilora {

Pedido new_order();
std::vector<Pedido> order_templates();

// Both keep the product's address, so that later quotes prefer that very product.
Articulo articulo_from_offer(const Offer& offer, std::uint32_t quantity);
Articulo articulo_from_budget_line(const BudgetLine& line);

}  // namespace quilora
