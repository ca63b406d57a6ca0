#include "sources/page/html_parser.h"

#include <gumbo.h>

#include <algorithm>
#include <chrono>
#include <csetjmp>
#include <string>
#include <vector>

#include "base/lists.h"
#include "base/text.h"

namespace quilora {
namespace {

constexpr std::size_t MAX_DEPTH = 400;
constexpr std::size_t MAX_PAGE_BYTES = 16 << 20;
constexpr std::size_t MAX_PARSER_BYTES = 200 << 20;
constexpr std::chrono::seconds MAX_PARSER_TIME{4};

// Void elements, and those that the next of their kind closes.
constexpr std::string_view FLAT_TAGS[] = {
    "a",  "area", "base", "br", "col",    "dd",    "dt",     "embed", "hr", "img", "input",
    "li", "link", "meta", "p",  "option", "param", "source", "td",    "th", "tr",  "wbr"};
constexpr std::string_view RAW_TEXT_TAGS[] = {"script", "style", "textarea", "title"};

std::size_t position_after(std::string_view html, std::string_view mark, std::size_t from) {
    const std::size_t found = html.find(mark, from);
    return found == std::string_view::npos ? html.size() : found + mark.size();
}

std::string tag_name_at(std::string_view html, std::size_t at) {
    const std::string_view start = html.substr(at, 64);
    return to_ascii_lower(start.substr(0, start.find_first_of(" \t\r\n/<>")));
}

std::size_t end_of_raw_text(std::string_view html, std::string_view tag, std::size_t at) {
    do {
        at = position_after(html, "</", at);
    } while (at < html.size() && tag_name_at(html, at) != tag);
    return at;
}

// Gumbo's time grows with the square of the depth, so tags nested too deep are left out. The depth
// is only estimated; the parser's budget catches what slips through.
std::string without_deep_tags(std::string_view html) {
    std::string kept;
    kept.reserve(html.size());
    std::vector<std::string> open;
    std::size_t copied = 0;
    std::size_t left_out = 0;
    for (std::size_t at = 0; (at = position_after(html, "<", at)) < html.size();) {
        if (html.substr(at).starts_with("!--")) {
            at = position_after(html, "-->", at);
            continue;
        }
        const bool closes = html[at] == '/';
        std::string tag = tag_name_at(html, at + closes);
        if (tag.empty() || tag[0] < 'a' || tag[0] > 'z' || holds(FLAT_TAGS, tag)) continue;
        const std::size_t begin = at - 1;
        at = position_after(html, ">", at);
        if (holds(RAW_TEXT_TAGS, tag)) {
            if (!closes) at = end_of_raw_text(html, tag, at);
        } else if (closes ? left_out > 0 : open.size() == MAX_DEPTH) {
            left_out = closes ? left_out - 1 : left_out + 1;
            kept += html.substr(copied, begin - copied);
            copied = at;
        } else if (closes) {
            const auto match = std::find(open.rbegin(), open.rend(), tag);
            if (match != open.rend()) open.erase(std::prev(match.base()), open.end());
        } else if (html[at - 2] != '/' || tag == "div" || tag == "span") {
            open.push_back(std::move(tag));
        }
    }
    return kept += html.substr(copied);
}

// Gumbo cannot be told to stop, but it allocates at every step: the allocator jumps out of it.
// Only C frames are skipped, and all they own is in `memory`.
struct ParserBudget {
    std::pmr::memory_resource& memory;
    std::chrono::steady_clock::time_point deadline;
    std::size_t bytes = 0;
    std::size_t allocations = 0;
    std::jmp_buf overrun = {};
};

void* allocate_within_budget(void* context, std::size_t size) {
    ParserBudget& budget = *static_cast<ParserBudget*>(context);
    budget.bytes += size;
    const bool late =
        ++budget.allocations % 1024 == 0 && std::chrono::steady_clock::now() > budget.deadline;
    if (late || budget.bytes > MAX_PARSER_BYTES) std::longjmp(budget.overrun, 1);
    return budget.memory.allocate(std::max<std::size_t>(size, 1), alignof(void*));
}

const GumboNode* parse_within_budget(std::string_view html, ParserBudget& budget) {
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = allocate_within_budget;
    options.deallocator = [](void*, void*) {};
    options.userdata = &budget;
    options.max_errors = 0;
    if (setjmp(budget.overrun) != 0) return nullptr;
    return gumbo_parse_with_options(&options, html.data(), html.size())->root;
}

}  // namespace

const GumboNode* parse_html(std::string_view html, std::pmr::memory_resource& memory) {
    html = html.substr(0, MAX_PAGE_BYTES);
    // A page that was cut off may end in half an amount.
    const std::size_t last_tag_end = html.rfind('>');
    if (last_tag_end != std::string_view::npos && contains(html.substr(last_tag_end), "$")) {
        html = html.substr(0, last_tag_end + 1);
    }
    const std::string shallow = without_deep_tags(html);
    // The tree points into its source.
    char* source = static_cast<char*>(memory.allocate(shallow.size() + 1, 1));
    std::copy_n(shallow.c_str(), shallow.size() + 1, source);
    ParserBudget budget{memory, std::chrono::steady_clock::now() + MAX_PARSER_TIME};
    return parse_within_budget({source, shallow.size()}, budget);
}

}  // namespace quilora
