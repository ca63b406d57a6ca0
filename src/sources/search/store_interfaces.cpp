#include "sources/search/store_interfaces.h"

#include "base/json.h"
#include "base/numbers.h"
#include "base/text.h"
#include "sources/page/product_address.h"

namespace quilora {
namespace {

constexpr std::string_view VTEX_SEARCH =
    "/api/catalog_system/pub/products/search?ft={q}&_from=0&_to=49";
constexpr std::string_view SHOPIFY_SEARCH =
    "/search/suggest.json?q={q}&resources[type]=product&resources[limit]=10";

std::string address_under(std::string_view home_page, std::string_view path) {
    home_page = trim(home_page.substr(0, home_page.find_first_of("?#")));
    return fmt::format("{}{}", without_final_slashes(home_page), path);
}

// A browser shows JSON as the text of a <pre> element.
std::string unwrap_browser_view(std::string_view body) {
    const std::size_t begin = body.find('>', body.find("<pre"));
    const std::size_t end = body.find("</pre>", begin);
    if (!body.starts_with('<') || end == std::string_view::npos) return std::string(body);
    std::string text(body.substr(begin + 1, end - begin - 1));
    for (const auto& [entity, character] :
         {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&nbsp;", " "}, {"&amp;", "&"}}) {
        text = replace_all(text, entity, character);
    }
    return text;
}

// A number, or a number in a string; 0 for anything else.
double read_amount(const Json& value) {
    return value.number().value_or(parse_real(value.text()).value_or(0));
}

std::optional<std::string> read_text(const Json& value) {
    if (is_blank(value.text())) return std::nullopt;
    return value.text();
}

std::optional<bool> read_stock(const Json& quantity) {
    if (!quantity.number()) return std::nullopt;
    return *quantity.number() > 0;
}

Offer read_vtex_seller(const Json& product, const Json& variant, const Json& seller) {
    const Json& terms = seller["commertialOffer"];
    const std::optional<bool> available = terms["IsAvailable"].boolean();
    // The price is one variant's, so the name should say which.
    const std::string name = product["productName"].text();
    const std::string variant_name = variant["nameComplete"].text();
    const bool name_variant = product["items"].array().size() > 1 && variant_name.starts_with(name);
    return {.name = name_variant ? variant_name : name,
            .price = read_amount(terms["Price"]),
            .list_price = read_amount(terms["ListPrice"]),
            .url = product["link"].text(),
            .image = read_text(variant["images"][0]["imageUrl"]),
            .in_stock = available ? available : read_stock(terms["AvailableQuantity"])};
}

// The first variant and seller that sells; else the first that at least has a price.
Offer read_vtex_product(const Json& product) {
    Offer sold_out;
    for (const Json& variant : product["items"].array()) {
        for (const Json& seller : variant["sellers"].array()) {
            Offer offer = read_vtex_seller(product, variant, seller);
            if (offer.price <= 0) continue;
            if (!is_sold_out(offer)) return offer;
            if (sold_out.price <= 0) sold_out = std::move(offer);
        }
    }
    return sold_out;
}

Offer read_shopify_product(const Json& product) {
    return {.name = product["title"].text(),
            .price = read_amount(product["price"]),
            .list_price = read_amount(product["compare_at_price_max"]),
            .url = product["url"].text(),
            .image = read_text(product["image"]),
            .in_stock = product["available"].boolean()};
}

Offer read_mercadolibre_product(const Json& product) {
    // A few listings are in dollars, which must not pass for pesos.
    if (product["currency_id"].string() == "USD") return {};
    return {.name = product["title"].text(),
            .price = read_amount(product["price"]),
            .list_price = read_amount(product["original_price"]),
            .url = product["permalink"].text(),
            .image = read_text(product["thumbnail"]),
            .seller = read_text(product["seller"]["nickname"]),
            .in_stock = read_stock(product["available_quantity"])};
}

std::optional<std::vector<Offer>> read_products(const Json& products, const Url& base,
                                                Offer (*read_product)(const Json&)) {
    if (!products.is_array()) return std::nullopt;
    std::vector<Offer> offers;
    for (const Json& product : products.array()) {
        Offer offer = read_product(product);
        offer.name = collapse_whitespace(offer.name);
        const std::optional<ProductAddress> address = resolve_product_address(base, offer.url);
        if (offer.name.empty() || !address || offer.price <= 0) continue;
        offer.url = address->url;
        if (offer.list_price <= offer.price) offer.list_price.reset();
        offer.image = resolve_picture(base, offer.image.value_or(""));
        offers.push_back(std::move(offer));
    }
    return offers;
}

}  // namespace

std::string vtex_search_address(std::string_view home_page) {
    return address_under(home_page, VTEX_SEARCH);
}

std::string shopify_search_address(std::string_view home_page) {
    return address_under(home_page, SHOPIFY_SEARCH);
}

AnswerFormat format_of_address(std::string_view address) {
    if (address.ends_with(VTEX_SEARCH)) return AnswerFormat::Vtex;
    if (address.ends_with(SHOPIFY_SEARCH)) return AnswerFormat::Shopify;
    return AnswerFormat::Page;
}

std::optional<std::vector<Offer>> read_interface_answer(AnswerFormat format,
                                                        const StorePage& answer) {
    const Result<Json> root = parse_json_value(unwrap_browser_view(answer.body));
    const std::optional<Url> base = parse_url(answer.url);
    if (!root || !base) return std::nullopt;
    switch (format) {
        case AnswerFormat::Vtex:
            return read_products(*root, *base, read_vtex_product);
        case AnswerFormat::Shopify:
            return read_products((*root)["resources"]["results"]["products"], *base,
                                 read_shopify_product);
        case AnswerFormat::MercadoLibre:
            return read_products((*root)["results"], *base, read_mercadolibre_product);
        case AnswerFormat::Page:
            break;
    }
    return std::nullopt;
}

}  // namespace quilora
