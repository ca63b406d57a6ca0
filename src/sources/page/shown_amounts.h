#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sources/page/html.h"

namespace quilora {

// An amount of money in a page's text, with the words around it, folded.
struct ShownAmount {
    double value = 0;
    // The text that holds its first digit.
    const HtmlNode* node = nullptr;
    // Back to the previous amount, with "\n" between lines.
    std::string before;
    // Up to the next amount or the end of the line.
    std::string after;
    // It is shown twice, once for screen readers and once for the eye, and the two differ.
    bool disputed = false;
};

// Whether a text is, or may be part of, an amount of money.
bool is_price_mark(const HtmlNode& text);

using NodeTest = std::function<bool(const HtmlNode&)>;

// The amounts that can be seen under `root`, each put together from however many elements it is
// spread over, and one that is also written out for screen readers counted once. Nodes for which
// `skip` holds are not read.
std::vector<ShownAmount> find_shown_amounts(const HtmlNode& root, const NodeTest& skip);

}  // namespace quilora
