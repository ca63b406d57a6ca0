#pragma once

#include <cstdint>
#include <string_view>

namespace quilora {

// With both keys 0: a name that is the same in every run and on every system, not a secret.
std::uint64_t siphash_1_3(std::string_view bytes);

}  // namespace quilora
