#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"

namespace quilora {

// One product of one store or supplier.
struct Offer {
    std::string name;
    // Pesos for one pack.
    double price = 0;
    std::optional<double> list_price;
    // Pieces per pack; 0 counts as 1.
    std::uint32_t pieces = 1;
    std::string url;
    std::optional<std::string> image;
    std::string store;
    std::optional<std::string> seller;
    // Nothing when the store does not say.
    std::optional<bool> in_stock;
    bool certified = false;
    // When the price was read.
    std::string fetched;

    // Made up by the example; never stored, so in no field table.
    bool example = false;

    bool operator==(const Offer&) const = default;
};

inline bool is_sold_out(const Offer& offer) {
    return offer.in_stock == false;
}

using StoreSearchResult = Result<std::vector<Offer>>;

}  // namespace quilora
