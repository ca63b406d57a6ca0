/*
 * Reads products from the lines of a text and merges them into an existing list. parse_price_list
 * strips the bullets of each line and gives it to read_product, which skips the line unless it
 * finds both a price and a name. merge_price_list matches products by folded name, and
 * latest_update picks the newest of their date labels. All products of one parse share a single
 * time label.
 */
#include "shops/price_list.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "base/dates.h"
#include "base/numbers.h"
#include "base/regex.h"
#include "base/text.h"
#include "model/packs.h"

namespace quilora {
namespace {

// Group 1 is an amount after "$", group 2 a bare one that ends the line. A lone final digit is a
// size or a grade ("Lija 5"), not a price.
constexpr std::string_view PRICE_LIST_PATTERN =
    R"(\$\s*(\d{1,3}(?:,\d{3})+(?:\.\d{1,2})?|\d+(?:\.\d{1,2})?)|(?:^|[\t;|]|\s-\s|\s))"
    R"((\d{1,3}(?:,\d{3})+(?:\.\d{1,2})?|\d+\.\d{1,2}|\d{2,7})\s*(?:mxn|pesos)?\s*$)";

std::string_view strip_bullets(std::string_view line) {
    static const Regex BULLETS("^[-*•·]+");
    // The bullet pattern is tied to the start, so leading blanks must go first.
    line = trim(line);
    if (const auto bullets = BULLETS.find(line)) line.remove_prefix(bullets->end);
    return trim(line);
}

std::string name_around_price(std::string_view line, const RegexMatch& price) {
    std::string name(line);
    // A blank takes the price's place, so that the words on either side of it do not run together.
    name.replace(price.begin, price.end - price.begin, " ");
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '\t' || c == ';' || c == '|'; }, ' ');
    // "Cemento gris - $210" leaves "Cemento gris". With nothing but separators, npos + 1 is 0 and
    // the whole name is erased.
    name.erase(name.find_last_not_of(" -:=") + 1);
    return std::string(trim(name));
}

std::optional<Producto> read_product(std::string_view line, const std::string& now) {
    static const Regex PRICE(PRICE_LIST_PATTERN);
    // The letters need not be adjacent. "M8 x 20" has only two and is refused as a name.
    static const Regex THREE_LETTERS(R"((?:\p{L}\P{L}*+){3})");

    const std::optional<RegexMatch> found = PRICE.find(line);
    if (!found) return std::nullopt;
    // Just one of the two groups takes part in a match: "Martillo $185" fills group 1, "Martillo
    // 185" group 2.
    const std::optional<double> price = parse_typed_amount((*found)[(*found)[1].empty() ? 2 : 1]);
    const std::string name = name_around_price(line, *found);
    if (!price || *price <= 0 || !THREE_LETTERS.matches(name)) return std::nullopt;
    // The pack size is read from the name without the price, so the amount cannot pass for a count
    // of pieces.
    return Producto{name, *price, pieces_per_pack(name), now};
}

}  // namespace

std::vector<Producto> parse_price_list(std::string_view text) {
    const std::string now = now_label();
    std::vector<Producto> products;
    for (const std::string_view line : split_lines(text)) {
        if (auto product = read_product(strip_bullets(line), now)) {
            products.push_back(*std::move(product));
        }
    }
    return products;
}

void merge_price_list(std::vector<Producto>& list, std::vector<Producto> lines) {
    std::unordered_map<std::string, std::size_t> positions;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // try_emplace keeps the position already stored, so of several equal names the first is
        // the one replaced.
        positions.try_emplace(fold_accents_lower(list[i].nombre), i);
    }
    for (Producto& line : lines) {
        // For a new name, list.size() is the index that emplace_back creates next. A name repeated
        // within `lines` finds that same position, so its last line wins.
        const auto [known, is_new] =
            positions.try_emplace(fold_accents_lower(line.nombre), list.size());
        if (is_new) list.emplace_back();
        list[known->second] = std::move(line);
    }
}

std::string_view latest_update(std::span<const Producto> list) {
    std::pair<std::optional<std::int64_t>, std::string_view> latest;
    std::string_view previous;
    for (const Producto& line : list) {
        // Lines come in long runs of one date.
        const std::string_view label = line.actualizado;
        if (label == std::exchange(previous, label)) continue;
        // Pairs compare the parsed time first, and an empty optional is below any time. The result
        // views a label of the list, so it must not outlive the list.
        latest = std::max(latest, std::pair(parse_time_label(label), label));
    }
    return latest.second;
}

}  // namespace quilora
