#include "sources/page_reader.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "base/lists.h"
#include "base/text.h"
#include "sources/page/cards.h"
#include "sources/page/json_ld.h"
#include "sources/page/page_json.h"
#include "sources/page/page_layout.h"
#include "sources/page/plain_rows.h"
#include "sources/page/product_list.h"
#include "sources/page/product_tags.h"

namespace quilora {
namespace {

using Purpose = ProductGroup::Purpose;

// With so many cards the page is drawn, and data that it does not show may be another page's.
constexpr std::size_t MIN_DRAWN_CARDS = 3;
// A card and the data behind it may differ by a promotion, but not by this factor.
constexpr double MAX_PRICE_RATIO = 3;
// No store sells at this price; a figure above it is an identifier or a placeholder.
constexpr double MAX_PRICE = 50'000'000;

// What each reader makes of one page.
struct Page {
    Page(std::string_view html, std::string_view url)
        : document(html),
          base(base_address(document, url)),
          address(resolve_product_address(base, url)),
          cards(sort_cards(document, read_cards(document, base))),
          json_ld(read_json_ld_products(document, base)),
          state(read_page_json(document, base, address)),
          found_nothing(cards.results.empty() && find_no_results_notice(document)),
          has_results_in_state(
              std::ranges::count(state.groups, Purpose::Results, &ProductGroup::purpose) > 0) {}

    HtmlDocument document;
    Url base;
    std::optional<ProductAddress> address;
    SortedCards cards;
    JsonLdProducts json_ld;
    PageJson state;
    bool found_nothing;
    bool has_results_in_state;
};

bool has_price(const Sighting& product) {
    return product.quote.price > 0 && product.quote.price < MAX_PRICE && !product.quote.foreign;
}

std::optional<double> list_price_of(const Quote& quote) {
    return quote.list_price > quote.price && quote.list_price < MAX_PRICE ? quote.list_price
                                                                          : std::nullopt;
}

bool is_at_page_address(const Page& page, const Sighting& product) {
    return page.address && same_product(*page.address, product.address);
}

const Sighting* own_json_ld_product(const Page& page) {
    const std::vector<Sighting>& products = page.json_ld.single;
    const std::string heading = fold_accents_lower(page_heading(page.document));
    for (const Sighting& product : products) {
        if (is_at_page_address(page, product)) return &product;
    }
    for (const Sighting& product : products) {
        if (!heading.empty() && fold_accents_lower(product.name) == heading) return &product;
    }
    return products.size() == 1 && page.cards.results.empty() ? &products.front() : nullptr;
}

// The tags may state the usual price while the page shows a sale, and seldom state both.
void apply_shown_price(Quote& stated, const Quote& shown) {
    if (shown.price == stated.price && shown.list_price) {
        stated.list_price = shown.list_price;
    } else if (!shown.guessed && shown.list_price == stated.price) {
        stated.price = shown.price;
        stated.list_price = shown.list_price;
    }
}

// A search may answer with the product's page under the search's address, or with one card.
ProductAddress own_address(const Page& page, std::string_view name) {
    for (const Sighting& card : page.cards.results) {
        if (card.name == name) return card.address;
    }
    const auto stated = resolve_product_address(page.base, page.document.meta("og:url"));
    return stated && may_be_product(*stated) ? *stated : page.address.value_or(ProductAddress());
}

// The product that the whole page is about.
std::optional<Sighting> read_own_product(const Page& page) {
    Sighting own;
    if (const Sighting* product = own_json_ld_product(page)) own = *product;
    for (const auto& tagged :
         {read_microdata(page.document, page.base), read_meta_tags(page.document, page.base)}) {
        if (!tagged) continue;
        const std::string name = own.name;
        merge_sighting(own, *tagged);
        if (!name.empty()) own.name = name;
    }
    for (const ProductGroup& group : page.state.groups) {
        for (const Sighting& product : group.products) {
            if (is_at_page_address(page, product)) merge_sighting(own, product);
        }
    }
    if (const std::optional<Sighting>& record = page.state.own) {
        merge_sighting(own, *record);
        if (own.address.url.empty()) own.address = record->address;
    }
    // Some listings describe themselves as one product, from their lowest price up.
    const std::size_t listed = page.cards.results.size() + page.json_ld.listed.size();
    if (!has_price(own) || (own.quote.ranged && listed > 1)) return std::nullopt;

    apply_shown_price(own.quote, read_price_by_heading(page.document));
    if (own.name.empty()) own.name = page_heading(page.document);
    if (!may_be_product(own.address)) own.address = own_address(page, own.name);
    return own;
}

// How many of the products are known already at about the same price.
std::size_t count_confirmed(const ProductList& known, std::span<const Sighting> products) {
    return static_cast<std::size_t>(std::ranges::count_if(products, [&](const Sighting& product) {
        const Sighting* match = known.find(product.address);
        if (!match) return false;
        const auto [low, high] = std::minmax(match->quote.price, product.quote.price);
        return low <= 0 || high < low * MAX_PRICE_RATIO;
    }));
}

void add_json_ld(ProductList& list, const Page& page) {
    std::vector<Sighting> products = page.json_ld.listed;
    append(products, page.json_ld.single);
    std::erase_if(products,
                  [&](const Sighting& product) { return is_at_page_address(page, product); });
    if (page.cards.results.size() >= MIN_DRAWN_CARDS && count_confirmed(list, products) == 0)
        return;
    for (const Sighting& product : products) list.add(product);
}

// Page state holds much that is not this page's results, and may be left from the page before.
bool holds_the_results(const ProductGroup& group, const ProductList& shown, const Page& page) {
    if (group.purpose == Purpose::Suggestions) return false;
    const std::size_t known = shown.products().size();
    const std::size_t confirmed = count_confirmed(shown, group.products);
    if (known > 0 && confirmed * 3 >= known * 2) return true;
    // It has products that are shown, at prices far from theirs: it may count in cents.
    const auto is_shown = [&](const Sighting& product) {
        return shown.find(product.address) != nullptr;
    };
    if (confirmed == 0 && std::ranges::any_of(group.products, is_shown)) return false;
    if (group.purpose == Purpose::Results) return known < MIN_DRAWN_CARDS;
    // With nothing better to go by, any products will do.
    const auto has_picture = [](const Sighting& product) { return product.image.has_value(); };
    return known < MIN_DRAWN_CARDS && std::ranges::none_of(shown.products(), has_picture) &&
           !page.found_nothing && !page.has_results_in_state;
}

void add_page_json(ProductList& list, const Page& page) {
    const ProductList shown = list;
    for (const ProductGroup& group : page.state.groups) {
        if (!holds_the_results(group, shown, page)) continue;
        // Beside a JSON-LD list of nearly all of them, the few left over are variants or add-ons.
        const bool is_listed = page.json_ld.listed.size() * 5 >= group.products.size() * 4 &&
                               count_confirmed(shown, group.products) > 0;
        for (const Sighting& product : group.products) {
            is_listed ? list.complete(product) : list.add(product);
        }
    }
}

// Suggestions are all that a home page has, and a list of results may be marked like them.
bool suggestions_are_the_results(const ProductList& known, const Page& page) {
    if (page.found_nothing) return false;
    return std::ranges::none_of(known.products(), has_price) ||
           (page.cards.results.empty() && count_confirmed(known, page.cards.suggestions) > 0);
}

// What the page shows comes first, so that it prevails over the data behind it.
ProductList merge_readers(const Page& page) {
    ProductList list;
    const std::optional<Sighting> own = read_own_product(page);
    if (own) list.add(*own);
    for (const Sighting& card : page.cards.results) {
        // Around a product's own price are links to payment plans and shipping terms.
        if (!own || card.image) list.add(card);
    }
    if (!page.found_nothing) add_json_ld(list, page);
    add_page_json(list, page);
    if (!page.found_nothing && std::ranges::none_of(list.products(), has_price)) {
        const SortedCards rows =
            sort_cards(page.document, read_plain_rows(page.document, page.base));
        for (const Sighting& row : rows.results) list.add(row);
    }
    const bool suggested = !own && suggestions_are_the_results(list, page);
    for (const Sighting& card : page.cards.suggestions) {
        suggested ? list.add(card) : list.complete(card);
    }
    return list;
}

}  // namespace

std::vector<Offer> parse_results_page(std::string_view html, std::string_view page_url,
                                      std::string_view link_filter) {
    const ProductList list = merge_readers(Page(html, page_url));
    std::vector<Offer> offers;
    // One product may still come under two addresses, by an unknown parameter or a longer path.
    std::set<std::tuple<std::string, std::string, double>> seen;
    for (const Sighting& product : list.products()) {
        const ProductAddress& address = product.address;
        if (product.name.empty() || !has_price(product) || !contains(address.url, link_filter)) {
            continue;
        }
        const std::string_view place = address.place;
        const std::string_view page_name = place.substr(place.rfind('/', place.size() - 3) + 1);
        if (!seen.emplace(page_name, to_lower(product.name), product.quote.price).second) continue;
        offers.push_back({.name = product.name,
                          .price = product.quote.price,
                          .list_price = list_price_of(product.quote),
                          .url = address.url,
                          .image = product.image,
                          .in_stock = product.quote.in_stock});
    }
    return offers;
}

std::optional<ProductReading> read_meta_price(std::string_view html, std::string_view page_url) {
    const std::optional<Sighting> own = read_own_product(Page(html, page_url));
    if (!own) return std::nullopt;
    return ProductReading{own->quote.price, list_price_of(own->quote), own->image,
                          own->quote.in_stock};
}

std::optional<std::string> read_og_image(std::string_view html) {
    const HtmlDocument document(html);
    const std::string_view link = og_image(document);
    if (link.empty()) return std::nullopt;
    // With no address to go by, a relative link stays as it is.
    return resolve_picture(base_address(document, document.meta("og:url")), link)
        .value_or(std::string(link));
}

}  // namespace quilora
