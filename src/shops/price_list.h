#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "model/proveedor.h"

namespace quilora {

// One product per line that has a name and a price: one with "$" anywhere, or a bare amount at the
// end. Each is dated now.
std::vector<Producto> parse_price_list(std::string_view text);

// A line replaces the first one of the same folded name, or else goes to the end.
void merge_price_list(std::vector<Producto>& list, std::vector<Producto> lines);

// The `actualizado` of the line read last; any date is later than a text that is none.
std::string_view latest_update(std::span<const Producto> list);

}  // namespace quilora
