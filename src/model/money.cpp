/*
 * Reads peso amounts out of page text and writes amounts for display. Reading folds the text,
 * finds amounts together with the currency signs around them, drops those not marked as pesos, and
 * then takes the digits strictly, so an ambiguous figure yields nothing. Writing shares one helper
 * for the thousands commas, which needs the integer digits first in the text and no sign before
 * them.
 */
#include "model/money.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/numbers.h"
#include "base/regex.h"
#include "base/text.h"

namespace quilora {
namespace {

// An amount with the currency signs around it, in folded text. A blank separates thousands unless
// the digits after it count something ("$45 500 g"). A label that opens one amount is not also
// taken as closing the one before.
const Regex& amount_pattern() {
    // Blanks may join thousands only after "$". The other form of the digits is possessive, so a
    // figure is not cut short to make the rest fit.
    static const Regex pattern(R"((?x)
        (?<peso_before> (?<![a-z]) (?: mxn | mxp | mx(?=\s?\$) | m\.n\. ) \s{0,3} )?
        (?<dollar_before> (?<![a-z]) (?: usd | (?:us|u\.s\.|cad?|aud?)(?=\$) | us(?=\s\$) ) \s{0,3} )?
        (?: (?<sign> \$ ) \s{0,3} (?: mxn \s{0,3} )? | (?<![0-9.,]) (?: (?<![a-z]) | (?<=mxn) ) )
        (?<digits>
            (?(sign) [1-9][0-9]{0,2} | (?!) )
            (?: \h [0-9]{3} (?! [0-9] | ,[0-9]{3} | \h? (?: % | (?: k?gr?s? | mg | ml | lts? | [cm]?m
                | [gm]b | w | pzs? | pzas? | piezas | gramos | unidades | hojas | vendidos
                | opiniones | calificaciones | resenas | disponibles | puntos ) \b ) ) ){1,3}
            (?: [.,] [0-9]{1,2} (?![0-9]) )?
          | [0-9]++ (?: [.,'’] [0-9]++ )*+ )
        (?(peso_before) | (?(dollar_before) | (?: \s{0,3} \(? (?:
            (?<peso_after> (?: mxn | mxp | pesos? ) (?![a-z]) | m\.n\b )
          | (?<dollar_after> (?: usd | dolar(?:es)? | dll?s ) (?![a-z]) ) ) )? ) ))");
    return pattern;
}

// These follow the order of the named groups in the pattern; a group added or moved there shifts
// them.
enum AmountGroup { PESO_BEFORE = 1, DOLLAR_BEFORE, SIGN, DIGITS, PESO_AFTER, DOLLAR_AFTER };

// A dollar label outweighs the sign: "$20 usd" is refused, "$20" is pesos, and a bare "20" is
// neither.
bool is_in_pesos(const RegexMatch& amount) {
    if (!amount[DOLLAR_BEFORE].empty() || !amount[DOLLAR_AFTER].empty()) return false;
    return !amount[SIGN].empty() || !amount[PESO_BEFORE].empty() || !amount[PESO_AFTER].empty();
}

// "1,299.50" and "1.299,50" can be read one way only. "1.299" cannot, and is no amount.
std::optional<double> read_amount(std::string_view digits) {
    // The lookahead refuses "1.299" but lets "0.299" through, since no group of thousands starts
    // with a zero.
    static const Regex point_decimals(
        R"(^(?![1-9]\d{0,2}\.\d{3}$)(\d+|[1-9]\d{0,2}(?:[,'’\h]\d{3})+)(?:\.(\d+))?$)");
    static const Regex comma_decimals(R"(^(\d+|[1-9]\d{0,2}(?:[.\h]\d{3})+),(\d{1,2})$)");
    auto parts = point_decimals.find(digits);
    if (!parts) parts = comma_decimals.find(digits);
    if (!parts) return std::nullopt;
    // The added zero keeps the text a number when there are no decimals: "1,299" becomes "1299.0",
    // and "1,299.50" becomes "1299.500".
    return parse_real(fmt::format("{}.{}0", digits_only((*parts)[1]), (*parts)[2]));
}

// Puts commas between the thousands of the first `digits` characters.
std::string group_thousands(std::string text, std::size_t digits) {
    // Works from the right, so commas already put in do not shift the places still to come:
    // 1234567, 1234,567, 1,234,567.
    for (; digits > 3; digits -= 3) text.insert(digits - 3, ",");
    return text;
}

}  // namespace

std::string format_integer(std::uint64_t count) {
    const std::string text = std::to_string(count);
    return group_thousands(text, text.size());
}

bool prices_differ(double a, double b, double tolerance) {
    // A NaN on either side makes the comparison false, and so counts as no difference.
    const double rounding = 1e-12 * std::max(std::abs(a), std::abs(b));
    return std::abs(a - b) > tolerance + rounding;
}

std::string format_currency(double pesos) {
    if (!std::isfinite(pesos)) return "$—";
    std::string text = format_decimal(pesos, 2);
    // The sign comes off so that grouping counts digits alone. Of "1234.50", the last three
    // characters are the decimals, which leaves four digits and gives "1,234.50".
    const bool negative = text.starts_with('-');
    if (negative) text.erase(0, 1);
    return (negative ? "-$" : "$") + group_thousands(text, text.size() - 3);
}

std::string format_currency_change(double pesos) {
    return (pesos > 0 ? "+" : "-") + format_currency(std::abs(pesos));
}

std::string format_money(double pesos) {
    return pesos < 10 ? "$" + format_decimal(pesos, 3) : format_currency(pesos);
}

std::vector<double> parse_prices(std::string_view text) {
    const std::string folded = fold_accents_lower(text);
    std::vector<double> prices;
    for (const RegexMatch& amount : amount_pattern().find_all(folded)) {
        if (!is_in_pesos(amount)) continue;
        const std::optional<double> pesos = read_amount(amount[DIGITS]);
        // An empty optional compares below any number, so an unreadable amount is dropped here
        // along with zero.
        if (pesos > 0) prices.push_back(*pesos);
    }
    return prices;
}

}  // namespace quilora
