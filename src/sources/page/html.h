#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quilora {

struct HtmlAttribute {
    std::string_view name;
    std::string_view value;
};

// An element or a text. Nodes lie in one array in document order, so their addresses give that
// order and a subtree is a span.
struct HtmlNode {
    // In lower case; empty for a text.
    std::string_view tag;
    std::string_view text;
    std::span<const HtmlAttribute> attributes;
    const HtmlNode* parent = nullptr;
    std::size_t descendant_count = 0;
    // The words of its classes and of the like attributes, each between blanks: class="oldPrice x"
    // gives " old price | x | ".
    std::string hints;
    // By its own markup, whatever its ancestors say. Scripts and styles are hidden too.
    bool hidden = false;

    bool is_text() const { return tag.empty(); }
    bool is_any(std::initializer_list<std::string_view> tags) const;
    bool is_heading() const { return is_any({"h1", "h2", "h3", "h4", "h5", "h6"}); }
    bool is_page_wide() const { return is_any({"html", "body", "main"}); }
    bool is_block() const;
    bool has_attribute(std::string_view name) const;
    // Empty when missing.
    std::string_view attribute(std::string_view name) const;
    // Whether its hints hold one of these whole words or runs of words.
    bool hints_at(std::initializer_list<std::string_view> phrases) const;

    // Both include the node itself.
    std::span<const HtmlNode> subtree() const { return {this, descendant_count + 1}; }
    bool holds(const HtmlNode& other) const {
        return this <= &other && &other <= this + descendant_count;
    }
};

class HtmlDocument {
public:
    // `html` must outlive the document. A page too costly to parse reads as an empty one.
    explicit HtmlDocument(std::string_view html);

    const HtmlNode& root() const { return nodes_.front(); }
    std::span<const HtmlNode> nodes() const { return nodes_; }
    // The content of the first meta tag with this property or name, or the empty text.
    std::string_view meta(std::string_view name) const;
    // The page stops short of its end: its last elements may be unfinished.
    bool is_cut_off() const { return cut_off_; }

private:
    std::unique_ptr<std::pmr::monotonic_buffer_resource> memory_;
    std::vector<HtmlNode> nodes_;
    std::vector<const HtmlNode*> metas_;
    bool cut_off_ = false;
};

// Some nodes of a document, added in document order.
class NodeSet {
public:
    void add(const HtmlNode& node) { nodes_.push_back(&node); }
    std::span<const HtmlNode* const> all() const { return nodes_; }
    std::span<const HtmlNode* const> within(const HtmlNode& root) const;
    bool any_within(const HtmlNode& root) const { return !within(root).empty(); }
    // The lowest of the node and its ancestors that holds a member, or null.
    const HtmlNode* enclosing(const HtmlNode& node) const;

private:
    std::vector<const HtmlNode*> nodes_;
};

// Visits what is not hidden under `root`, and root itself even if it is. `enter` answers whether to
// go into the node.
template <class Enter>
void walk_visible(const HtmlNode& root, Enter enter) {
    for (const HtmlNode* node = &root; root.holds(*node); ++node) {
        if ((node->hidden && node != &root) || !enter(*node)) node += node->descendant_count;
    }
}

// The lowest of the node and its ancestors, short of `limit`, that passes the test, or null.
template <class Test>
const HtmlNode* closest(const HtmlNode& start, Test test, const HtmlNode* limit = nullptr) {
    for (const HtmlNode* node = &start; node && node != limit; node = node->parent) {
        if (test(*node)) return node;
    }
    return nullptr;
}

const HtmlNode& common_ancestor(const HtmlNode& first, const HtmlNode& second);
// With blanks collapsed.
std::string visible_text(const HtmlNode& root);
// The source of a script element.
std::string_view script_text(const HtmlNode& script);
// A text that may hold entities or tags, as a page would show it.
std::string strip_markup(std::string_view text);

}  // namespace quilora
