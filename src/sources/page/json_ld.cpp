/*
 * Reads the products that a page states in its JSON-LD scripts. parse_json_ld repairs and parses
 * each block, and one ProductCollector walks them all, passing along the object that holds each
 * value, since the price or the address may stand in that holder. At a product it stops, picks an
 * offer, reads name, quote, picture and address, and files the result as single or listed.
 */
#include "sources/page/json_ld.h"

#include <algorithm>

#include "base/text.h"
#include "sources/page/json_values.h"

namespace quilora {
namespace {

bool is_product(const Json& thing) {
    return has_schema_type(thing, "Product") || has_schema_type(thing, "ProductGroup") ||
           has_schema_type(thing, "IndividualProduct");
}

void read_price_specification(const Json& specification, Quote& quote) {
    const std::string type = specification["priceType"].text();
    const double price = json_price(specification["price"]);
    if (contains(type, "ListPrice") || contains(type, "Strikethrough") || contains(type, "MSRP")) {
        quote.list_price = price;
    } else if (quote.price <= 0 && !specification.find("billingDuration") &&
               !specification.find("validForMemberTier") &&
               !specification.find("priceComponentType")) {
        // Prices tied to a billing period, a member tier or one component are passed over, and so
        // is any after the first price found.
        quote.price = price;
        quote.foreign |= is_foreign_currency(specification["priceCurrency"].text());
    }
}

// The price comes from the best nested offer, then from the offer itself, its specifications and
// last its range; each source is asked only while the price is still 0.
Quote read_offer(const Json& offer) {
    Quote quote;
    for (const Json& inner : values_of(offer["offers"])) {
        quote = better_quote(quote, read_offer(inner));
    }
    if (quote.price <= 0) quote.price = json_price(offer["price"]);
    for (const Json& specification : values_of(offer["priceSpecification"])) {
        read_price_specification(specification, quote);
    }
    if (quote.price <= 0) {
        quote.price = json_price(offer["lowPrice"]);
        // A low of 10 and a high of 15 is a range; 10 and 10 is one price.
        quote.ranged = json_price(offer["highPrice"]) != quote.price;
    }
    quote.foreign |= is_foreign_currency(offer["priceCurrency"].text());
    if (!quote.in_stock) quote.in_stock = parse_availability(offer["availability"].text());
    return quote;
}

class ProductCollector {
public:
    explicit ProductCollector(const Url& base)
        : base_(base), page_(resolve_product_address(base, base.text())) {}

    // `holder` is the list item or offer that the thing belongs to.
    void collect(const Json& thing, const Json& holder, bool listed) {
        if (is_product(thing)) {
            (listed ? products.listed : products.single).push_back(read_product(thing, holder));
            // What lies inside a product, such as its variants, is not collected by itself.
            return;
        }
        // The array itself is no holder: its elements get the object around it.
        for (const Json& element : thing.array()) collect(element, holder, listed);
        for (const auto& [key, member] : thing.object()) {
            collect(member, thing, listed || key == "itemListElement");
        }
    }

    JsonLdProducts products;

private:
    // The offer of the variant that the page's own address picks, or else the best.
    const Json& choose_offer(const Json& product) const {
        std::vector<const Json*> offers;
        for (const Json& offer : values_of(product["offers"])) offers.push_back(&offer);
        for (const Json& variant : values_of(product["hasVariant"])) {
            for (const Json& offer : values_of(variant["offers"])) offers.push_back(&offer);
        }
        const Json* chosen = &product["offers"];
        Quote best;
        for (const Json* offer : offers) {
            const Quote quote = read_offer(*offer);
            // The offer at the page's address wins even over a better one, but only with a price.
            if (quote.price > 0 && is_at_page_address(*offer)) return *offer;
            if (&better_quote(best, quote) == &best) continue;
            chosen = offer;
            best = quote;
        }
        return *chosen;
    }

    bool is_at_page_address(const Json& offer) const {
        // Without parameters an address names no variant, so such a page or offer settles nothing.
        if (!page_ || page_->parameters.empty()) return false;
        const auto address = resolve_product_address(base_, offer["url"].text());
        return address && !address->parameters.empty() && same_product(*address, *page_);
    }

    Sighting read_product(const Json& product, const Json& holder) const {
        // A product inside an offer is sold by that offer, not by those it lists itself.
        const Json& offer = has_schema_type(holder, "Offer") ? holder : choose_offer(product);
        Sighting sighting{.name = strip_markup(product["name"].text()),
                          .quote = read_offer(offer),
                          .image = json_picture(product["image"], base_)};
        if (!sighting.image)
            sighting.image = json_picture(product["hasVariant"][0]["image"], base_);
        const Json none;
        const Json& item = has_schema_type(holder, "ListItem") ? holder : none;
        // The first link that resolves is the address, from the product's own to its identifier;
        // if none does, the default stays.
        for (const Json* link : {&product["url"], &offer["url"], &item["url"], &product["@id"]}) {
            // An "@id" may be any identifier.
            if (link == &product["@id"] && !contains(link->text(), "/")) continue;
            if (auto address = resolve_product_address(base_, link->text())) {
                sighting.address = std::move(*address);
                break;
            }
        }
        return sighting;
    }

    const Url& base_;
    std::optional<ProductAddress> page_;
};

}  // namespace

std::vector<Json> parse_json_ld(const HtmlDocument& document) {
    std::vector<Json> blocks;
    for (const HtmlNode& node : document.nodes()) {
        if (node.tag != "script" || !contains(node.attribute("type"), "ld+json")) continue;
        // Templates often leave raw line breaks inside strings, and a guard around the whole.
        std::string text(script_text(node));
        // With a signed char, the bytes of accented letters would be negative and turn into blanks
        // as well.
        std::ranges::replace_if(
            text, [](unsigned char c) { return c < ' '; }, ' ');
        text = replace_all(text, "<![CDATA[", "");
        text = replace_all(text, "]]>", "");
        // Keeps what lies from the first opening to the last closing bracket, which drops a
        // comment sign before it or a semicolon after it.
        const std::size_t begin = text.find_first_of("{[");
        const std::size_t end = text.find_last_of("}]");
        if (begin >= end || end == std::string::npos) continue;
        Result<Json> block =
            parse_json_value(std::string_view(text).substr(begin, end - begin + 1));
        if (block) blocks.push_back(std::move(*block));
    }
    return blocks;
}

bool has_schema_type(const Json& thing, std::string_view type) {
    return std::ranges::any_of(values_of(thing["@type"]), [&](const Json& stated) {
        const std::string_view name = stated.string().value_or("");
        // Takes the name after the last slash or colon: "schema:Product" gives "Product". Without
        // either, npos + 1 wraps to 0 and the whole name is compared.
        return to_ascii_lower(name.substr(name.find_last_of("/:") + 1)) == to_ascii_lower(type);
    });
}

JsonLdProducts read_json_ld_products(const HtmlDocument& document, const Url& base) {
    ProductCollector collector(base);
    // One collector takes all blocks, and the outermost values have an empty holder.
    for (const Json& block : parse_json_ld(document)) collector.collect(block, Json(), false);
    return std::move(collector.products);
}

}  // namespace quilora
