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
// Well above what the densest real pages take, and under 150 MB in all for a 2 MB page.
constexpr std::size_t PARSER_BASE_BYTES = 8 << 20;
constexpr std::size_t PARSER_BYTES_PER_BYTE = 40;
constexpr std::size_t MAX_PARSER_BYTES = 300 << 20;
constexpr std::chrono::seconds MAX_PARSER_TIME{3};

// Void elements, and those that the next of their kind closes.
constexpr std::string_view FLAT_TAGS[] = {
    "a",    "area", "base", "br",     "col",   "embed",  "hr", "img", "input", "li",
    "link", "meta", "p",    "option", "param", "source", "td", "th",  "tr",    "wbr"};
constexpr std::string_view RAW_TEXT_TAGS[] = {"script", "style", "textarea", "title"};

std::size_t position_after(std::string_view html, std::string_view mark, std::size_t from) {
    const std::size_t found = html.find(mark, from);
    return found == std::string_view::npos ? html.size() : found + mark.size();
}

std::string tag_name_at(std::string_view html, std::size_t at) {
    const std::string_view start = html.substr(at, 64);
    return to_ascii_lower(start.substr(0, start.find_first_of(" \t\r\n/<>")));
}

// Past the ">" of the tag that `at` is in, whatever its quoted values hold.
std::size_t end_of_tag(std::string_view html, std::size_t at) {
    while (at < html.size()) {
        const char c = html[at++];
        if (c == '>') break;
        if (c == '=' && at < html.size() && (html[at] == '"' || html[at] == '\'')) {
            at = position_after(html, html.substr(at, 1), at + 1);
        }
    }
    return at;
}

// Where the end tag of a script, a style or their like begins.
std::size_t end_of_raw_text(std::string_view html, std::string_view tag, std::size_t at) {
    for (; (at = html.find("</", at)) != std::string_view::npos; at += 2) {
        if (tag_name_at(html, at + 2) == tag) return at;
    }
    return html.size();
}

// Takes out what gumbo is slow at: scripts and styles, which are most of many pages, and tags
// nested too deep, since its time grows with the square of the depth. The depth is only estimated;
// the parser's budget catches what slips through.
class PageTrimmer {
public:
    PageTrimmer(std::string_view html, std::vector<std::string_view>& scripts)
        : html_(html), scripts_(scripts) {}

    std::string trim() {
        kept_.reserve(html_.size());
        for (std::size_t at = 0; (at = position_after(html_, "<", at)) < html_.size();) {
            const bool is_comment = html_.substr(at).starts_with("!--");
            at = is_comment ? position_after(html_, "-->", at) : pass_tag(at - 1);
        }
        cut(html_.size(), html_.size());
        return std::move(kept_);
    }

private:
    void cut(std::size_t begin, std::size_t end) {
        kept_ += html_.substr(copied_, begin - copied_);
        copied_ = end;
    }

    // Gives where to go on from.
    std::size_t pass_tag(std::size_t begin) {
        const bool closes = html_[begin + 1] == '/';
        std::string tag = tag_name_at(html_, begin + 1 + closes);
        if (tag.empty() || tag[0] < 'a' || tag[0] > 'z') return begin + 1;
        const std::size_t end = end_of_tag(html_, begin);
        const bool closes_itself = html_[end - 2] == '/' && (tag == "svg" || holds(open_, "svg"));
        if (closes_itself || holds(FLAT_TAGS, tag)) return end;
        if (holds(RAW_TEXT_TAGS, tag)) return closes ? end : pass_raw_text(tag, end);

        if (closes ? left_out_ > 0 : open_.size() == MAX_DEPTH) {
            left_out_ = closes ? left_out_ - 1 : left_out_ + 1;
            cut(begin, end);
        } else if (closes) {
            close(tag);
        } else {
            open_.push_back(std::move(tag));
        }
        return end;
    }

    std::size_t pass_raw_text(std::string_view tag, std::size_t begin) {
        const std::size_t end = end_of_raw_text(html_, tag, begin);
        if (tag == "script" || tag == "style") cut(begin, end);
        if (tag == "script") {
            kept_ += std::to_string(scripts_.size());
            scripts_.push_back(html_.substr(begin, end - begin));
        }
        return end;
    }

    // An end tag closes what was left open inside its element, but a span's does not close a div.
    void close(std::string_view tag) {
        const auto match = std::find(open_.rbegin(), open_.rend(), tag);
        if (match == open_.rend()) return;
        if (tag == "span" && std::find(open_.rbegin(), match, "div") != match) return;
        open_.erase(std::prev(match.base()), open_.end());
    }

    std::string_view html_;
    std::vector<std::string_view>& scripts_;
    std::string kept_;
    std::size_t copied_ = 0;
    std::vector<std::string> open_;
    std::size_t left_out_ = 0;
};

// Gumbo cannot be told to stop, but it allocates at every step: the allocator jumps out of it.
// Only C frames are skipped, and all they own is in `memory`.
struct ParserBudget {
    std::pmr::memory_resource& memory;
    std::chrono::steady_clock::time_point deadline;
    std::size_t bytes_left;
    std::size_t allocations = 0;
    std::jmp_buf overrun = {};
};

void* allocate_within_budget(void* context, std::size_t size) {
    ParserBudget& budget = *static_cast<ParserBudget*>(context);

    const bool late =
        ++budget.allocations % 1024 == 0 && std::chrono::steady_clock::now() > budget.deadline;
    if (late || size > budget.bytes_left) std::longjmp(budget.overrun, 1);
    budget.bytes_left -= size;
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

// A whole page that begins as one ends with the end tag of its html element.
bool is_cut_off(std::string_view html) {
    constexpr std::size_t TAIL_BYTES = 4096;
    const std::string start = to_ascii_lower(trim(html.substr(0, 64)));
    if (!start.starts_with("<!doctype") && !start.starts_with("<html")) return false;
    const std::string tail =
        to_ascii_lower(html.substr(html.size() - std::min(html.size(), TAIL_BYTES)));
    return !contains(tail, "</html");
}

}  // namespace

ParsedHtml parse_html(std::string_view html, std::pmr::memory_resource& memory) {
    ParsedHtml parsed;
    parsed.cut_off = html.size() > MAX_PAGE_BYTES || is_cut_off(html);
    html = html.substr(0, MAX_PAGE_BYTES);
    // A page that was cut off may end in half an amount.
    const std::size_t last_tag_end = html.rfind('>');
    if (last_tag_end != std::string_view::npos && contains(html.substr(last_tag_end), "$")) {
        html = html.substr(0, last_tag_end + 1);
        parsed.cut_off = true;
    }
    const std::string trimmed = PageTrimmer(html, parsed.scripts).trim();
    // The tree points into its source.
    char* source = static_cast<char*>(memory.allocate(trimmed.size() + 1, 1));
    std::copy_n(trimmed.c_str(), trimmed.size() + 1, source);
    ParserBudget budget{
        memory, std::chrono::steady_clock::now() + MAX_PARSER_TIME,
        std::min(PARSER_BASE_BYTES + PARSER_BYTES_PER_BYTE * trimmed.size(), MAX_PARSER_BYTES)};
    parsed.root = parse_within_budget({source, trimmed.size()}, budget);
    return parsed;
}

}  // namespace quilora
