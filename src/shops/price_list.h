#pragma once

#include <string_view>
#include <vector>

#include "model/proveedor.h"

namespace quilora {

// One product per line that has a name and a price: one with "$" anywhere, or a bare amount at the
// end. Each is dated now.
std::vector<Producto> parse_price_list(std::string_view text);

}  // namespace quilora
