#include "sources/page/page_kind.h"

#include <algorithm>
#include <string>

#include "base/lists.h"
#include "base/regex.h"
#include "base/text.h"
#include "sources/page/page_layout.h"

namespace quilora {
namespace {

// A page sent in place of the store's has little to read and few links. That matters because good
// pages carry the same words and scripts, in a newsletter form or a footer.
constexpr std::size_t MAX_NOTICE_TEXT_BYTES = 2500;
constexpr std::ptrdiff_t MAX_NOTICE_LINKS = 25;

constexpr int REFUSING_STATUSES[] = {401, 403, 412, 451};

// The title and the visible text, folded.
std::string readable_text(const HtmlDocument& document) {
    const auto nodes = document.nodes();
    const HtmlNode* title = find_first(nodes, [](const HtmlNode& n) { return n.tag == "title"; });
    return fold_accents_lower((title ? visible_text(*title) : "") + "\n" +
                              visible_text(document.root()));
}

bool asks_for_a_person(std::string_view text, std::string_view markup, bool refused) {
    static const Regex request(
        R"(robot or human|are you (?:a )?(?:human|robot)|you(?: are|.re) (?:a human|human|not a robot))"
        R"(|press (?:&|and) hold|human verification|complete the security check|enter the characters)"
        R"(|(?:eres|es|seas|sea|ser) (?:un |una )?(?:ser )?(?:humano|robot|persona real))"
        R"(|que (?:eres|es) una persona|manten(?:ga|er)? (?:presionado|pulsado))"
        R"(|(?:resuelv[ae]|complet[ae]|solve) (?:el|the|este) captcha|verifica tu identidad)"
        R"(|(?:introduce|escribe|ingresa) los caracteres|para continuar, ingresa a tu cuenta)");
    static const Regex challenge(
        R"(id=["']px-captcha|"blockScript"|"redirectUrl":\s*"/blocked|captcha-delivery\.com/(?:c\.js|captcha))"
        R"(|/validateCaptcha|suspicious-traffic)");
    static const Regex widget(R"(class=["'][^"']*\b(?:g-recaptcha|h-captcha|cf-turnstile)["' ])");
    return request.matches(text) || challenge.matches(markup) ||
           (refused && widget.matches(markup));
}

bool refuses(std::string_view text, std::string_view markup) {
    static const Regex refusal(
        R"(access (?:to this page has been )?denied|acceso (?:denegado|bloqueado)|403 forbidden)"
        R"(|^just a moment|^un momento|checking your browser|attention required|been blocked)"
        R"(|request (?:unsuccessful|blocked|rejected)|url was rejected|pardon our interruption)"
        R"(|unusual traffic|trafico (?:inusual|sospechoso)|(?:sido|fue) bloquead)");
    static const Regex challenge(
        R"(cf_chl_opt|cf-browser-verification|_Incapsula_Resource\?(?:CWUDNSAI|SWUDNSAI))"
        R"(|sec-if-cpt|bm-verify|gokuProps|captcha-delivery\.com|sucuri_cloudproxy)");
    return refusal.matches(text) || challenge.matches(markup);
}

bool may_bring_more(const HtmlNode& node) {
    return node.is_any({"iframe", "frame"}) ||
           (node.tag == "script" && !contains(node.attribute("type"), "json")) ||
           to_ascii_lower(node.attribute("http-equiv")) == "refresh";
}

bool is_empty_list(const HtmlNode& node) {
    return (node.is_any({"ul", "ol", "table"}) ||
            node.hints_at({"results", "resultados", "products", "productos"})) &&
           visible_text(node).empty();
}

// A small shop may print no notice: its results page just lists nothing, and has no script that
// could add to it. A page with any price on it is rather one that was not understood.
bool lists_nothing(const HtmlDocument& document, std::string_view text, std::string_view markup) {
    static const Regex price(R"((?i)\$|mxn|(?:price|precio)\w*\W{1,4}\d|\d\.\d\d\b(?![^<]*>))");
    static const Regex results(R"((?<![1-9] |\d0 |sin )\bresult(?:ados?|s)\b)");
    static const Regex empty_data(R"re("(?:itemListElement|producto?s|results)":\s*\[\s*\])re");
    const auto nodes = document.nodes();
    if (text.size() > MAX_NOTICE_TEXT_BYTES || std::ranges::any_of(nodes, may_bring_more) ||
        price.matches(markup))
        return false;
    return results.matches(text) || empty_data.matches(markup) ||
           std::ranges::any_of(nodes, is_empty_list);
}

}  // namespace

PageKind classify_page(int status, std::string_view body) {
    const HtmlDocument document(body);
    const std::string text = readable_text(document);
    const bool refused = holds(REFUSING_STATUSES, status);
    const auto links = std::ranges::count(document.nodes(), "a", &HtmlNode::tag);
    if (refused || (text.size() <= MAX_NOTICE_TEXT_BYTES && links <= MAX_NOTICE_LINKS)) {
        if (asks_for_a_person(text, body, refused)) return PageKind::Wall;
        if (refused || refuses(text, body)) return PageKind::Blocked;
    }
    // A page that its scripts have yet to fill in may hold the notice in advance.
    const bool unfinished = contains(text, "{{") || contains(text, "cargando resultados") ||
                            contains(text, "cargando productos");
    if (unfinished) return PageKind::Unknown;
    const bool found_nothing =
        find_no_results_notice(document) || (status < 400 && lists_nothing(document, text, body));
    return found_nothing ? PageKind::NoResults : PageKind::Unknown;
}

}  // namespace quilora
