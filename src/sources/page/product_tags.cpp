/*
 * Reads what a product's own page says of it in three independent ways: from item properties, from
 * meta tags, and from the amounts shown around the first h1. That heading ties the ways together:
 * it picks the item, confirms the title and is where the search for a shown price starts. A
 * missing price is 0 throughout. read_meta_tags then returns nothing, but read_microdata may still
 * return a sighting with a name and stock, so its price has to be checked.
 */
#include "sources/page/product_tags.h"

#include <algorithm>
#include <vector>

#include "base/lists.h"
#include "base/text.h"
#include "sources/page/shown_price.h"

namespace quilora {
namespace {

constexpr std::size_t MAX_SUMMARY_NODES = 1500;

const HtmlNode* find_heading(const HtmlDocument& document) {
    const auto nodes = document.nodes();
    return find_first(nodes, [](const HtmlNode& node) { return node.tag == "h1"; });
}

bool is_item_of(const HtmlNode& element, std::string_view type) {
    // Comparing the ending leaves the scheme and host of the type open. "/Product" has its slash
    // to keep out longer type names, while "Offer" without one also takes in "AggregateOffer".
    return trim(element.attribute("itemtype")).ends_with(type);
}

const HtmlNode* find_product_item(const HtmlDocument& document) {
    const auto is_product = [](const HtmlNode& node) { return is_item_of(node, "/Product"); };
    if (const HtmlNode* heading = find_heading(document)) {
        if (const HtmlNode* item = closest(*heading, is_product)) return item;
    }
    std::vector<const HtmlNode*> items;
    for (const HtmlNode& node : document.nodes()) {
        if (is_product(node)) items.push_back(&node);
    }
    // With several items and none around the heading, any choice would be a guess.
    return items.size() == 1 ? items.front() : nullptr;
}

std::string property_value(const HtmlNode& element) {
    // An attribute that is present wins over the visible text, even when it is empty. "content"
    // goes first because it holds the value meant for machines.
    for (const std::string_view name : {"content", "href", "src"}) {
        if (element.has_attribute(name)) return collapse_whitespace(element.attribute(name));
    }
    return visible_text(element);
}

// Looks in the item and in its offers, not in its brand, reviews or related products.
const HtmlNode* find_property(const HtmlNode& item, std::string_view name) {
    // Descendants lie directly behind their element, so adding descendant_count skips a whole
    // subtree. The name is compared before the skip, so a property that is itself an item, such as
    // a brand, is still found. A name inside an offer is passed over, as it is not the product's.
    for (const HtmlNode* node = &item + 1; item.holds(*node); ++node) {
        if (node->attribute("itemprop") == name) return node;
        const bool is_offer = is_item_of(*node, "Offer") || is_item_of(*node, "PriceSpecification");
        if (node->has_attribute("itemscope") && (!is_offer || name == "name")) {
            node += node->descendant_count;
        }
    }
    return nullptr;
}

std::string property_of(const HtmlNode& item, std::string_view name) {
    const HtmlNode* property = find_property(item, name);
    return property ? property_value(*property) : std::string();
}

double price_property(const HtmlNode& item, std::string_view name) {
    const HtmlNode* property = find_property(item, name);
    if (!property) return 0;
    if (!property->has_attribute("content")) {
        const Quote shown = read_shown_price(*property, [](const HtmlNode&) { return false; });
        if (shown.price > 0) return shown.price;
        // Without a currency sign, cents in their own element would run into the pesos.
        if (property->descendant_count > 1) return 0;
    }
    return parse_stated_price(property_value(*property));
}

std::string_view first_meta(const HtmlDocument& document,
                            std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        // The order of the names is their rank, and an empty tag counts as a missing one.
        if (const std::string_view content = document.meta(name); !content.empty()) return content;
    }
    return {};
}

}  // namespace

std::optional<Sighting> read_microdata(const HtmlDocument& document, const Url& base) {
    const HtmlNode* item = find_product_item(document);
    if (!item) return std::nullopt;
    const HtmlNode* name = find_property(*item, "name");
    const auto is_anchor = [](const HtmlNode& node) { return node.tag == "a"; };
    // A name that is in a link or holds one belongs to a card leading to another page. An h1 is
    // exempt, since a page's own heading may be a link.
    if (name && name->tag != "h1" &&
        (closest(*name, is_anchor) || std::ranges::any_of(name->subtree(), is_anchor))) {
        return std::nullopt;
    }
    Quote quote{.price = price_property(*item, "price"),
                .in_stock = parse_availability(property_of(*item, "availability")),
                .foreign = is_foreign_currency(property_of(*item, "priceCurrency"))};
    // Without a single price, the lowest of a range serves, and the quote is marked as ranged. It
    // stays at 0 if the item has no such property either.
    if (quote.price <= 0) {
        quote.price = price_property(*item, "lowPrice");
        quote.ranged = true;
    }
    return Sighting{.name = property_of(*item, "name"),
                    .quote = quote,
                    .image = resolve_picture(base, property_of(*item, "image"))};
}

std::optional<Sighting> read_meta_tags(const HtmlDocument& document, const Url& base) {
    const auto amount = [&](std::initializer_list<std::string_view> names) {
        return parse_stated_price(first_meta(document, names));
    };
    const double usual = amount({"product:price:amount", "og:price:amount"});
    const double sale = amount({"product:sale_price:amount"});
    const double former = amount({"product:original_price:amount", "og:price:standard_amount"});
    if (usual <= 0 && sale <= 0) return std::nullopt;
    // A usual price of 1500 with a sale price of 1200 gives 1200 and a list price of 1500. A usual
    // price of 1200 alone gives 1200 for both, which is no markdown; merge_sighting may still
    // replace such a list price.
    const Quote quote{
        .price = sale > 0 ? sale : usual,
        .list_price = std::max(usual, former),
        .in_stock =
            parse_availability(first_meta(document, {"product:availability", "og:availability"})),
        .foreign = is_foreign_currency(
            first_meta(document, {"product:price:currency", "og:price:currency"})),
    };
    const std::string heading = page_heading(document);
    const std::string title = collapse_whitespace(document.meta("og:title"));
    // The title often adds the store's name to the heading.
    const bool heading_serves = !heading.empty() && (title.empty() || contains(title, heading));
    // With the heading "Pala Nox" and the title "Pala Nox | Tienda", the heading is used. If the
    // title does not contain the heading, the title is the name.
    return Sighting{.name = heading_serves ? heading : title,
                    .quote = quote,
                    .image = resolve_picture(base, og_image(document))};
}

Quote read_price_by_heading(const HtmlDocument& document) {
    const HtmlNode* heading = find_heading(document);
    if (!heading) return {};
    // Each step outwards takes in more of the page, so the first element that yields a price is
    // the closest one. The size limit ends the climb before it reaches the whole of a large page.
    for (const HtmlNode* around = heading->parent;
         around && around->descendant_count <= MAX_SUMMARY_NODES; around = around->parent) {
        // The heading is left out because a name may contain an amount, and links because they may
        // show the prices of other products.
        const Quote quote = read_shown_price(
            *around, [&](const HtmlNode& node) { return &node == heading || node.tag == "a"; });
        if (quote.price > 0) return quote;
    }
    return {};
}

std::string page_heading(const HtmlDocument& document) {
    const HtmlNode* heading = find_heading(document);
    return heading ? visible_text(*heading) : std::string();
}

std::string_view og_image(const HtmlDocument& document) {
    return first_meta(document, {"og:image", "og:image:secure_url", "og:image:url"});
}

}  // namespace quilora
