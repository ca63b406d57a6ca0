#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "model/vocabulary.h"

namespace quilora {

// A word, or a number with its unit, of a product name or a query.
struct Token {
    // Empty for a number.
    std::string_view word;
    std::uint16_t roles = 0;

    double value = 0;
    const Unit* unit = nullptr;
    // Letters stuck before and after a number that are no unit: "b", 650, "m".
    std::string_view prefix;
    std::string_view suffix;
    // One of the numbers of "15 x 20 x 40".
    bool in_series = false;
    // A unit that stood without a number, as in "por kilo".
    bool implied = false;

    // The last punctuation since the previous token.
    char mark = 0;

    bool is_number() const { return word.empty(); }
    bool is(unsigned role) const { return (roles & role) != 0; }
    bool measures(Dimension dimension) const { return unit && unit->dimension == dimension; }
    // A number with no unit and no letters.
    bool is_bare() const { return is_number() && !unit && prefix.empty() && suffix.empty(); }
    bool is_whole() const { return value == std::floor(value); }
};

// No number and no known word. It stands past either end of a text, so that rules can look at their
// neighbours freely.
inline constexpr Token NO_TOKEN = {.word = " "};

class Tokens {
public:
    explicit Tokens(std::string_view text);
    // The tokens point into this object's own text.
    Tokens(const Tokens&) = delete;

    const Token& operator[](int index) const {
        return index >= 0 && index < size() ? tokens_[index] : NO_TOKEN;
    }
    int size() const { return static_cast<int>(tokens_.size()); }
    auto begin() const { return tokens_.begin(); }
    auto end() const { return tokens_.end(); }

    // The word that says what is sold: the first one past counts, sizes and packaging.
    int lead() const;

private:
    std::string text_;
    std::vector<Token> tokens_;
};

// "1½" becomes "1 1/2".
std::string spell_fractions(std::string_view text);

}  // namespace quilora
