/*
 * Gathers what is needed to search a shop from one of its pages: signs of its platform, search
 * addresses with "{q}" in place of the words, and the folder the shop lies in. The signs are
 * looked for in the raw text and do without the page's address, while the rest is resolved against
 * it. Search actions in structured data and then search forms feed one short list through
 * add_address, so the order in which they are read decides which addresses are kept once it is
 * full.
 */
#include "sources/page/search_hints.h"

#include <algorithm>
#include <map>

#include "base/lists.h"
#include "base/regex.h"
#include "base/text.h"
#include "sources/page/json_ld.h"
#include "sources/page/json_values.h"
#include "sources/page/product_address.h"

namespace quilora {
namespace {

constexpr std::size_t MAX_ADDRESSES = 4;
// Stands for "{q}" while an address is resolved, which would escape the braces.
constexpr std::string_view QUERY_MARK = "QUILORAQUERY";

void add_address(SearchHints& hints, std::optional<Url> url) {
    if (!url || hints.addresses.size() == MAX_ADDRESSES) return;
    std::string address = replace_all(url->text(), QUERY_MARK, "{q}");
    // An address that lost the mark, or never had it, could not carry a search. Repeated ones do
    // not use up the limit.
    if (contains(address, "{q}") && !holds(hints.addresses, address)) {
        hints.addresses.push_back(std::move(address));
    }
}

void add_search_actions(SearchHints& hints, const Json& thing, const Url& base) {
    static const Regex placeholder(R"((?i)\{\w+\}|%7B\w+%7D)");
    if (has_schema_type(thing, "SearchAction")) {
        // A target is a text or an object with a template, and there may be several. "/s?q={term}"
        // becomes "/s?q=QUILORAQUERY" here and "/s?q={q}" in add_address. Just the first
        // placeholder is replaced.
        for (const Json& target : values_of(thing["target"])) {
            std::string link = (target.is_object() ? target["urlTemplate"] : target).text();
            if (const auto match = placeholder.find(link)) {
                link.replace(match->begin, match->end - match->begin, QUERY_MARK);
                add_address(hints, resolve_url(base, link));
            }
        }
    }
    // Actions are usually nested within the description of a site, so each level is searched.
    for (const Json& element : thing.array()) add_search_actions(hints, element, base);
    for (const auto& [key, member] : thing.object()) add_search_actions(hints, member, base);
}

bool is_query_field(const HtmlNode& input, const HtmlNode& form) {
    static const Regex usual_name(R"((?i)^(?:q|s|k|ft|query|text|term|keywords?|ntt|palabra)$)");
    static const Regex search_word("(?i)search|busca|busque");
    const std::string type = to_ascii_lower(input.attribute("type"));
    if (type == "search") return true;
    // A missing type means text, as in a browser. Other types, such as email or checkbox, cannot
    // take the words.
    if (!type.empty() && type != "text") return false;
    const std::string_view name = input.attribute("name");
    // A telling name must match as a whole, but a search word may be anywhere, even in the form's
    // action: a text field "w" in a form that leads to "/buscar" qualifies.
    return usual_name.matches(name) ||
           search_word.matches(join_non_empty({name, input.attribute("placeholder"), input.hints,
                                               form.attribute("action"), form.attribute("role")},
                                              " "));
}

// Finding a branch or an order is a search too.
bool searches_something_else(const HtmlNode& form) {
    static const Regex other("(?i)sucursal|store-?(?:finder|locator)|pedido|order|factura|blog");
    return other.matches(form.attribute("action"));
}

std::optional<Url> search_form_address(const HtmlNode& form, const Url& base) {
    const std::string method = to_ascii_lower(trim(form.attribute("method")));
    // A form without a method uses GET. One that posts cannot be expressed as an address.
    if ((!method.empty() && method != "get") || searches_something_else(form)) return std::nullopt;
    std::vector<std::string> fields;
    bool has_query = false;
    for (const HtmlNode& input : form.subtree()) {
        // Browsers do not send a field that has no name.
        if (input.tag != "input" || input.attribute("name").empty()) continue;
        const std::string name = form_encode(input.attribute("name"));
        if (to_ascii_lower(input.attribute("type")) == "hidden") {
            // A token is good for one visit, and the address is kept.
            static const Regex token("(?i)token|csrf|nonce|form_key|sid$");
            if (token.matches(name)) continue;
            // Hidden fields are kept because they may narrow the search: "type=product" beside a
            // field "q" gives "type=product&q={q}".
            fields.push_back(name + "=" + form_encode(input.attribute("value")));
        } else if (!has_query && is_query_field(input, form)) {
            fields.push_back(name + "=" + std::string(QUERY_MARK));
            has_query = true;
        }
    }
    std::optional<Url> url = resolve_url(base, trim(form.attribute("action")));
    if (!has_query || !url) return std::nullopt;
    // Submitting a GET form replaces the query of its action, so the fields do the same here.
    url->query = join(fields, "&");
    url->fragment.clear();
    return url;
}

// Going by where the page is, or else by where most of its links lead.
std::string shop_folder(const HtmlDocument& document, const Url& base) {
    // "/mx/es/palas" gives "/mx/es", "/es-mx/palas" gives "/es-mx", and "/palas/nox" gives
    // nothing.
    static const Regex up_to_language(R"(^((?:/[\w-]+){0,2}?/(?:es|en)(?:[-_]\w\w)?)(?:/|$))");
    // The whole path is taken as the folder, so "/tienda/" gives "/tienda". A dot suggests a file
    // such as "/index.php", and then the links decide.
    if (base.path != "/" && !contains(base.path, ".")) {
        return std::string(without_final_slashes(base.path));
    }
    std::map<std::string, int> links_under;
    int links = 0;
    for (const HtmlNode& node : document.nodes()) {
        const auto url = node.tag == "a" ? resolve_url(base, node.attribute("href")) : std::nullopt;
        if (!url || url->host != base.host || url->path == "/") continue;
        // Links without a language folder count as well, so that a few translated pages do not
        // make a folder.
        ++links;
        if (const auto folder = up_to_language.find(url->path))
            ++links_under[std::string((*folder)[1])];
    }
    for (const auto& [folder, count] : links_under) {
        // More than half is required: of 10 links, 6 are enough and 5 are not. At most one folder
        // can pass, so the order of the map does not matter.
        if (count * 2 > links) return folder;
    }
    return "";
}

bool holds_any(std::string_view html, std::initializer_list<std::string_view> signs) {
    return std::ranges::any_of(signs, [&](std::string_view sign) { return contains(html, sign); });
}

}  // namespace

SearchHints read_search_hints(std::string_view html, std::string_view page_url) {
    SearchHints hints{
        .vtex = holds_any(html, {"vtexassets.com", "vteximg.com", "vtex.render-", "io.vtex.com"}),
        .shopify =
            holds_any(html, {"cdn.shopify.com", "/cdn/shop/", "Shopify.theme", "myshopify.com"}),
    };
    // Without this return, base_address would fall back to its unknown host, and resolve_url,
    // unlike follow, does not filter that out of the addresses.
    if (!parse_url(page_url)) return hints;
    const HtmlDocument document(html);
    const Url base = base_address(document, page_url);
    for (const Json& block : parse_json_ld(document)) add_search_actions(hints, block, base);
    for (const HtmlNode& node : document.nodes()) {
        if (node.tag == "form") add_address(hints, search_form_address(node, base));
    }
    hints.folder = shop_folder(document, base);
    return hints;
}

}  // namespace quilora
