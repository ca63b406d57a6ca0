#include "model/number_match.h"

#include <algorithm>

namespace quilora {
namespace {

// 18.9 L is the 19 L bucket; a conversion is rounded more, as in 13 mm for 1/2".
constexpr double ROUNDING = 1.006;
constexpr double CONVERSION_ROUNDING = 1.03;
// Within this, sizes in different units may be trade names of one size: 110 mm and 4".
constexpr double NOMINAL = 1.1;
// Figures further apart than this describe different things, like a pipe's bore and its length.
constexpr double COMPARABLE = 4;
// A number this large with no unit names a model.
constexpr double MODEL_NUMBER = 100;

// A number among its neighbours.
struct Figure {
    const Token& number;
    const Token& before;
    const Token& after;

    Figure(const Tokens& tokens, int index)
        : number(tokens[index]), before(tokens[index - 1]), after(tokens[index + 1]) {}
};

double ratio(double a, double b) {
    return a == b ? 1 : std::max(a, b) / std::min(a, b);
}

double size_ratio(const Token& a, const Token& b) {
    return ratio(a.value * a.unit->size, b.value * b.unit->size);
}

bool is_inches(const Token& number) {
    return number.unit && *number.unit == INCH;
}

// Titles often drop the inch sign.
bool may_be_inches(const Token& number) {
    return is_inches(number) || (number.is_bare() && !number.is(GRADE));
}

// Bores and thicknesses come in inches or millimetres.
bool is_fine_length(const Token& number) {
    return is_inches(number) || (number.measures(Dimension::Length) && number.unit->size == 1);
}

bool is_bulk(const Token& number) {
    return number.measures(Dimension::Weight) || number.measures(Dimension::Volume);
}

bool is_model(const Token& number) {
    return !number.unit && !number.in_series && number.value >= MODEL_NUMBER;
}

bool is_piece_count(const Figure& figure) {
    if (figure.number.measures(Dimension::Pieces)) return true;
    if (!figure.number.is_bare() || figure.number.in_series || figure.after.is(FEATURES))
        return false;
    return figure.before.is(PACKAGE) || figure.before.word == "c" || figure.before.word == "con" ||
           figure.after.word == "pack";
}

// Both follow the same word, as in "calibre 12" and "calibre 14", or count the same thing.
bool share_label(const Figure& a, const Figure& b) {
    if (a.number.is(GRADE) && b.number.is(GRADE)) return true;
    if (!a.number.prefix.empty()) return a.number.prefix == b.before.word;
    if (a.after.is(FEATURES | PORTIONS)) {
        return is_same_word(a.after.word, b.after.word) || is_synonym(a.after.word, b.after.word);
    }
    return !a.before.is_number() && !a.before.is(LINK) && &a.before != &NO_TOKEN &&
           is_same_word(a.before.word, b.before.word);
}

bool is_same(const Figure& wanted, const Figure& stated) {
    const Token& a = wanted.number;
    const Token& b = stated.number;
    if (a.unit && b.unit) {
        if (a.unit->dimension != b.unit->dimension) return false;
        if (*a.unit == *b.unit) return a.implied || size_ratio(a, b) <= ROUNDING;
        return size_ratio(a, b) <= CONVERSION_ROUNDING;
    }
    if (a.value != b.value) return false;
    if (!a.suffix.empty()) return a.suffix == b.suffix;
    if (!a.prefix.empty()) {
        return a.prefix == stated.before.word || a.prefix == stated.before.suffix;
    }
    if (!b.prefix.empty()) return b.prefix == wanted.before.word || is_model(a);
    if (is_piece_count(wanted) != is_piece_count(stated)) return false;
    if (a.in_series && b.in_series) return true;
    return (!a.unit || is_inches(a)) && (!b.unit || is_inches(b));
}

// The same figure, with its unit or its letters left out on one side.
bool may_be_same(const Figure& wanted, const Figure& stated) {
    const Token& a = wanted.number;
    const Token& b = stated.number;
    if (a.value != b.value || a.implied || b.implied) return false;
    if (is_piece_count(stated)) return a.is_bare() && !wanted.number.is(GRADE);
    if (a.is_bare()) return b.prefix.empty();
    return b.is_bare() && (a.prefix.empty() || is_model(a));
}

bool is_other_size(const Token& a, const Token& b) {
    const double apart = size_ratio(a, b);
    if (a.unit->dimension != b.unit->dimension) {
        // A litre of most goods weighs about a kilo.
        return is_bulk(a) && is_bulk(b) && apart > 2;
    }
    if (a.measures(Dimension::Pieces) || a.measures(Dimension::Rate)) return false;
    // Mains voltage goes by 110, 120 and 127 alike.
    if (a.measures(Dimension::Voltage) && a.value >= 100) return apart > 1.2;
    if (*a.unit == *b.unit) return true;
    return apart > NOMINAL && (is_fine_length(a) == is_fine_length(b) || apart <= COMPARABLE);
}

// States the very thing that the wanted number does, with another figure.
bool contradicts(const Figure& wanted, const Figure& stated) {
    const Token& a = wanted.number;
    const Token& b = stated.number;
    if (a.unit && b.unit) return is_other_size(a, b);
    if (is_piece_count(wanted) || is_piece_count(stated) || a.value == b.value) return false;
    if (!a.suffix.empty() && a.suffix == b.suffix) return true;
    if (a.unit && !is_inches(a)) return false;
    if (b.unit && !is_inches(b)) return false;
    if (a.in_series && b.in_series) return true;
    return share_label(wanted, stated) && (!is_inches(a) || may_be_inches(b));
}

// Without units or labels to go by, another figure of the same order is taken for the rival.
bool may_contradict(const Figure& wanted, const Figure& stated) {
    const Token& a = wanted.number;
    const Token& b = stated.number;
    if (is_piece_count(wanted) || is_piece_count(stated)) return false;
    if (b.measures(Dimension::Rate) || a.measures(Dimension::Rate)) return false;
    if (wanted.after.is(FEATURES | PORTIONS) || stated.after.is(FEATURES | PORTIONS)) return false;
    if (is_inches(a)) return may_be_inches(b) && (b.in_series || ratio(a.value, b.value) <= 2);
    if (a.unit) return false;
    if (a.suffix == "p" || wanted.after.word == "plus") return false;
    if (is_model(a) && is_model(b)) return true;
    if (!a.is_bare() || !b.prefix.empty()) return false;
    return is_inches(b) ? !is_model(a) : ratio(a.value, b.value) <= COMPARABLE;
}

// Each of the name's numbers answers for one of the query's, so that 15x20 is not 15x15.
class NumberMatcher {
public:
    NumberMatcher(const Tokens& query, const Tokens& name)
        : query_(query), name_(name), taken_(name.size()) {
        matches_.found.resize(query.size());
    }

    // Sure evidence goes before a guess, whichever way it points.
    NumberMatches match() && {
        pair_up(is_same, true);
        pair_up(contradicts, false);
        if (!matches_.contradicted) pair_up(may_be_same, true);
        pair_up(may_contradict, false);
        return std::move(matches_);
    }

private:
    void pair_up(bool (*relation)(const Figure&, const Figure&), bool agrees) {
        for (int wanted = 0; wanted < query_.size(); ++wanted) {
            if (!query_[wanted].is_number() || matches_.found[wanted]) continue;
            for (int stated = 0; stated < name_.size(); ++stated) {
                if (!name_[stated].is_number() || taken_[stated]) continue;
                if (!relation({query_, wanted}, {name_, stated})) continue;
                if (agrees) {
                    matches_.found[wanted] = taken_[stated] = true;
                } else {
                    matches_.contradicted = true;
                }
                break;
            }
        }
    }

    const Tokens& query_;
    const Tokens& name_;
    std::vector<bool> taken_;
    NumberMatches matches_;
};

}  // namespace

NumberMatches match_numbers(const Tokens& query, const Tokens& name) {
    return NumberMatcher(query, name).match();
}

}  // namespace quilora
