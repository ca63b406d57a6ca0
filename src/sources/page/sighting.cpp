/*
 * Turns the price, currency and stock wording that pages state into plain values, and picks the
 * better of two quotes. Text that is not understood gives 0 or no value rather than an error.
 */
#include "sources/page/sighting.h"

#include <tuple>
#include <vector>

#include "base/lists.h"
#include "base/numbers.h"
#include "base/regex.h"
#include "base/text.h"
#include "model/money.h"

namespace quilora {

// The pattern must span the whole text, so "from $10" gives 0. Digits that parse_real refuses go
// to parse_prices with a "$" put in front, and count only if they make exactly one price.
double parse_stated_price(std::string_view text) {
    static const Regex amount(R"((?i)^(?:MXN?)?\s*\$?\s*(\d[\d.,]*)\s*(?:MXN|M\.?N\.?)?$)");
    const auto match = amount.find(trim(text));
    if (!match) return 0;
    if (const auto plain = parse_real((*match)[1])) return *plain;
    const std::vector<double> prices = parse_prices("$" + std::string((*match)[1]));
    return prices.size() == 1 ? prices.front() : 0;
}

bool is_foreign_currency(std::string_view code) {
    constexpr std::string_view PESO_CODES[] = {"", "mxn", "mxp", "mx", "mx$", "mn", "$", "pesos"};
    return !holds(PESO_CODES, to_ascii_lower(trim(code)));
}

std::optional<bool> parse_availability(std::string_view text) {
    constexpr std::string_view AVAILABLE[] = {"instock",    "limitedavailability", "lowstock",
                                              "onlineonly", "instoreonly",         "available"};
    constexpr std::string_view UNAVAILABLE[] = {
        "outofstock", "soldout", "discontinued", "oos", "unavailable", "notavailable", "agotado"};
    // Without a "/", rfind gives npos, and adding 1 wraps to 0, which keeps the whole text. "out
    // of stock" becomes "outofstock"; a word in neither list stays unknown instead of counting as
    // sold out.
    const std::string word = to_ascii_lower(remove_chars(text.substr(text.rfind('/') + 1), " _-"));
    if (holds(AVAILABLE, word)) return true;
    if (holds(UNAVAILABLE, word)) return false;
    return std::nullopt;
}

// Tuples compare from left to right and false sorts first, so price matters only when the rest
// ties. Unknown stock ranks with available: 600 with unknown stock beats 500 sold out. A tie keeps
// `first`. The result refers to an argument and must not outlive it.
const Quote& better_quote(const Quote& first, const Quote& second) {
    const auto rank = [](const Quote& quote) {
        return std::tuple(quote.price <= 0, quote.foreign, quote.in_stock == false, quote.price);
    };
    return rank(second) < rank(first) ? second : first;
}

}  // namespace quilora
