#include "sources/page/product_list.h"

#include <cmath>

#include "base/text.h"

namespace quilora {
namespace {

// Products told apart only by parameters are searched one by one, so only this far.
constexpr int MAX_AT_ONE_PLACE = 500;

void merge_quote(Quote& known, const Quote& other) {
    if (other.in_stock && (!known.in_stock || known.price <= 0)) known.in_stock = other.in_stock;
    if (other.price <= 0) return;
    if (other.foreign) {
        // The same figure shown with a bare "$" is not pesos either.
        known.foreign |= known.price == other.price;
        return;
    }
    // Some cards leave the cents out.
    const bool adds_cents = known.price == std::floor(other.price);
    const bool settles_guess = known.guessed && !other.guessed && known.list_price != other.price;
    if (known.price <= 0 || adds_cents || settles_guess ||
        (known.foreign && known.price != other.price)) {
        if (!adds_cents)
            known = {.in_stock = known.in_stock, .guessed = other.guessed, .ranged = other.ranged};
        known.price = other.price;
    }
    if (known.price == other.price && !(known.list_price > known.price)) {
        known.list_price = other.list_price;
    }
}

}  // namespace

void merge_sighting(Sighting& known, const Sighting& other) {
    // A card's name may be cut short or lack the brand.
    const std::string start = fold_accents_lower(known.name.substr(0, known.name.find("...")));
    const std::string_view shown = trim(std::string_view(start).substr(0, start.find("…")));
    if (other.name.size() > shown.size() && contains(fold_accents_lower(other.name), shown)) {
        known.name = other.name;
    }
    if (!known.image) known.image = other.image;
    merge_quote(known.quote, other.quote);
}

void ProductList::add(const Sighting& sighting) {
    if (sighting.address.url.empty()) return;
    if (find(sighting.address)) return complete(sighting);
    by_place_.emplace(sighting.address.place, products_.size());
    products_.push_back(sighting);
}

void ProductList::complete(const Sighting& sighting) {
    if (const Sighting* known = find(sighting.address)) {
        merge_sighting(products_[static_cast<std::size_t>(known - products_.data())], sighting);
    }
}

const Sighting* ProductList::find(const ProductAddress& address) const {
    auto entry = by_place_.lower_bound(address.place);
    for (int tried = 0; tried < MAX_AT_ONE_PLACE; ++tried, ++entry) {
        if (entry == by_place_.end() || entry->first != address.place) break;
        const Sighting& product = products_[entry->second];
        if (same_product(product.address, address)) return &product;
    }
    return nullptr;
}

}  // namespace quilora
