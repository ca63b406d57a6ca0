/*
 * Turns the links of a page into absolute addresses without tracking, and judges from these which
 * links mean one product and which cannot be a product. base_address comes first, since its result
 * is what the other links are resolved against. A link is resolved, led past a click counter, and
 * split into a place and the parameters left over. same_product compares just these two parts, so
 * whatever is_tracking drops or place_of evens out no longer tells products apart.
 */
#include "sources/page/product_address.h"

#include <algorithm>
#include <vector>

#include "base/regex.h"
#include "base/text.h"

namespace quilora {
namespace {

// Stands in for a page address that is none, so that absolute links still resolve.
constexpr std::string_view UNKNOWN_HOST = "unknown.invalid";

bool is_tracking(std::string_view parameter) {
    // Apart from open-ended forms such as "utm_", a name must match as a whole: "pos" goes, "post"
    // stays.
    static const Regex tracking(
        R"((?i)^(?:utm_.*|pr_(?:prod|rec|ref|seq).*|ath[a-z]+|_(?:pos|sid|ss|psq|fid|v|gl)|[gf]b?clid|srsltid|tracking_?id)"
        R"(|query_?id|search(?:_?query|param|_layout)?|keywords?|position|pos|from|ref_)"
        R"(|oscsid|zenid|phpsessid|force_sid)$)");
    return tracking.matches(parameter);
}

std::optional<Url> follow(const Url& base, std::string_view link) {
    link = trim(link);
    // An address still holding a template's placeholder leads nowhere.
    if (link.empty() || contains(link, "{{") || contains(link, "${")) return std::nullopt;
    std::optional<Url> url = resolve_url(base, link);
    // When the page's address is unknown, a relative link lands on UNKNOWN_HOST and is dropped
    // here, while an absolute one brings its own host and passes.
    return url && url->host != UNKNOWN_HOST ? url : std::nullopt;
}

// A sponsored link goes through a counter that names the real address in its query, whole or as a
// path on the counter's own host. Another of its parameters may hold a code that begins with "/".
Url skip_click_counter(Url url) {
    static const Regex counter(R"((?i)/(?:track|clicks?|redirect)(?:/|$))");
    static const Regex named(
        R"((?i)(?:^|&)(?:url|u|to|target|dest\w*|redirect\w*|goto)=((?:https?(?::|%3A)|/|%2F)[^&]+))");
    static const Regex whole(R"((?i)(?:^|&)\w+=(https?(?::|%3A)[^&]+))");
    static const Regex path(R"((?i)(?:^|&)\w+=((?:/|%2F)[^&]+))");
    if (url.query.empty() || !counter.matches(url.path)) return url;
    // The query is matched while still encoded, so an encoded "&" within the target does not cut
    // it short. In "code=/x9&url=%2Fp%2Fnox" the known name wins and gives "/p/nox" on the
    // counter's host, where the last pattern would have taken "/x9".
    auto match = named.find(url.query);
    if (!match) match = whole.find(url.query);
    if (!match) match = path.find(url.query);
    return match ? resolve_url(url, percent_decode((*match)[1])).value_or(url) : url;
}

std::string place_of(const Url& url) {
    std::string place = url.host.substr(url.host.starts_with("www.") ? 4 : 0);
    place += to_ascii_lower(percent_decode(url.path));
    if (place.ends_with('/')) place.pop_back();
    return url.fragment.empty() ? place : place + "#" + url.fragment;
}

}  // namespace

Url base_address(const HtmlDocument& document, std::string_view page_url) {
    Url page = parse_url(page_url).value_or(
        Url{.scheme = "https", .host = std::string(UNKNOWN_HOST), .path = "/"});
    for (const HtmlNode& node : document.nodes()) {
        if (node.tag == "base" && node.has_attribute("href")) {
            // The first base element with an href decides, even if it cannot be resolved; then the
            // page itself serves.
            return resolve_url(page, node.attribute("href")).value_or(page);
        }
    }
    return page;
}

std::optional<ProductAddress> resolve_product_address(const Url& base, std::string_view link) {
    const auto is_route = [](std::string_view fragment) {
        return fragment.starts_with("!/") || fragment.starts_with('/');
    };
    if (link.starts_with('#') && !is_route(link.substr(1))) return std::nullopt;
    const std::optional<Url> followed = follow(base, link);
    if (!followed) return std::nullopt;

    Url url = skip_click_counter(*followed);
    // "/nox#reviews" is the same page as "/nox", but a route such as "#/nox" selects what is
    // shown, so it stays.
    if (!is_route(url.fragment)) url.fragment.clear();
    url.path = url.path.substr(0, url.path.find(";jsessionid="));
    ProductAddress address;
    std::vector<std::string_view> kept;
    for (const std::string_view parameter : split(url.query, '&')) {
        const std::string_view name = parameter.substr(0, parameter.find('='));
        if (name.empty() || is_tracking(name)) continue;
        kept.push_back(parameter);
        // The value keeps its "=", so "a" and "a=" differ. Of a repeated name the map holds the
        // first value, while the url keeps both.
        address.parameters.emplace(name, percent_decode(parameter.substr(name.size())));
    }
    url.query = join(kept, "&");
    address.url = url.text();
    address.place = place_of(url);
    return address;
}

bool same_product(const ProductAddress& first, const ProductAddress& second) {
    const auto& [fewer, more] = std::minmax(first, second, [](const auto& a, const auto& b) {
        return a.parameters.size() < b.parameters.size();
    });
    if (first.place != second.place) return false;
    // Without a path of its own, a page is told by its parameters alone.
    static const Regex script(R"(^[^/]*$|\.(?:php|aspx?|jsp)$)");
    const bool is_script = !more.parameters.empty() && script.matches(first.place);
    if (is_script && fewer.parameters.empty()) return false;
    // On an ordinary path, a parameter that one side lacks is no conflict: "/nox" matches both
    // "/nox?color=red" and "/nox?color=blue", though these two do not match each other. On a
    // script, "?id=5" matches "?id=5&color=red" but not "?color=red".
    return std::ranges::all_of(fewer.parameters, [&](const auto& parameter) {
        const auto other = more.parameters.find(parameter.first);
        return other == more.parameters.end() ? !is_script : other->second == parameter.second;
    });
}

bool may_be_product(const ProductAddress& address) {
    static const Regex elsewhere(
        R"((?i)\.(?:jpe?g|png|webp|gif|svg|avif|pdf)(?:$|\?)|//(?:wa\.me|api\.whatsapp\.com)/)"
        R"(|[/=](?:cart|carrito|checkout|wishlist|login|account|mi-cuenta|(?:product_)?compare)"
        R"(|sharer?|shopping_cart)(?:$|[/?&]|\.php)|[?&](?:add[-_]to[-_]\w+=|action=(?:buy|add)))");
    // A bare host with parameters, such as "?p=12", may still be a product.
    const bool is_home = !contains(address.place, "/") && address.parameters.empty();
    return !is_home && !elsewhere.matches(address.url);
}

std::optional<std::string> resolve_picture(const Url& base, std::string_view link) {
    const std::optional<Url> url = follow(base, link);
    return url ? std::optional(url->text()) : std::nullopt;
}

}  // namespace quilora
