#pragma once

#include "base/json.h"
#include "base/result.h"

namespace quilora {

// "buscar_producto": one article's offers, the cheapest for the wanted pieces first.
Result<Json> search_product_tool(const Json& arguments);
// "cotizar_lista": one offer for each article of a list, within a budget when there is one.
Result<Json> quote_list_tool(const Json& arguments);

}  // namespace quilora
