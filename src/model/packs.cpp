#include "model/packs.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

#include "base/lists.h"
#include "base/text.h"
#include "model/name_tokens.h"

namespace quilora {
namespace {

// Beyond these a number is more likely a model, a year or a size.
constexpr double MAX_PIECES = 100'000;
constexpr double MAX_MULTIPACK = 60;

bool has_word(const Tokens& name, std::string_view word) {
    return std::ranges::any_of(name, [&](const Token& token) { return token.word == word; });
}

bool is_plural(const Token& token) {
    return token.word.size() > 3 && token.word.ends_with('s') && !token.mark;
}

bool is_contents(const Token& token) {
    return token.measures(Dimension::Weight) || token.measures(Dimension::Volume);
}

bool is_lone_number(const Token& token) {
    return token.is_bare() && !token.in_series;
}

bool is_usual_multipack(double count) {
    return count <= MAX_MULTIPACK &&
           (count < 10 || std::fmod(count, 2) == 0 || std::fmod(count, 5) == 0);
}

// "200 Pzas", "12 Botellas", "6 Pack", "Pañales etapa 4 con 40 pañales"
bool names_its_pieces(const Tokens& name, int at) {
    if (name[at].measures(Dimension::Pieces)) return true;
    const Token& next = name[at + 1];
    if (!is_lone_number(name[at]) || (next.mark && next.mark != '-')) return false;
    if (next.word == "pack" || next.word == "pk") return is_usual_multipack(name[at].value);
    if (next.word == "pares" && has_word(name, "cable")) return false;
    return next.is(PORTIONS) || (is_plural(next) && at > name.lead() && !next.is(FEATURES) &&
                                 is_same_word(next.word, name[name.lead()].word));
}

// "caja de 100", "Set 2 sillas", "c/1000"
bool follows_its_package(const Tokens& name, int at) {
    const Token& next = name[at + 1];
    if (!is_lone_number(name[at]) || next.is(FEATURES)) return false;
    if (next.mark == '%' || next.mark == '^' || (next.mark == '-' && next.is_number()))
        return false;
    // "3 en 1", "de 5 a 10"
    if ((next.word == "en" || next.word == "a") && name[at + 2].is_number()) return false;
    const std::string_view link = name[at - 1].word;
    const bool linked = link == "de" || link == "con" || link == "c" || link == "x";
    const int package = at - (linked ? 2 : 1);
    // "c/2 baterías" tells what comes with the product.
    if (!name[package].is(PACKAGE)) return link == "c" && name[at].mark == '/' && !is_plural(next);
    // A "rollo de 100" is so many metres, a "bulto de 50" kilos.
    if (name[package].is(BULK)) return false;
    return is_plural(next) || (!name[package].is(KIT) && (linked || package > 0));
}

// "6x1.2L", "355 ml x 12", and wholesalers' "12/150gr"
bool multiplies_its_contents(const Tokens& name, int at) {
    const Token& count = name[at];
    const Token& before = name[at - 1];
    const Token& next = name[at + 1];
    if (!count.is_bare() || !is_usual_multipack(count.value)) return false;
    if (!count.in_series)
        return next.mark == '/' && is_contents(next) && next.value != 2 * count.value;
    if (before.in_series) return is_contents(before) && !next.in_series;
    return is_contents(next);
}

// "100 Tornillos para madera". Brands begin so too, in a bottle's name or with an odd number.
bool opens_the_name(const Tokens& name, int at) {
    if (at != 0 || !is_lone_number(name[0]) || !is_plural(name[1]) || name[1].is(FEATURES)) {
        return false;
    }
    const bool is_usual = is_usual_multipack(name[0].value) || std::fmod(name[0].value, 10) == 0;
    return name[1].is(PRODUCT | PACKAGE) || (is_usual && std::ranges::none_of(name, is_contents));
}

// Loose paper goes by the sheet; a notebook or a roll is one piece.
bool counts_loose_sheets(const Tokens& name, int at) {
    const std::string_view product = name[name.lead()].word;
    return is_lone_number(name[at]) && name[at + 1].word == "hojas" &&
           (product == "papel" || is_same_word(product, "hoja")) && !has_word(name, "higienico");
}

// The surest way of stating a count comes first.
constexpr std::array COUNT_FORMS = {names_its_pieces, follows_its_package, multiplies_its_contents,
                                    opens_the_name, counts_loose_sheets};

bool may_be_count(const Tokens& name, int at) {
    const Token& number = name[at];
    if (!number.is_number() || !number.is_whole() || number.is(GRADE)) return false;
    if (number.value < 2 || number.value > MAX_PIECES) return false;
    // What the product holds or comes with is not what is bought.
    constexpr std::array<std::string_view, 5> ASIDES = {"para", "hasta", "capacidad", "incluye",
                                                        "minimo"};
    const int before = at - (name[at - 1].word == "de" ? 2 : 1);
    return !holds(ASIDES, name[before].word) && number.mark != '+' && number.mark != '$';
}

// A device's name ends with its supplies, a wholesaler's with the case that it sells from, as in
// "(Caja:48pzs)".
int end_of_offer(const Tokens& name) {
    const int lead = name.lead();
    for (int at = 0; at < name.size(); ++at) {
        if (at > lead && name[lead].is(DEVICE) && name[at].word == "con") return at;
        if (name[at].is(PACKAGE) && name[at].mark == '(' && name[at + 1].mark == ':') return at;
    }
    return name.size();
}

// "Bi-Pack", "six pack"
std::uint32_t spelt_count(const Tokens& name) {
    for (int at = 1; at < name.size(); ++at) {
        if (name[at].word != "pack") continue;
        if (const auto count = meaning_of(std::string(name[at - 1].word) + "pack").count)
            return count;
    }
    return 1;
}

}  // namespace

std::uint32_t pieces_per_pack(std::string_view text) {
    const Tokens name(text);
    if (name[name.lead()].is(WHOLE) || has_word(name, "rompecabezas") || has_word(name, "lego")) {
        return 1;
    }
    const int end = end_of_offer(name);
    for (const auto states_count : COUNT_FORMS) {
        // Of several counts the smallest is the one that cannot flatter the price.
        std::uint32_t smallest = UINT32_MAX;
        for (int at = 0; at < end; ++at) {
            if (may_be_count(name, at) && states_count(name, at)) {
                smallest = std::min(smallest, static_cast<std::uint32_t>(name[at].value));
            }
        }
        if (smallest != UINT32_MAX) return smallest;
    }
    return spelt_count(name);
}

Pack classify_pack(const Offer& offer) {
    const std::uint32_t count = offer.pieces > 1 ? offer.pieces : 0;
    if (std::ranges::any_of(Tokens(offer.name), [](const Token& token) { return token.is(KIT); })) {
        return {PackKind::Kit, count};
    }
    return {count ? PackKind::Caja : PackKind::Suelto, count};
}

std::string pack_label(Pack pack) {
    if (pack.kind == PackKind::Suelto) return "Suelto";
    if (pack.kind == PackKind::Caja) return fmt::format("Caja de {}", pack.count);
    return pack.count ? fmt::format("Kit de {}", pack.count) : "Kit";
}

bool is_wholesale(const Offer& offer, std::uint32_t min_pieces) {
    return std::max(offer.pieces, 1u) >= min_pieces ||
           contains(fold_accents_lower(offer.name), "mayoreo");
}

}  // namespace quilora
