#include "sources/page/plain_rows.h"

#include <algorithm>

#include "base/lists.h"
#include "base/regex.h"
#include "base/text.h"
#include "sources/page/card_parts.h"
#include "sources/page/shown_price.h"

namespace quilora {
namespace {

// A single link near an amount may be anything.
constexpr std::size_t MIN_ROWS = 2;
constexpr std::size_t MAX_ROWS = 200;
constexpr std::size_t MAX_HEAD_NODES = 60;

// A run of a list's children that speaks of one product.
struct Row {
    const HtmlNode* begin = nullptr;
    // The child with the link.
    const HtmlNode* head = nullptr;
    const HtmlNode* link = nullptr;
    Sighting sighting;
};

// "Pala - $30" is a name and a price in one text; "Todo a $99" is no name at all.
std::string without_final_amount(std::string name) {
    static const Regex amount(R"([\s:·|–—-]*\$ ?\d[\d.,]*(?: ?MXN)?$)");
    static const Regex unfinished(R"( (?:a|y|de|por|desde|hasta)$)");
    if (const auto match = amount.find(name)) name.resize(match->begin);
    return unfinished.matches(name) ? "" : name;
}

bool holds_own_price(const HtmlNode& link) {
    return link.tag == "a" && std::ranges::any_of(link.subtree(), [](const HtmlNode& node) {
               return node.is_text() && is_price_mark(node);
           });
}

// A child whose links all lead to one product, and that names it.
std::optional<Row> read_head(const HtmlNode& child, const Url& base) {
    if (child.descendant_count > MAX_HEAD_NODES) return std::nullopt;
    Row row{.begin = &child, .head = &child};
    const auto nodes = child.subtree();
    for (const HtmlNode& node : nodes) {
        if (node.tag != "a") continue;
        std::optional<ProductAddress> address =
            resolve_product_address(base, node.attribute("href"));
        if (!address || !may_be_product(*address)) continue;
        if (row.link && !same_product(row.sighting.address, *address)) return std::nullopt;
        row.link = &node;
        row.sighting.address = std::move(*address);
    }
    if (!row.link) return std::nullopt;
    std::string name = read_card_name(child, {&row.link, 1});
    row.sighting.name = without_final_amount(name.empty() ? longest_name(child) : std::move(name));
    if (row.sighting.name.empty()) return std::nullopt;
    if (const HtmlNode* picture = find_first(nodes, is_picture)) {
        row.sighting.image = picture_address(*picture, base);
    }
    return row;
}

// A row begins with the line that its link is on. None when two links share a line, since an amount
// between them could be either's.
std::vector<Row> split_into_rows(const HtmlNode& list, const Url& base) {
    std::vector<Row> rows;
    const HtmlNode* line = &list + 1;
    for (const HtmlNode* child = line; list.holds(*child) && rows.size() <= MAX_ROWS;) {
        const HtmlNode* next = child + child->descendant_count + 1;
        if (child->is_block()) line = child;
        std::optional<Row> row = child->hidden ? std::nullopt : read_head(*child, base);
        if (row &&
            (rows.empty() || !same_product(rows.back().sighting.address, row->sighting.address))) {
            if (!rows.empty() && line <= rows.back().head) return {};
            row->begin = line;
            rows.push_back(std::move(*row));
        }
        if (child->is_block() || holds_own_price(*child)) line = next;
        child = next;
    }
    return rows;
}

std::vector<Card> read_list(const HtmlNode& list, const Url& base) {
    std::vector<Row> rows = split_into_rows(list, base);
    if (rows.size() < MIN_ROWS) return {};
    const auto price_between = [&](const HtmlNode* begin, const HtmlNode* end) {
        return read_shown_price(list, [&](const HtmlNode& node) {
            return &node != &list &&
                   (&node < begin || &node >= end || node.is_any({"header", "footer", "nav"}));
        });
    };
    // With a price above the first name, each may belong to the name below it.
    if (price_between(&list, rows.front().begin).price > 0) return {};

    std::vector<Card> cards;
    for (std::size_t i = 0; i < std::min(rows.size(), MAX_ROWS); ++i) {
        Row& row = rows[i];
        const HtmlNode* end =
            i + 1 < rows.size() ? rows[i + 1].begin : &list + list.descendant_count + 1;
        row.sighting.quote = price_between(row.begin, end);
        const Quote& quote = row.sighting.quote;
        // An amount further down the page must not pass for a markdown.
        if (quote.price <= 0 || quote.guessed) continue;
        cards.push_back(
            {row.head, row.link, row.sighting.image.has_value(), std::move(row.sighting)});
    }
    // Links that mostly lack a price are a menu, or alternate with those of brands.
    if (cards.size() < MIN_ROWS || cards.size() * 3 < rows.size() * 2) return {};
    return cards;
}

}  // namespace

std::vector<Card> read_plain_rows(const HtmlDocument& document, const Url& base) {
    NodeSet links;
    NodeSet prices;
    walk_visible(document.root(), [&](const HtmlNode& node) {
        if (node.tag == "a") links.add(node);
        if (node.is_text() && is_price_mark(node)) prices.add(node);
        return true;
    });
    std::vector<Card> cards;
    walk_visible(document.root(), [&](const HtmlNode& node) {
        if (links.within(node).size() < MIN_ROWS || prices.within(node).size() < MIN_ROWS)
            return false;
        const std::vector<Card> listed = read_list(node, base);
        append(cards, listed);
        return listed.empty() && cards.size() < MAX_ROWS;
    });
    return cards;
}

}  // namespace quilora
