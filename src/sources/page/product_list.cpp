#include "sources/page/product_list.h"

#include <cmath>

#include "base/regex.h"
#include "base/text.h"

namespace quilora {
namespace {

// Products told apart only by parameters are searched one by one, so only this far.
constexpr int MAX_AT_ONE_PLACE = 500;

// Its price per kilo or metre is the price, whatever an average piece costs.
bool is_sold_by_measure(std::string_view name) {
    static const Regex measure(R"((?i)\b(?:por (?:kilo|kg|metro|litro)|a granel)\b)");
    return measure.matches(name);
}

bool yields_price(const Sighting& known, const Quote& other) {
    const Quote& quote = known.quote;
    if (quote.price <= 0) return true;
    if (quote.foreign) return quote.price != other.price;
    return quote.guessed && !other.guessed && !quote.list_price && !is_sold_by_measure(known.name);
}

void merge_quote(Sighting& known, const Quote& other) {
    Quote& quote = known.quote;
    const std::optional<bool> in_stock = quote.in_stock ? quote.in_stock : other.in_stock;
    if (other.price > 0 && other.foreign) {
        // The same figure shown with a bare "$" is not pesos either.
        quote.foreign |= quote.price == other.price;
    } else if (other.price > 0 && yields_price(known, other)) {
        quote = other;
    } else if (other.price > 0 && quote.price == std::floor(other.price)) {
        // Some cards leave the cents out.
        quote.price = other.price;
    }
    if (quote.price == other.price && quote.list_price <= quote.price) {
        quote.list_price = other.list_price;
    }
    quote.in_stock = in_stock;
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
    merge_quote(known, other.quote);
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
