#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// What the words of product names mean. Every word here is folded.
namespace quilora {

enum class Dimension {
    Pieces,
    Weight,
    Volume,
    Length,
    Area,
    Data,
    Power,
    ApparentPower,
    Current,
    Voltage,
    Charge,
    // Frequencies and speeds: another figure is still the same product.
    Rate,
};

struct Unit {
    Dimension dimension;
    // In grams, millilitres, millimetres, gigabytes and so on.
    double size;

    bool operator==(const Unit&) const = default;
};

inline constexpr Unit PIECE = {Dimension::Pieces, 1};
inline constexpr Unit INCH = {Dimension::Length, 25.4};

// A word may play several.
enum Role : std::uint16_t {
    // Articles, prepositions and conjunctions.
    LINK = 1 << 0,
    // What goods come in: "caja de 100".
    PACKAGE = 1 << 1,
    KIT = 1 << 2,
    // Counted after a number: "12 botellas".
    PORTIONS = 1 << 3,
    // Follows a number that describes one product: "4 polos".
    FEATURES = 1 << 4,
    // Precedes a number that is a grade: "calibre 12".
    GRADE = 1 << 5,
    // A unit that means one of itself without a number: "por kilo".
    SOLD_BY = 1 << 6,
    ACCESSORY = 1 << 7,
    // Says what a product is.
    PRODUCT = 1 << 8,
    // Says so only with the next word: "llave de paso".
    VAGUE = 1 << 9,
    // Materials, colours and the like, shared by all sorts of products.
    QUALITY = 1 << 10,
    // Makers whose titles often leave out what the product is.
    MAKER = 1 << 11,
    // One product, however many pieces it has or holds.
    WHOLE = 1 << 12,
    // A package whose size is a weight, a volume or a length.
    BULK = 1 << 13,
    // What it comes "con" are its supplies.
    DEVICE = 1 << 14,
};

struct Meaning {
    std::uint16_t roles = 0;
    const Unit* unit = nullptr;
    // For "docena" and its kind.
    std::uint16_t count = 0;
    // What stores may write instead.
    std::span<const std::string_view> synonyms;
    // What a product that is this cannot also be.
    std::vector<std::string_view> rivals;
};

// An unknown word has an empty meaning.
const Meaning& meaning_of(std::string_view word);

// The same word, in the singular or the plural.
bool is_same_word(std::string_view a, std::string_view b);
// Stores may write `stated` for `wanted`.
bool is_synonym(std::string_view wanted, std::string_view stated);
// A product described as `stated` is not the `wanted` one.
bool is_rival(std::string_view wanted, std::string_view stated);

}  // namespace quilora
