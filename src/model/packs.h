#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/offer.h"

namespace quilora {

enum class PackKind { Suelto, Caja, Kit };

struct Pack {
    PackKind kind = PackKind::Suelto;
    // The pieces of a box or kit; 0 when not known.
    std::uint32_t count = 0;

    bool operator==(const Pack&) const = default;
};

// The count a product's name states. When in doubt 1: a false count makes an offer look cheap.
std::uint32_t pieces_per_pack(std::string_view name);
Pack classify_pack(const Offer& offer);
std::string pack_label(Pack pack);
bool is_wholesale(const Offer& offer, std::uint32_t min_pieces);

}  // namespace quilora
