#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "sources/page/sighting.h"

namespace quilora {

// Completes a product with what another reader saw of it. What is known stays, unless it is a
// guess.
void merge_sighting(Sighting& known, const Sighting& other);

// The products of a page, each once, in the order in which they were first seen.
class ProductList {
public:
    // A sighting without an address is ignored.
    void add(const Sighting& sighting);
    // Adds no new product.
    void complete(const Sighting& sighting);
    const Sighting* find(const ProductAddress& address) const;
    std::span<const Sighting> products() const { return products_; }

private:
    std::vector<Sighting> products_;
    std::multimap<std::string, std::size_t> by_place_;
};

}  // namespace quilora
