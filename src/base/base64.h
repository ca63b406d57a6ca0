#pragma once

#include <string>
#include <string_view>

namespace quilora {

// The standard alphabet, filled up with "=", on one line.
std::string encode_base64(std::string_view bytes);

}  // namespace quilora
