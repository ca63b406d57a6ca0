/*
 * Finds products in the JSON state that a page carries, whose shape differs from shop to shop.
 * GroupCollector walks each state from the top and offers what it meets to read_product, which
 * accepts an object only with a name, an address and a price above 0; the walk goes on into what
 * is refused. Members gives one object's values under uniform keys, and the quote functions call
 * each other down through prices, sellers and variants. Products are grouped by the keys that lead
 * to them, while records of the page's own product are kept apart and merged at the end.
 */
#include "sources/page/page_json.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "base/lists.h"
#include "base/regex.h"
#include "base/text.h"
#include "sources/page/card_parts.h"
#include "sources/page/json_values.h"
#include "sources/page/page_state.h"
#include "sources/page/product_list.h"

namespace quilora {
namespace {

// Keys are in the form of `plain_key`, the most telling first.
using Keys = std::span<const std::string_view>;

constexpr std::string_view NAME_KEYS[] = {
    "productname", "productdisplayname", "name", "title", "displayname", "nombre", "titulo"};
constexpr std::string_view LINK_KEYS[] = {"canonicalurl", "producturl", "pdpurl", "permalink",
                                          "url",          "link",       "href",   "seourl",
                                          "uri",          "enlace"};
constexpr std::string_view PICTURE_KEYS[] = {
    "image",     "imageurl",   "featuredimage", "thumbnail", "thumbnailurl",
    "imageinfo", "smallimage", "images",        "imagen",    "img"};
// Reduced prices come before plain ones: of "price": 100 and "salePrice": 80, 80 is the price, and
// read_list_price then finds 100.
constexpr std::string_view PRICE_KEYS[] = {"discountedprice", "promoprice",   "minimumpromoprice",
                                           "offerprice",      "specialprice", "finalprice",
                                           "saleprice",       "sellingprice", "currentprice",
                                           "preciooferta",    "preciofinal",  "price",
                                           "precio",          "salesprice",   "lineprice",
                                           "pricecents",      "priceincents", "minimumprice"};
// Members that hold the price somewhere within.
constexpr std::string_view PRICE_HOLDER_KEYS[] = {"commertialoffer", "sellers",  "priceinfo",
                                                  "prices",          "pricing",  "offers",
                                                  "pricerange",      "variants", "skus"};
// These mean a price only inside one of the above.
constexpr std::string_view AMOUNT_KEYS[] = {"sales",  "sale",       "current",  "value",
                                            "amount", "centamount", "lowprice", "minvariantprice"};
// The last three are price keys too; they pass as list prices only when above the price that was
// taken.
constexpr std::string_view LIST_PRICE_KEYS[] = {
    "listprice", "minimumlistprice", "regularprice",  "originalprice", "compareatprice",
    "oldprice",  "wasprice",         "previousprice", "preciolista",   "precioanterior",
    "list",      "regular",          "salesprice",    "price",         "precio"};
constexpr std::string_view CURRENCY_KEYS[] = {"currency",      "currencycode", "currencyid",
                                              "pricecurrency", "currencyiso",  "moneda"};
constexpr std::string_view IN_STOCK_KEYS[] = {
    "instock",           "isinstock",    "available",   "isavailable",
    "availableforsale",  "availability", "stockstatus", "availabilitystatus",
    "availablequantity", "stock",        "existencia"};
constexpr std::string_view SOLD_OUT_KEYS[] = {"isoutofstock", "outofstock", "soldout", "agotado"};

// "list_price", "ListPrice" and "listPrice({…})" are one key.
std::string plain_key(std::string_view key) {
    return to_ascii_lower(remove_chars(key.substr(0, key.find('(')), "_-"));
}

// The members of an object that are not null, under their plain keys.
class Members {
public:
    explicit Members(const Json& object) {
        for (const auto& [key, member] : object.object()) {
            // A null counts as missing. Of two keys with the same plain form, emplace keeps the
            // first.
            if (!member.is_null()) members_.emplace(plain_key(key), &member);
        }
    }

    const Json& operator[](std::string_view key) const {
        // A shared null value lets callers chain lookups without testing each step.
        static const Json missing;
        const auto found = members_.find(key);
        return found == members_.end() ? missing : *found->second;
    }

    bool has(std::string_view key) const { return members_.contains(key); }

    std::string_view first_text(Keys keys) const {
        for (const std::string_view key : keys) {
            const std::string_view text = (*this)[key].string().value_or("");
            if (!text.empty()) return text;
        }
        return {};
    }

private:
    // Points into the object, which must outlive this. std::less<> allows lookups by string_view
    // without making a string.
    std::map<std::string, const Json*, std::less<>> members_;
};

std::optional<bool> read_stock(const Members& members) {
    // Flags of being sold out are asked first: "soldOut": false already means in stock.
    for (const std::string_view key : SOLD_OUT_KEYS) {
        if (const auto sold_out = members[key].boolean()) return !*sold_out;
    }
    for (const std::string_view key : IN_STOCK_KEYS) {
        const Json& value = members[key];
        if (value.boolean()) return value.boolean();
        // A count: 0 means sold out and ends the search, whereas a text that says nothing clear
        // lets the next key answer.
        if (value.number()) return *value.number() > 0;
        const Json& status = value.is_object() ? value["stockLevelStatus"] : value;
        if (const auto stated = parse_availability(status.text())) return stated;
    }
    return std::nullopt;
}

// By what the value of a member must be divided to give pesos.
double divisor_of(const Members& members, std::string_view key) {
    // Shopify's themes write whole cents, and are told by keys of their own.
    constexpr std::string_view SHOPIFY_KEYS[] = {"pricemin", "pricevaries", "option1",
                                                 "publictitle"};
    const auto is_member = [&](std::string_view name) { return members.has(name); };
    // Only whole numbers are taken for cents: with "option1" beside it, 19900 becomes 199, but
    // 199.5 stays.
    const bool in_shopify_cents =
        members[key].unsigned_integer() && std::ranges::any_of(SHOPIFY_KEYS, is_member);
    // So "priceInCents": 1999 is 19.99, and so is a price of 1999 beside "currencyMinorUnit": 2.
    const bool in_cents = key.ends_with("cents") || key == "centamount" ||
                          members["currencyminorunit"].number() == 2 || in_shopify_cents;
    return in_cents ? 100 : 1;
}

// Declared early because the functions below call each other, each time on a deeper value.
// `within_price` tells that a key above already meant a price, so that names as vague as "value"
// may hold it.
Quote read_quote(const Members& members, bool within_price);

// Variants, sellers, or a price's several uses: {"usage": "Offer", "value": 10}.
Quote read_quotes(const Json::Array& elements, bool within_price) {
    Quote best;
    std::optional<double> list_price;
    for (const Json& element : elements) {
        const Members members(element);
        const std::string use =
            to_ascii_lower(members[members.has("usage") ? "usage" : "type"].text());
        const Quote quote = read_quote(members, within_price);
        // Outside a price, or alone, each element competes with the others. Inside one, only those
        // for offer or sale do: of 10 for "offer" and 15 for "list", 10 is the price and 15 the
        // list price.
        if (!within_price || elements.size() == 1 || use == "offer" || use == "sale") {
            best = better_quote(best, quote);
        } else if (use == "display" || use == "list" || use == "regular") {
            list_price = quote.price;
        }
    }
    if (best.price <= 0) return {.price = list_price.value_or(0)};
    if (list_price) best.list_price = list_price;
    return best;
}

Quote read_member(const Members& members, std::string_view key) {
    const Json& value = members[key];
    // Objects count too, as only known keys lead here; an array of "variants" does not, so its
    // elements need price keys of their own.
    const bool within_price = contains(key, "pric") || contains(key, "precio") || value.is_object();
    if (value.is_array()) return read_quotes(value.array(), within_price);
    if (value.is_object()) return read_quote(Members(value), within_price);
    return {.price = json_price(value) / divisor_of(members, key)};
}

Quote first_quote(const Members& members, Keys keys, bool scalars_too) {
    for (const std::string_view key : keys) {
        // Under a holder key a bare value, say a number of variants, is no price.
        if (!scalars_too && !members[key].is_object() && !members[key].is_array()) continue;
        if (!members.has(key)) continue;
        const Quote quote = read_member(members, key);
        if (quote.price > 0) return quote;
    }
    return {};
}

// A list price is a bare amount or an object right around one.
std::optional<double> read_list_price(const Members& members, double price) {
    for (const std::string_view key : LIST_PRICE_KEYS) {
        if (!members.has(key)) continue;
        const Members inner(members[key]);
        // A bare amount is read here; an object gives 0, and its own members are tried below.
        double listed = json_price(members[key]) / divisor_of(members, key);
        for (const std::string_view amount : {"value", "amount", "price", "lowprice"}) {
            if (listed <= 0) listed = json_price(inner[amount]);
        }
        // The first amount above the price is taken, so an equal or lower one does not show as a
        // discount.
        if (listed > price) return listed;
    }
    return std::nullopt;
}

// Goes from the most certain keys to the vaguest and stops at the first price above 0. Without
// one, stock and currency are not read.
Quote read_quote(const Members& members, bool within_price) {
    Quote quote;
    // Elsewhere than in VTEX, "items" are the products of a category.
    if (members["items"][0].find("sellers")) quote = read_member(members, "items");
    if (quote.price <= 0) quote = first_quote(members, PRICE_KEYS, true);
    if (quote.price <= 0) quote = first_quote(members, PRICE_HOLDER_KEYS, false);
    if (quote.price <= 0 && within_price) quote = first_quote(members, AMOUNT_KEYS, true);
    if (quote.price <= 0) return {};
    // Beside the price as it is shown, the number may have lost its cents.
    if (members["priceinfo"].is_object()) {
        const double shown = read_member(members, "priceinfo").price;
        // With 19 as the number and 19.99 in "priceInfo", floor gives 19 and the price becomes
        // 19.99. Another whole part leaves it alone.
        if (std::floor(shown) == quote.price) quote.price = shown;
    }
    if (!quote.list_price) quote.list_price = read_list_price(members, quote.price);
    if (!quote.list_price) {
        quote.list_price = read_list_price(Members(members["priceinfo"]), quote.price);
    }
    if (!quote.in_stock) quote.in_stock = read_stock(members);
    quote.foreign |= is_foreign_currency(members.first_text(CURRENCY_KEYS));
    return quote;
}

// Platforms that store only a slug have one way to make an address of it.
std::string read_link(const Members& members) {
    if (members.has("linktext")) return "/" + members["linktext"].text() + "/p";
    std::string link(members.first_text(LINK_KEYS));
    if (link.empty()) link = Members(members["seo"]).first_text(LINK_KEYS);
    // Any other link is relative or a bare slug, so the platform's own keys are tried before it.
    if (link.starts_with('/') || link.starts_with("http")) return link;
    if (members.has("handle")) return "/products/" + members["handle"].text();
    if (members.has("urlkey") && members.has("urlsuffix")) {
        return "/" + members["urlkey"].text() + members["urlsuffix"].text();
    }
    // "camisa.html" becomes "/camisa.html", but a link with ".com" in it names a host and gives
    // nothing.
    return link.ends_with(".html") && !contains(link, ".com") ? "/" + link : std::string();
}

std::optional<std::string> read_picture(const Members& members, const Url& base) {
    for (const std::string_view key : PICTURE_KEYS) {
        if (auto picture = json_picture(members[key], base)) return picture;
    }
    return json_picture(members["items"][0]["images"], base);
}

// A record without a link of its own may still say where it is.
std::optional<Sighting> read_product(const Json& object, const Url& base,
                                     const ProductAddress* unlinked = nullptr) {
    const auto may_hold_price = [](const auto& member) {
        const std::string_view key = member.first;
        return contains(key, "ric") || contains(key, "recio") || key.starts_with("items") ||
               key == "offers" || key == "variants" || key == "skus";
    };
    // A cheap test on the raw keys, made before the map in Members is built, since the walk comes
    // by here with every object it meets. "ric" and "recio" match whether or not the word begins
    // with a capital.
    if (std::ranges::none_of(object.object(), may_hold_price)) return std::nullopt;
    const Members members(object);
    const std::string_view name = members.first_text(NAME_KEYS);
    if (name.empty() || !may_be_name(name)) return std::nullopt;
    std::optional<ProductAddress> address = resolve_product_address(base, read_link(members));
    // The caller's address stands in only when the record's own link does not resolve.
    if (!address && unlinked) address = *unlinked;
    if (!address || !may_be_product(*address)) return std::nullopt;
    const Quote quote = read_quote(members, false);
    // Without a price it is no product, and the walk goes on into its members.
    if (quote.price <= 0) return std::nullopt;
    return Sighting{std::move(*address), strip_markup(name), quote, read_picture(members, base)};
}

ProductGroup::Purpose purpose_of(std::string_view path) {
    static const Regex suggestions(
        "recomm?end|relat|relacion|similar|suggest|sugeri|upsell|crosssell|carousel|carrusel|recent"
        "|bestsell|banner|menu|wishlist|cart\\b");
    static const Regex results("search|result|busqueda|listing|plp");
    // Suggestions are tested first: "searchrecommendations." has both words and is one. Paths are
    // plain keys, hence "crosssell"; the dot after each key ends a word, so "cart." matches and
    // "cartridge." does not.
    if (suggestions.matches(path)) return ProductGroup::Purpose::Suggestions;
    return results.matches(path) ? ProductGroup::Purpose::Results : ProductGroup::Purpose::Unknown;
}

// "/tienda/pdp/<slug>/1156059630" and "/<slug>/1156059630.html" end in the product's identifier.
std::string identifier_in(const ProductAddress& address) {
    // Fewer digits may be a listing's page number or year, and some product's identifier too.
    constexpr std::ptrdiff_t MIN_IDENTIFIER_DIGITS = 5;
    const std::string_view place = address.place;
    // For "/camisa/1156059630.html" the last part is "1156059630.html" and the identifier
    // 1156059630, with 10 digits. Letters may be among them, but "camisa-2024" has too few digits
    // and gives nothing.
    const std::string_view last = place.substr(place.rfind('/') + 1);
    const std::string_view identifier = last.substr(0, last.find('.'));
    return std::ranges::count_if(identifier, is_ascii_digit) >= MIN_IDENTIFIER_DIGITS
               ? std::string(identifier)
               : "";
}

class GroupCollector {
public:
    GroupCollector(const Url& base, const std::optional<ProductAddress>& page)
        : base_(base), page_(page), page_identifier_(page ? identifier_in(*page) : "") {}

    void collect(const Json& value) {
        // Carousels bring whole records of other products, and their prices may come first.
        if (names_the_page(value)) {
            // page_ has a value here: without a page the identifier is empty and names_the_page is
            // false.
            std::optional<Sighting> record = read_product(value, base_, &*page_);
            if (record && same_product(record->address, *page_)) {
                own_records_.push_back(std::move(*record));
                return;
            }
        }
        if (std::optional<Sighting> product = read_product(value, base_)) {
            add(std::move(*product));
            return;
        }
        for (const Json& element : value.array()) collect(element);
        for (const auto& [key, member] : value.object()) {
            if (!member.is_object() && !member.is_array()) continue;
            // Keys are views into the JSON being walked, pushed and popped in pairs, so each state
            // starts with an empty path. Array elements add no key.
            path_.push_back(key);
            collect(member);
            path_.pop_back();
        }
    }

    std::optional<Sighting> own() const {
        if (own_records_.empty()) return std::nullopt;
        Sighting own = own_records_.front();
        // Records of 199 and 199 are merged into the first; 199 and 249 give no product at all.
        for (const Sighting& record : std::span(own_records_).subspan(1)) {
            // Which of them the buyer pays is not known.
            if (record.quote.price != own.quote.price) return std::nullopt;
            merge_sighting(own, record);
        }
        return own;
    }

    std::vector<ProductGroup> groups;

private:
    bool names_the_page(const Json& value) const {
        constexpr std::string_view IDENTIFIER_KEYS[] = {"productid", "id", "sku"};
        // Without this, an empty text under "id" would match.
        if (page_identifier_.empty()) return false;
        const auto is_page_identifier = [&](const Json& member) {
            if (const auto number = member.unsigned_integer()) {
                return std::to_string(*number) == page_identifier_;
            }
            const std::string_view text = member.string().value_or("");
            return text.size() == page_identifier_.size() &&
                   to_ascii_lower(text) == page_identifier_;
        };
        return std::ranges::any_of(value.object(), [&](const auto& member) {
            return is_page_identifier(member.second) &&
                   holds(IDENTIFIER_KEYS, plain_key(member.first));
        });
    }

    void add(Sighting product) {
        // Keys with digits are identifiers, and stand for indices.
        std::string path;
        for (const std::string_view key : path_) {
            const std::string plain = plain_key(first_chars(key, 60));
            // The keys "products", "84512" and "related" give "products.related.", so records
            // stored by identifier share one group.
            if (digits_only(plain).empty()) path += plain + ".";
        }
        // An index, since groups may move as the vector grows. groups.size() is the place that the
        // push_back below fills.
        const auto [entry, is_new] = group_at_.try_emplace(path, groups.size());
        if (is_new) groups.push_back({.purpose = purpose_of(path)});
        groups[entry->second].products.push_back(std::move(product));
    }

    const Url& base_;
    const std::optional<ProductAddress>& page_;
    const std::string page_identifier_;
    std::vector<Sighting> own_records_;
    std::vector<std::string_view> path_;
    std::map<std::string, std::size_t> group_at_;
};

}  // namespace

PageJson read_page_json(const HtmlDocument& document, const Url& base,
                        const std::optional<ProductAddress>& page) {
    GroupCollector collector(base, page);
    // One collector reads all states, so equal paths join one group and the page's own records are
    // compared across them.
    for (const Json& state : find_page_state(document)) collector.collect(state);
    return {.groups = std::move(collector.groups), .own = collector.own()};
}

}  // namespace quilora
