/*
 * Turns a page into one flat array of nodes in document order, and reads texts, attributes and
 * relations from it. The HtmlDocument constructor has the page parsed, flattens the parser's tree
 * depth first, then links the parents and puts the script sources back, in that order. From then
 * on the array must not grow, since parents, metas and NodeSet members are addresses in it, and
 * holds(), subtree() and within() rely on how those addresses lie.
 */
#include "sources/page/html.h"

#include <gumbo.h>

#include <algorithm>

#include "base/lists.h"
#include "base/numbers.h"
#include "base/regex.h"
#include "base/text.h"
#include "sources/page/html_parser.h"

namespace quilora {
namespace {

// Whatever lies deeper is dropped, so that climbing the tree is always cheap.
constexpr std::size_t MAX_TREE_DEPTH = 512;
constexpr std::size_t USUAL_MAX_NODES = 500'000;

constexpr std::string_view HINT_ATTRIBUTES[] = {
    "class", "id", "itemprop", "data-testid", "data-test", "data-automation-id", "data-price-type"};
constexpr std::string_view HIDING_CLASSES[] = {"hidden",  "hide",      "d-none",    "dn",
                                               "ng-hide", "is-hidden", "no-display"};

bool is_upper(char c) {
    return c >= 'A' && c <= 'Z';
}

bool is_lower(char c) {
    return c >= 'a' && c <= 'z';
}

// Splits a name into lower-case words at punctuation and where a capital follows a small letter:
// "price--oldValue2" adds "price old value2 | ". "PRICE" stays one word, and a digit starts none.
void append_hint(std::string& hints, std::string_view name) {
    // A class such as "hover:line-through" holds only at times.
    if (name.find(':') != std::string_view::npos) return;
    // The blank in front lets hints_at look at the character before a match even for the first
    // word.
    if (hints.empty()) hints = " ";
    char previous = ' ';
    for (const char c : name) {
        const bool in_word = is_upper(c) || is_lower(c) || is_ascii_digit(c);
        if ((!in_word || (is_upper(c) && is_lower(previous))) && hints.back() != ' ') hints += ' ';
        if (in_word) hints += is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c;
        previous = c;
    }
    // The bar keeps a phrase from running over two names: the classes "old" and "price" do not
    // give "old price". A name that ended in punctuation has its blank already.
    hints += hints.back() == ' ' ? "| " : " | ";
}

// A hiding class counts only if no class shows the element again on wide screens: "hidden
// md:block" is visible, "hidden" alone is not.
bool hides_by_class(std::string_view classes) {
    static const Regex shown_on_wide_screens(
        R"((?:sm|md|lg|xl)[:-](?:block|flex|inline|grid|table)|\b(?:db|dib|flex)-(?:ns|m|l)\b)");
    const auto is_hiding = [](std::string_view name) { return holds(HIDING_CLASSES, name); };
    return std::ranges::any_of(split(classes, ' '), is_hiding) &&
           !shown_on_wide_screens.matches(classes);
}

bool is_hidden(const HtmlNode& element) {
    if (element.is_any({"head", "script", "style", "template", "noscript", "svg", "iframe",
                        "select", "textarea"}) ||
        element.has_attribute("hidden")) {
        return true;
    }
    const std::string style = remove_chars(element.attribute("style"), " ");
    return contains(style, "display:none") || contains(style, "visibility:hidden") ||
           hides_by_class(element.attribute("class"));
}

std::span<const HtmlAttribute> copy_attributes(const GumboVector& from,
                                               std::pmr::memory_resource& memory) {
    if (from.length == 0) return {};
    HtmlAttribute* copies =
        std::pmr::polymorphic_allocator<HtmlAttribute>(&memory).allocate(from.length);
    for (unsigned i = 0; i < from.length; ++i) {
        const auto& attribute = *static_cast<const GumboAttribute*>(from.data[i]);
        std::construct_at(copies + i, HtmlAttribute{attribute.name, attribute.value});
    }
    return {copies, from.length};
}

HtmlNode make_element(const GumboElement& from, std::pmr::memory_resource& memory) {
    HtmlNode element;
    // An unknown element needs some tag, because an empty one marks a text.
    element.tag = from.tag == GUMBO_TAG_UNKNOWN ? "custom" : gumbo_normalized_tagname(from.tag);
    element.attributes = copy_attributes(from.attributes, memory);
    for (const HtmlAttribute& attribute : element.attributes) {
        if (!holds(HINT_ATTRIBUTES, attribute.name)) continue;
        for (const std::string_view name : split(attribute.value, ' ')) {
            append_hint(element.hints, name);
        }
    }
    // Web components and their like say in their tag what a class would.
    if (from.tag == GUMBO_TAG_UNKNOWN && from.original_tag.length > 1) {
        const std::string_view tag(from.original_tag.data + 1, from.original_tag.length - 1);
        append_hint(element.hints, tag.substr(0, tag.find_first_of(" \t\r\n/>")));
    }
    element.hidden = is_hidden(element);
    return element;
}

void flatten(const GumboNode& from, std::size_t depth, std::pmr::memory_resource& memory,
             std::vector<HtmlNode>& nodes) {
    if (from.type == GUMBO_NODE_TEXT || from.type == GUMBO_NODE_WHITESPACE) {
        nodes.emplace_back().text = from.v.text.text;
        return;
    }
    const bool is_element = from.type == GUMBO_NODE_ELEMENT || from.type == GUMBO_NODE_TEMPLATE;
    // Comments and other non-elements are left out. The test for text comes first, so a text right
    // below the deepest kept element stays.
    if (!is_element || depth > MAX_TREE_DEPTH) return;
    // An index, since a reference would dangle once the children make the array grow.
    const std::size_t index = nodes.size();
    nodes.push_back(make_element(from.v.element, memory));
    if (from.v.element.tag == GUMBO_TAG_SVG) return;
    const GumboVector& children = from.v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        flatten(*static_cast<const GumboNode*>(children.data[i]), depth + 1, memory, nodes);
    }
    nodes[index].descendant_count = nodes.size() - index - 1;
}

// Runs once the array is complete, as growth would move the nodes. `open` is the node before;
// climbing from it until one holds the current node finds the parent. A text holds only itself,
// and the root, with nothing open, gets null.
void link_parents(std::vector<HtmlNode>& nodes) {
    const HtmlNode* open = nullptr;
    for (HtmlNode& node : nodes) {
        while (open && !open->holds(node)) open = open->parent;
        node.parent = open;
        open = &node;
    }
}

// Texts of sibling elements stand apart on screen; one beside a mere highlight does not.
bool stand_apart(const HtmlNode& earlier, const HtmlNode& later) {
    const HtmlNode& shared = common_ancestor(earlier, later);
    const auto is_block = [](const HtmlNode& node) { return node.is_block(); };
    // Only the way up from the earlier text is searched for a block: visible_text itself writes a
    // blank on entering one, but is not told when it leaves one.
    return (earlier.parent != &shared && later.parent != &shared) ||
           closest(earlier, is_block, &shared);
}

}  // namespace

bool HtmlNode::is_any(std::initializer_list<std::string_view> tags) const {
    return quilora::holds(tags, tag);
}

bool HtmlNode::is_block() const {
    return !is_text() &&
           !is_any({"span", "a", "b", "strong", "em", "i", "u", "mark", "small", "sup", "sub", "s",
                    "del", "ins", "strike", "bdi", "font", "abbr", "wbr"});
}

bool HtmlNode::has_attribute(std::string_view name) const {
    return std::ranges::find(attributes, name, &HtmlAttribute::name) != attributes.end();
}

std::string_view HtmlNode::attribute(std::string_view name) const {
    const auto found = std::ranges::find(attributes, name, &HtmlAttribute::name);
    return found == attributes.end() ? std::string_view() : found->value;
}

bool HtmlNode::hints_at(std::initializer_list<std::string_view> phrases) const {
    if (hints.empty()) return false;
    for (const std::string_view phrase : phrases) {
        // Starts at 1, so that at - 1 is in range. In " old price | ", "price" at 5 has blanks at
        // 4 and 10 and matches; "rice" at 6 follows a "p" and does not.
        for (std::size_t at = 0; (at = hints.find(phrase, at + 1)) != std::string::npos;) {
            if (hints[at - 1] == ' ' && hints[at + phrase.size()] == ' ') return true;
        }
    }
    return false;
}

HtmlDocument::HtmlDocument(std::string_view html)
    : memory_(std::make_unique<std::pmr::monotonic_buffer_resource>()) {
    const ParsedHtml parsed = parse_html(html, *memory_);
    cut_off_ = parsed.cut_off;
    if (parsed.root) {
        // About a node to a tag, and growing the array would cost more than filling it.
        nodes_.reserve(
            std::min<std::size_t>(std::ranges::count(html, '<') * 3 / 2, USUAL_MAX_NODES));
        flatten(*parsed.root, 0, *memory_, nodes_);
    } else {
        // root() needs a node even when the parser gave up.
        nodes_.emplace_back().tag = "html";
    }
    link_parents(nodes_);
    for (HtmlNode& node : nodes_) {
        if (node.tag == "meta") metas_.push_back(&node);
        if (node.is_text() && node.parent->tag == "script") {
            // The tree has only the script's number: "3" is swapped for the fourth source, a view
            // into the page. A text that is no valid index stays as it is.
            const std::size_t index = parse_u32(node.text).value_or(UINT32_MAX);
            if (index < parsed.scripts.size()) node.text = parsed.scripts[index];
        }
    }
}

std::string_view HtmlDocument::meta(std::string_view name) const {
    for (const HtmlNode* meta : metas_) {
        const std::string_view content = trim(meta->attribute("content"));
        const bool named = meta->attribute("property") == name || meta->attribute("name") == name;
        if (named && !content.empty()) return content;
    }
    return {};
}

// Binary search by address, which is why members must be added in document order. A root at index
// 10 with 5 descendants covers 10 to 15, both included.
std::span<const HtmlNode* const> NodeSet::within(const HtmlNode& root) const {
    const auto first = std::ranges::lower_bound(nodes_, &root);
    return {first, std::upper_bound(first, nodes_.end(), &root + root.descendant_count)};
}

const HtmlNode* NodeSet::enclosing(const HtmlNode& node) const {
    return closest(node, [&](const HtmlNode& ancestor) { return any_within(ancestor); });
}

// Both must be of one document: its root holds every node, which ends the climb.
const HtmlNode& common_ancestor(const HtmlNode& first, const HtmlNode& second) {
    const HtmlNode* ancestor = &first;
    while (!ancestor->holds(second)) ancestor = ancestor->parent;
    return *ancestor;
}

std::string visible_text(const HtmlNode& root) {
    std::string text;
    const HtmlNode* previous = nullptr;
    walk_visible(root, [&](const HtmlNode& node) {
        if (node.is_block()) text += ' ';
        if (node.is_text()) {
            // Two spans with "10" and "99" give "10 99", while "$" beside a bold "10" gives "$10".
            if (previous && stand_apart(*previous, node)) text += ' ';
            text += node.text;
            previous = &node;
        }
        return true;
    });
    return collapse_whitespace(text);
}

std::string_view script_text(const HtmlNode& script) {
    return script.descendant_count > 0 ? trim(script.subtree()[1].text) : std::string_view();
}

std::string strip_markup(std::string_view text) {
    const bool marked_up = (contains(text, "&") && contains(text, ";")) || contains(text, "</");
    // The temporary document lasts until the whole expression ends, and visible_text returns a
    // string of its own. A text such as "5 < 6" is not parsed, as it has neither an entity's signs
    // nor an end tag.
    return marked_up ? visible_text(HtmlDocument(text).root()) : collapse_whitespace(text);
}

}  // namespace quilora
