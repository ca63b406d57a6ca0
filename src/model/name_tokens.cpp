/*
 * Splits a product text into word and number tokens that can be compared. The text is folded and
 * its signs simplified, then one pass from left to right builds the tokens, and a new token may
 * absorb or alter the ones just before it. Readers that may have to give up work on a copy of the
 * cursor and store it back on success, so a refused reading leaves the place as it was. Words are
 * views into the simplified text, which must outlive them.
 */
#include "model/name_tokens.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "base/lists.h"
#include "base/text.h"

namespace quilora {
namespace {

// Longer runs of letters beside a number are words that lost their blank.
constexpr std::size_t MAX_PREFIX = 4;
constexpr std::size_t MAX_SUFFIX = 3;
// "2 1/2" is one number; "codo 90 1/2" has two.
constexpr double MAX_WHOLE_PART = 12;
// Decimals past the ninth are read over but do not count in the value.
constexpr std::size_t MAX_DECIMALS = 9;

constexpr std::pair<char32_t, std::string_view> FRACTION_SIGNS[] = {
    {U'½', "1/2"}, {U'⅓', "1/3"}, {U'⅔', "2/3"}, {U'¼', "1/4"}, {U'¾', "3/4"},
    {U'⅛', "1/8"}, {U'⅜', "3/8"}, {U'⅝', "5/8"}, {U'⅞', "7/8"},
};

bool is_ascii(char c) {
    // Where char is signed, the bytes of an accented letter are negative and would pass as ASCII
    // without the cast.
    return static_cast<unsigned char>(c) < 0x80;
}

// Once a text is simplified, whatever is not ASCII is a letter.
bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || !is_ascii(c);
}

// Signs come down to the few that the tokenizer knows, so "m²" becomes "m2". Other signs become a
// blank and not nothing, which keeps the words around them apart.
char32_t simplify_sign(char32_t character) {
    if (character < 0x80) return character;
    if (holds(std::u32string_view(U"”“″¨"), character)) return '"';
    if (holds(std::u32string_view(U"’´′"), character)) return '\'';
    if (holds(std::u32string_view(U"°º"), character)) return '^';
    if (character == U'×') return 'x';
    if (character == U'²') return '2';
    if (character == U'³') return '3';
    return is_alphanumeric(character) ? character : ' ';
}

std::string simplify(std::string_view text) {
    std::string folded = fold_accents_lower(text);
    if (std::ranges::all_of(folded, is_ascii)) return folded;
    // Must come before the signs are simplified, while the fraction signs are still there to be
    // spelt.
    const std::string spelt = spell_fractions(folded);
    std::string simple;
    for (std::string_view rest = spelt; !rest.empty();) {
        append_char(simple, simplify_sign(pop_char(rest)));
    }
    return simple;
}

// A place in a text. Reading ahead is done on a copy.
struct Cursor {
    std::string_view rest;

    // Past the end it gives a null character, which passes no digit or letter test, so callers
    // look ahead without checking the length.
    char peek(std::size_t ahead = 0) const { return ahead < rest.size() ? rest[ahead] : '\0'; }
    bool at_digit(std::size_t ahead = 0) const { return is_ascii_digit(peek(ahead)); }

    bool skip(std::string_view text) {
        if (!rest.starts_with(text)) return false;
        rest.remove_prefix(text.size());
        return true;
    }

    // What it returns is a view into the same text, possibly empty; `stuck_prefix` relies on that
    // when it compares addresses.
    template <class Test>
    std::string_view take_while(Test test) {
        std::size_t size = 0;
        while (size < rest.size() && test(rest[size])) ++size;
        const std::string_view taken = rest.substr(0, size);
        rest.remove_prefix(size);
        return taken;
    }

    void skip_blanks() {
        take_while([](char c) { return c == ' '; });
    }
};

// Adds up in a double, so a long run of digits loses precision instead of overflowing an integer.
// No digits give 0.
double value_of(std::string_view digits) {
    double value = 0;
    for (char digit : digits) value = value * 10 + (digit - '0');
    return value;
}

double take_decimal(Cursor& at) {
    double value = value_of(at.take_while(is_ascii_digit));
    // A comma before exactly three digits separates thousands, unless the number so far is zero:
    // "1,500" is 1500, while "0,500" goes on to the decimals and is 0.5. A point never separates
    // thousands, so "1.500" is 1.5.
    while (value > 0 && at.peek() == ',' && at.at_digit(1) && at.at_digit(2) && at.at_digit(3) &&
           !at.at_digit(4)) {
        at.skip(",");
        value = value * 1000 + value_of(at.take_while(is_ascii_digit));
    }
    // The digit is checked first, so a comma or point that ends a phrase is not taken.
    if (at.at_digit(1) && (at.skip(".") || at.skip(","))) {
        const std::string_view decimals = at.take_while(is_ascii_digit).substr(0, MAX_DECIMALS);
        value += value_of(decimals) / std::pow(10, decimals.size());
    }
    return value;
}

// A word, with the digit of "m2" and "m3", or the inch sign.
std::string_view take_unit_name(Cursor& at) {
    if (at.skip("\"") || at.skip("''")) return "\"";
    std::string_view name = at.take_while(is_letter);
    // A second digit belongs to a longer number, so "m20" does not become "m2".
    if (name == "m" && !at.at_digit(1)) {
        if (at.skip("2")) return "m2";
        if (at.skip("3")) return "m3";
    }
    if (name.starts_with("metro")) {
        // The plural is tried first, as the singular would match its start and leave an "s"
        // behind.
        if (at.skip(" cubicos") || at.skip(" cubico")) return "m3";
        if (at.skip(" cuadrados") || at.skip(" cuadrado")) return "m2";
    }
    // In "10cmx20" the letters read as "cmx". The "x" goes back to the text to join the two
    // numbers, and the name is "cm"; stepping back stays within the text, since that letter was
    // just taken.
    if (name.size() > 1 && name.ends_with('x') && at.at_digit()) {
        at.rest = {at.rest.data() - 1, at.rest.size() + 1};
        name.remove_suffix(1);
    }
    return name;
}

// "Codo 90 pieza" and "15x20x40 pza" are sold singly.
bool means_each(const Token& number, std::string_view unit) {
    if (unit == "pieza" || unit == "unidad") return number.value != 1;
    return number.in_series && (unit == "pz" || unit == "pza");
}

const Unit* take_unit(Cursor& at, const Token& number) {
    Cursor ahead = at;
    const bool spaced = ahead.skip(" ") || ahead.skip("-");
    ahead.skip_blanks();
    if (ahead.rest.starts_with("de pulg") || ahead.rest.starts_with("de litro") ||
        ahead.rest.starts_with("de kilo")) {
        ahead.skip("de ");
    }
    const std::string_view name = take_unit_name(ahead);
    const Unit* unit = meaning_of(name).unit;
    // Letters with a digit right behind them are no unit, but a new number may follow the inch
    // sign directly.
    if (!unit || (ahead.at_digit() && name != "\"") || means_each(number, name)) return nullptr;
    // "2 M.2" names a slot, "5 a 10" a range and "3 in 1" a feature.
    if (name == "m" && ahead.peek() == '.' && ahead.at_digit(1)) return nullptr;
    if (spaced && (name == "a" || name == "in") && ahead.peek() == ' ' && ahead.at_digit(1)) {
        return nullptr;
    }
    at = ahead;
    return unit;
}

// Only what a ruler has: "12/150", "8/16" and wholesalers' "1/8pz" are pairs of numbers.
std::optional<double> take_fraction(Cursor& at) {
    Cursor ahead = at;
    const double above = value_of(ahead.take_while(is_ascii_digit));
    if (!ahead.skip("/")) return std::nullopt;
    const double below = take_decimal(ahead);
    // Above 2, 4, 8 and so on the number must be odd: "5/8" gives 0.625 and "8/16" is refused.
    // Thirds take 1 or 2.
    const bool is_usual =
        below == 3 || (holds(std::array{2, 4, 8, 16, 32, 64}, below) && std::fmod(above, 2) == 1);
    if (!is_usual || above == 0 || above >= below) return std::nullopt;
    if (ahead.rest.starts_with("pz")) return std::nullopt;
    at = ahead;
    return above / below;
}

std::optional<double> take_fraction_after(Cursor& at, double whole, bool is_grade) {
    Cursor ahead = at;
    const bool joined = ahead.skip("-") || ahead.skip(".");
    // A dash or point ties the fraction to any whole number, so "1-1/2" is 1.5. After a mere
    // blank, a grade or a number over 12 stays separate.
    if (!joined && (is_grade || whole > MAX_WHOLE_PART)) return std::nullopt;
    ahead.skip_blanks();
    const std::optional<double> fraction = take_fraction(ahead);
    if (fraction) at = ahead;
    return fraction;
}

// Nothing, and the cursor stays, when the number there has no fraction.
std::optional<double> take_mixed_number(Cursor& at, bool is_grade) {
    if (const std::optional<double> fraction = take_fraction(at)) return fraction;
    Cursor ahead = at;
    const double whole = value_of(ahead.take_while(is_ascii_digit));
    const std::optional<double> fraction = take_fraction_after(ahead, whole, is_grade);
    if (!fraction) return std::nullopt;
    at = ahead;
    return whole + *fraction;
}

std::string_view take_suffix(Cursor& at) {
    Cursor ahead = at;
    const std::string_view letters = ahead.take_while(is_letter);
    // Refused letters stay in the text and become the next word: "2x4" leaves its "x" for
    // `continue_series` to find.
    const bool joins_numbers = (letters == "x" || letters == "en") && ahead.at_digit();
    if (letters.size() > MAX_SUFFIX || joins_numbers || meaning_of(letters).roles & PACKAGE) {
        return {};
    }
    at = ahead;
    return letters;
}

class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : at_{text} { tokens_.reserve(text.size() / 3 + 1); }

    std::vector<Token> read() && {
        while (!at_.rest.empty()) {
            if (at_.at_digit()) {
                read_number();
            } else if (is_letter(at_.peek())) {
                read_word();
            } else {
                // A blank does not clear the mark, so "# 8" is a grade as "#8" is. Of several
                // signs before a token, the last one counts.
                if (at_.peek() != ' ') mark_ = at_.peek();
                at_.rest.remove_prefix(1);
            }
        }
        return std::move(tokens_);
    }

private:
    void add(Token token) {
        // Cleared as it is handed over, so that a sign marks one token and not the next as well.
        token.mark = std::exchange(mark_, 0);
        tokens_.push_back(token);
    }

    // Before the first token it gives NO_TOKEN, so the callers can ask about neighbours that do
    // not exist.
    const Token& last(std::size_t back = 0) const {
        return back < tokens_.size() ? tokens_[tokens_.size() - 1 - back] : NO_TOKEN;
    }

    // Takes "media" and "medio" into the amount that they halve.
    double take_half() {
        if (last().word != "media" && last().word != "medio") return 1;
        tokens_.pop_back();
        return 0.5;
    }

    // The same for "1/2 docena" and "2 docenas".
    double take_multiplier(std::string_view word) {
        // A fraction without a unit was already stored as inches by `read_number`, so "1/2" is
        // recognised here in that form.
        const bool is_half = last().unit == &INCH && last().value == 0.5;
        // A bare number multiplies only a plural; before a singular word it stays a token of its
        // own.
        if (!is_half && !(last().is_bare() && word.ends_with('s'))) return take_half();
        const double times = last().value;
        tokens_.pop_back();
        return times;
    }

    void read_word() {
        // A plain run of letters would stop before the digit of "m3" and would split "metro
        // cubico" into two words.
        const bool may_be_m3 = at_.rest.starts_with("m3") || at_.rest.starts_with("metro");
        const std::string_view word = may_be_m3 ? take_unit_name(at_) : at_.take_while(is_letter);
        const Meaning& meaning = meaning_of(word);
        if (meaning.roles & SOLD_BY) {
            // Without a number the word stands for one of its unit, marked as implied. A half from
            // "media" or "medio" counts as stated.
            const double share = take_half();
            add({.value = share, .unit = meaning.unit, .implied = share == 1});
        } else if (meaning.count) {
            add({.value = take_multiplier(word) * meaning.count, .unit = &PIECE});
        } else {
            add({.word = word, .roles = meaning.roles});
        }
    }

    // The short word that the number at the cursor is stuck to.
    std::string_view stuck_prefix() const {
        const std::string_view word = last().word;
        if (last().is(PACKAGE | GRADE)) return {};
        // "A520" is a model; "2x4", "3en1" and "caja x12" are not.
        const bool joins =
            word.size() > 1 || last(1).is(PACKAGE) || (word == "x" && last(1).is_number());
        if (last().is(LINK) && joins) return {};
        // The word ends at the very address of the cursor only when nothing lies between them:
        // "ddr5" has the prefix "ddr", "ddr 5" has none.
        const bool stuck = word.data() + word.size() == at_.rest.data();
        return stuck && word.size() <= MAX_PREFIX ? word : std::string_view();
    }

    // Takes the "x" between two numbers out.
    bool continue_series() {
        // The "x" goes and both its neighbours are marked, so "15x20x40" ends as three numbers in
        // series.
        if (last().word == "x" && last(1).is_number()) {
            tokens_.pop_back();
        } else if (last().suffix == "x" && last().value < 100) {
            tokens_.back().suffix = {};
        } else {
            return false;
        }
        tokens_.back().in_series = true;
        return true;
    }

    void read_number() {
        const bool is_grade = mark_ == '#' || (!last().is_number() && last().is(GRADE));
        // The prefix must be found first, because `continue_series` may remove the word it looks
        // at. Braced initializers run in the order written.
        Token number{.prefix = stuck_prefix(), .in_series = continue_series()};
        std::optional<double> fraction;
        // A number stuck to a prefix gets neither a fraction nor a unit; letters after it can
        // still become its suffix.
        if (number.prefix.empty()) fraction = take_mixed_number(at_, is_grade);
        number.value = fraction ? *fraction : take_decimal(at_);
        if (number.prefix.empty()) number.unit = take_unit(at_, number);
        // "Codo 1/2" means half an inch, though no unit is written.
        if (!number.unit && fraction) number.unit = &INCH;
        if (!number.unit) number.suffix = take_suffix(at_);
        if (is_grade) number.roles = GRADE;
        add(number);
    }

    Cursor at_;
    char mark_ = 0;
    std::vector<Token> tokens_;
};

bool is_packaging(const Tokens& tokens, int index) {
    if (!tokens[index].is(PACKAGE)) return false;
    const Token& next = tokens[index + 1];
    if (next.word == "de" || next.word == "con" || next.word == "c") return true;
    // "Caja 12" is a package of twelve, but in "caja 15x20x40" the box itself is for sale.
    if (next.is_number()) return !next.in_series;
    return tokens[index].is(KIT) ||
           holds(std::array{"combo", "pack", "paquete"}, tokens[index].word);
}

}  // namespace

// The tokenizer reads the member and not the argument, because the words point into it. That needs
// `text_` declared before `tokens_`.
Tokens::Tokens(std::string_view text) : text_(simplify(text)), tokens_(Tokenizer(text_).read()) {}

// In "caja de 12 tornillos" the package, the link and the number are passed over and the lead is
// "tornillos". With nothing but packaging, its first word leads; without words the result is -1.
int Tokens::lead() const {
    int first_package = -1;
    for (int index = 0; index < size(); ++index) {
        const Token& token = tokens_[index];
        if (token.is_number() || token.is(LINK)) continue;
        if (!is_packaging(*this, index)) return index;
        if (first_package < 0) first_package = index;
    }
    return first_package;
}

// `normalize_query` uses this too, for text that goes to the stores, so other characters must come
// through unchanged.
std::string spell_fractions(std::string_view text) {
    std::string spelt;
    while (!text.empty()) {
        const char32_t character = pop_char(text);
        const auto* sign =
            find_first(FRACTION_SIGNS, [&](const auto& row) { return row.first == character; });
        if (!sign) {
            append_char(spelt, character == U'⁄' ? '/' : character);
            continue;
        }
        // Without the blank, "2½" would turn into "21/2" instead of "2 1/2".
        if (!spelt.empty() && is_ascii_digit(spelt.back())) spelt += ' ';
        spelt += sign->second;
    }
    return spelt;
}

}  // namespace quilora
