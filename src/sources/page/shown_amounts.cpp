/*
 * Finds the amounts of money a reader would see in part of a page, even when sign, pesos and cents
 * sit in separate elements. find_shown_amounts walks the visible nodes and feeds their text to one
 * PriceText, whose joint decides at each boundary whether the pieces touch or get a point, a blank
 * or a new line between them. One regular expression then cuts the amounts out of that folded
 * text, and node_at leads each back to its node. Last, join_copies merges an amount written for
 * screen readers with its drawn twin, relying on the list being in page order.
 */
#include "sources/page/shown_amounts.h"

#include <algorithm>
#include <span>

#include "base/regex.h"
#include "base/text.h"
#include "model/money.h"

namespace quilora {
namespace {

constexpr std::size_t MAX_CONTEXT_BYTES = 80;

// The cut may fall inside a UTF-8 character, so leading continuation bytes go too, and the result
// can be a few bytes shorter than `count`.
std::string_view last_bytes(std::string_view text, std::size_t count) {
    text.remove_prefix(text.size() - std::min(count, text.size()));
    while (!text.empty() && (text.front() & 0xC0) == 0x80) text.remove_prefix(1);
    return text;
}

// Some pages draw the "$" with a style sheet.
bool is_bare_price(const HtmlNode& node) {
    static const Regex number(R"(^\d[\d,]*\.\d\d$)");
    static const Regex whole_number(R"(^\d[\d,]*$)");
    const std::string_view text = trim(node.text);
    const HtmlNode& box = *node.parent;
    if (text.empty() || !is_ascii_digit(text.front()) || !box.hints_at({"price", "precio"})) {
        return false;
    }
    // Under any longer class name, whole digits may be the cents or a count.
    const bool is_all_there_is =
        box.descendant_count == 1 && (box.hints == " price | " || box.hints == " precio | ");
    return number.matches(text) || (is_all_there_is && whole_number.matches(text));
}

// Whether two digits that follow whole pesos are their cents, not a count or a percentage.
bool are_cents(const HtmlNode& digits, const HtmlNode& pesos) {
    static const Regex nothing_else(R"((?i)^(?:MXN?)?[\s$]*[\d,. ]+(?:MXN|M\.N\.)?$)");
    const HtmlNode& shared = common_ancestor(digits, pesos);
    const auto is_raised = [](const HtmlNode& node) {
        return node.tag == "sup" || node.hints_at({"cents", "centavos", "decimal", "decimals",
                                                   "decimales", "fraction", "sup", "super"});
    };
    // Either an element below the shared ancestor marks the digits as raised or as cents, or that
    // ancestor is small and shows nothing but one price: "$1,299 00 MXN" passes, "$1,299 15 off"
    // does not.
    return closest(digits, is_raised, &shared) ||
           (shared.descendant_count < 20 && nothing_else.matches(visible_text(shared)));
}

// The folded text of a part of a page, which remembers the node each piece came from.
class PriceText {
public:
    // Only sets a flag, so several block starts in a row make one "\n", and joint may still glue
    // the pieces where an amount goes on.
    void break_line() { line_broken_ = true; }

    void append(const HtmlNode& node) {
        const std::string piece = fold_accents_lower(collapse_whitespace(node.text));
        if (piece.empty()) return;
        // The joint comes before the sign, and the offset is noted after both, so that it marks
        // where the piece's own first byte lands.
        if (!pieces_.empty()) text_ += joint(node, piece);
        if (is_bare_price(node) && !trim_end(text_).ends_with('$')) text_ += '$';
        pieces_.push_back({text_.size(), &node});
        text_ += piece;
        line_broken_ = false;
    }

    std::string_view text() const { return text_; }

    // The last piece that starts at or before `offset` holds it. The offset must not lie ahead of
    // the first piece; that of a digit never does, as joints and added signs contain none.
    const HtmlNode* node_at(std::size_t offset) const {
        return std::prev(std::ranges::upper_bound(pieces_, offset, {}, &Piece::offset))->node;
    }

private:
    struct Piece {
        std::size_t offset;
        const HtmlNode* node;
    };

    // Chosen from the end of the text so far and the start of the new piece. After "$1,299", a
    // raised "00" gets "." and makes "$1,299.00", ".00" is glued on as it is, and "500" goes to a
    // new line. A text that ends in "$1,299.00" has its cents already, fails whole_pesos and gets
    // a blank or a line break.
    std::string_view joint(const HtmlNode& node, std::string_view piece) const {
        static const Regex whole_pesos(R"(\$ ?\d[\d,]*\.?$)");
        static const Regex continuation(R"(^[.,](?:\d|$))");
        static const Regex two_digits(R"(^\d\d(?: mxn)?$)");
        const HtmlNode& previous = *pieces_.back().node;
        // Tested ahead of any line break, since the sign and its number may sit in separate
        // blocks.
        if (text_.ends_with('$')) return "";
        if (whole_pesos.matches(last_bytes(text_, 20))) {
            const bool at_separator = text_.ends_with('.') || text_.ends_with(',');
            if (at_separator ? is_ascii_digit(piece[0]) : continuation.matches(piece)) return "";
            if (two_digits.matches(piece) && are_cents(node, previous)) return ".";
            // Or a blank would join them as thousands.
            if (is_ascii_digit(piece[0])) return "\n";
        }
        const auto is_block = [](const HtmlNode& ancestor) { return ancestor.is_block(); };
        // Catches a block that closed between the two texts, for which break_line is not called:
        // the walk calls it only where a block begins.
        const bool block_ended = closest(previous, is_block, &common_ancestor(previous, node));
        return line_broken_ || block_ended ? "\n" : " ";
    }

    std::string text_;
    std::vector<Piece> pieces_;
    bool line_broken_ = false;
};

// Gives 0 unless parse_prices reads exactly one price; read_shown_price drops such amounts.
double value_of(std::string_view number) {
    const std::vector<double> prices = parse_prices("$" + std::string(number));
    return prices.size() == 1 ? prices.front() : 0;
}

bool is_for_screen_readers(const HtmlNode& element) {
    return element.hints_at({"offscreen", "sr only", "screen reader", "screenreader",
                             "visually hidden", "visuallyhidden"});
}

// The next element or text under the same parent, past blanks.
const HtmlNode* next_sibling(const HtmlNode& node) {
    // Nodes lie in one array in page order, each followed by its descendants, so a step of
    // descendant_count + 1 leaps a whole subtree. The node must have a parent, whose last
    // descendant bounds the walk.
    const HtmlNode* last = node.parent + node.parent->descendant_count;
    for (const HtmlNode* next = &node + node.descendant_count + 1; next <= last;
         next += next->descendant_count + 1) {
        if (!next->is_text() || !trim(next->text).empty()) return next;
    }
    return nullptr;
}

// The one before, likewise.
const HtmlNode* previous_sibling(const HtmlNode& node) {
    // Subtree sizes allow leaps forwards only, so this starts at the parent's first child and
    // keeps the latest sibling that is not blank.
    const HtmlNode* previous = nullptr;
    for (const HtmlNode* sibling = node.parent + 1; sibling != &node;
         sibling += sibling->descendant_count + 1) {
        if (!sibling->is_text() || !trim(sibling->text).empty()) previous = sibling;
    }
    return previous;
}

// Whether the amount at `at` and the next are one, written out for screen readers in an element of
// its own and drawn for the eye in the element beside it, each of them holding nothing else.
bool are_copies(std::span<const ShownAmount> amounts, std::size_t at, const HtmlNode& root) {
    // Needs `at + 1` to be a valid index. If the first amount is the one for screen readers, the
    // drawn one must be in the next sibling; otherwise the second must be for screen readers and
    // the first in the sibling before it.
    const ShownAmount& first = amounts[at];
    const ShownAmount& second = amounts[at + 1];
    const HtmlNode* earlier = closest(*first.node, is_for_screen_readers, &root);
    const HtmlNode* later = nullptr;
    const HtmlNode* drawn = second.node;
    if (earlier) {
        later = next_sibling(*earlier);
    } else {
        later = closest(*second.node, is_for_screen_readers, &root);
        earlier = later ? previous_sibling(*later) : nullptr;
        drawn = first.node;
    }
    if (!earlier || !later || !earlier->holds(*first.node) || !later->holds(*second.node) ||
        closest(*drawn, is_for_screen_readers, &root)) {
        return false;
    }
    // A neighbouring amount inside either element means that the element is more than a copy of
    // this one.
    return !(at > 0 && earlier->holds(*amounts[at - 1].node)) &&
           !(at + 2 < amounts.size() && later->holds(*amounts[at + 2].node));
}

// Each copy is told by the words around both, and the one for the eye stands for the amount. Copies
// that agree are paired first, so that neither is taken for a copy of the amount beside it.
void join_copies(std::vector<ShownAmount>& amounts, const HtmlNode& root) {
    std::vector<bool> joined(amounts.size(), false);
    // With a drawn 120, a 99 for screen readers and a drawn 99 side by side, the first pass joins
    // the two 99s. In a single pass the 120 would be paired with the first 99 and marked as
    // disputed.
    for (const bool agreeing : {true, false}) {
        for (std::size_t i = 0; i + 1 < amounts.size(); ++i) {
            ShownAmount& kept = amounts[i];
            ShownAmount& second = amounts[i + 1];
            if (joined[i] || joined[i + 1] || (kept.value == second.value) != agreeing ||
                !are_copies(amounts, i, root)) {
                continue;
            }
            // With nothing between the copies, the words before the first and after the second
            // frame the pair. Otherwise the words in between count on both sides, so that a label
            // there is seen whichever way it is looked for.
            const bool is_blank_between = trim(second.before).empty();
            if (!is_blank_between) {
                kept.before = last_bytes(kept.before + second.before, MAX_CONTEXT_BYTES);
            }
            kept.after = is_blank_between ? second.after
                                          : std::string(trim(kept.after + " " + second.after));
            kept.disputed = !agreeing;
            if (closest(*kept.node, is_for_screen_readers, &root)) kept.node = second.node;
            joined[i] = true;
            // Both lists shrink together to keep their indexes aligned, and `second` must not be
            // used from here on.
            amounts.erase(amounts.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            joined.erase(joined.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        }
    }
}

}  // namespace

// Reads the text as the page has it, not folded, so in_words minds capitals, while the pattern for
// amounts below is all lower case.
bool is_price_mark(const HtmlNode& text) {
    static const Regex in_words(R"(\d ?(?:pesos|M\.N\.)|Precio: \d[\d,]*\.\d\d)");
    return contains(text.text, "$") || contains(text.text, "MXN") || is_bare_price(text) ||
           in_words.matches(text.text);
}

std::vector<ShownAmount> find_shown_amounts(const HtmlNode& root, const NodeTest& skip) {
    // The branch reset "(?|" makes the number group 1 in every alternative. Thousands set apart by
    // blanks need cents, a line end or "mxn" after them: "$12 345" at a line end is one number,
    // but "$12 345 piezas" gives 12. The closing lookaheads leave a sign to the number it
    // precedes, so in "10.00 $20" the "$" goes with 20.
    static const Regex amount(
        R"((?|(?:mxn? ?)?\$ ?(\d{1,3}(?: \d{3})+(?:[.,]\d\d|(?=\n|$| mxn))|\d(?:[\d.,]*\d)?)(?: ?(?:mxn|m\.n\.))?)"
        R"(|mxn ?(\d(?:[\d.,]*\d)?))"
        R"(|(?<![\w.,])(\d{1,3}(?: \d{3})+,\d\d|\d[\d.,]*[.,]\d\d) ?(?:\$|mxn|m\.n\.|pesos)(?! ?\$?\d))"
        R"(|(?<![\w.,])(\d[\d,]*) (?:mxn|m\.n\.|pesos)(?! ?\$?\d))"
        R"(|(?<=precio: )(\d[\d,]*\.\d\d)(?!\d)))");
    PriceText shown;
    walk_visible(root, [&](const HtmlNode& node) {
        if (skip(node)) return false;
        if (node.is_block()) shown.break_line();
        if (node.is_text()) shown.append(node);
        return true;
    });

    // Taken only after the walk, as appending may move the buffer. The matches must point into
    // this same text, since the offset for node_at is a difference of pointers.
    const std::string_view text = shown.text();
    const std::vector<RegexMatch> matches = amount.find_all(text);
    std::vector<ShownAmount> amounts;
    for (std::size_t i = 0; i < matches.size(); ++i) {
        const RegexMatch& match = matches[i];
        // Neighbours share the text between them: in "$10 a $20" the "a" is after the first and
        // before the second. `before` keeps its outer blanks and line breaks, which the patterns
        // in shown_price.cpp test for.
        const std::size_t from = i > 0 ? matches[i - 1].end : 0;
        const std::size_t to = i + 1 < matches.size() ? matches[i + 1].begin : text.size();
        const std::string_view after = text.substr(match.end, to - match.end);
        amounts.push_back({
            .value = value_of(match[1]),
            .node = shown.node_at(static_cast<std::size_t>(match[1].data() - text.data())),
            .before =
                std::string(last_bytes(text.substr(from, match.begin - from), MAX_CONTEXT_BYTES)),
            .after = std::string(trim(after.substr(0, after.find('\n')))),
        });
    }
    join_copies(amounts, root);
    return amounts;
}

}  // namespace quilora
