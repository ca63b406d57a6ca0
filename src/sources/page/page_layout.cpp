/*
 * Sorts a page's product cards into results and suggestions, and finds the text in which a page
 * says that a search found nothing. Cards in frames and templates go first, then strays, so that
 * neither sways the later counts. The rest are judged by the notice, by the titles before them and
 * by the boxes around them; cards in side boxes wait until the others are counted. The frame test
 * also serves the search for the notice, which can be called by itself.
 */
#include "sources/page/page_layout.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string>

#include "base/lists.h"
#include "base/regex.h"
#include "base/text.h"
#include "sources/page/card_parts.h"

namespace quilora {
namespace {

// So many cards alike make a list.
constexpr std::size_t MIN_LIST_CARDS = 3;
// Measured on the raw text, before its whitespace is collapsed.
constexpr std::size_t MAX_NOTICE_BYTES = 300;

// The tag, the whole id or the whole class must equal a frame name, so class "header" counts here
// but "product header" does not. The looser hints skip page-wide elements, where one such word
// would put the entire page in a frame.
bool is_frame(const HtmlNode& element) {
    constexpr std::string_view FRAME_NAMES[] = {"header", "nav", "footer"};
    return holds(FRAME_NAMES, element.tag) || holds(FRAME_NAMES, element.attribute("id")) ||
           holds(FRAME_NAMES, element.attribute("class")) ||
           (!element.is_page_wide() &&
            element.hints_at({"minicart", "mini cart", "cart drawer", "cart dropdown", "megamenu",
                              "mega menu", "autocomplete", "predictive search"}));
}

bool is_suggestion_box(const HtmlNode& element) {
    return !element.is_page_wide() &&
           element.hints_at({"recommended", "recommendation", "recommendations", "recomendados",
                             "related", "relacionados", "upsell", "upsells", "crosssell",
                             "cross sell", "cross sells", "recently", "sugeridos"});
}

// Stores put their suggestions in these, but some put their results there too.
bool is_side_box(const HtmlNode& element) {
    // These classes describe the layout of a wrapper that may hold the results too, yet they
    // contain the word "sidebar" that is looked for below.
    if (element.hints_at({"has sidebar", "with sidebar", "no sidebar"})) return false;
    return element.tag == "aside" ||
           (!element.is_page_wide() &&
            element.hints_at({"carousel", "carrusel", "slider", "swiper", "slick", "owl", "splide",
                              "sidebar", "column left", "column right", "banner", "hero"}));
}

// The pattern is written without accents or capitals because the text is folded first: "Más
// vendidos" is matched as "mas vendidos".
bool announces_suggestions(const HtmlNode& title) {
    static const Regex announcement(
        R"(recomend|relacionad|sugerid|sugerencias|(?:puede|podria)n? (?:interesar|gustar))"
        R"(|te interes|mas (?:vendid|buscad|popular)|destacados|vistos? recient|tambien (?:vieron)"
        R"(|compraron)|productos (?:populares|similares)|may also like|best ?sellers|related prod)");
    return title.descendant_count < 10 &&
           announcement.matches(fold_accents_lower(visible_text(title)));
}

// The cards that follow a title such as "Te puede interesar", within its section.
NodeSet announced_suggestions(const HtmlDocument& document, const NodeSet& cards) {
    NodeSet announced;
    const HtmlNode* section = nullptr;
    const HtmlNode* card = nullptr;
    for (const HtmlNode& node : document.nodes()) {
        // Nodes inside the current card are passed over, so a product's own title neither opens
        // nor ends a section.
        if (node.is_text() || (card && card->holds(node))) continue;
        const auto inside = cards.within(node);
        if (!inside.empty() && inside.front() == &node) {
            card = &node;
            if (section && section->holds(node)) announced.add(node);
        } else if (inside.empty() && is_title(node) && !closest(node, is_frame)) {
            // An h1 never opens a section, whatever it says; it ends one, as does an h2 that
            // announces nothing. Lesser titles leave the open section as it is.
            if (node.tag != "h1" && announces_suggestions(node)) {
                // Over a single card it is that card's badge.
                const HtmlNode* around = cards.enclosing(node);
                if (around && cards.within(*around).size() > 1) section = around;
            } else if (node.is_any({"h1", "h2"})) {
                section = nullptr;
            }
        }
    }
    return announced;
}

std::size_t depth_of(const HtmlNode& node) {
    return node.parent ? depth_of(*node.parent) + 1 : 0;
}

// Beside a list, a card built like no other is a banner or a notice that names an amount.
void drop_strays(std::vector<Card>& cards) {
    // Depth and class are counted on the card's link, not on its root.
    std::map<std::size_t, std::size_t> at_depth;
    std::map<std::string_view, std::size_t> with_class;
    std::size_t largest = 0;
    std::size_t pictured = 0;
    for (const Card& card : cards) {
        largest = std::max(largest, ++at_depth[depth_of(*card.link)]);
        if (!card.link->hints.empty()) ++with_class[card.link->hints];
        pictured += card.pictured;
    }
    // With no three links at one depth there is no list to compare with, and all cards stay.
    if (largest < MIN_LIST_CARDS) return;
    const bool most_pictured = pictured * 2 > cards.size();
    std::erase_if(cards, [&](const Card& card) {
        // A link without hints was not counted by class, so its class count is 0 and depth alone
        // decides.
        const std::size_t kin =
            std::max(at_depth[depth_of(*card.link)], with_class[card.link->hints]);
        // Where most cards have a picture, one without needs three of its kind, itself included.
        // Among six pictured cards at one depth, a pair of another depth and class stays if
        // pictured and goes if not.
        return kin < (most_pictured && !card.pictured ? MIN_LIST_CARDS : 2);
    });
}

// Markup that a script has yet to show or hide.
bool is_conditional(const HtmlNode& element) {
    // Goes by the attribute's name alone, whatever its condition says.
    return std::ranges::any_of(element.attributes, [](const HtmlAttribute& attribute) {
        constexpr std::string_view DIRECTIVES[] = {"v-if",  "v-else",  "v-else-if", "v-show",
                                                   "ng-if", "ng-show", "x-show"};
        return holds(DIRECTIVES, attribute.name);
    });
}

// "No se encontraron resultados" matches, but "no hay productos en tu carrito" speaks of the cart
// and does not. The 0 in "10 resultados para" is refused for the digit before it.
bool says_no_results(const HtmlNode& text) {
    static const Regex notice(
        R"(\b(?:(?<!¿|si )no (?!hay mas|encontraste|encuentras)(?:se )?(?:(?:ha|han|hemos|pudimos|podemos|pudo|pudieron) )?)"
        R"((?:encontr|encuentr|hall|arroj|devol|devuel|produ[jc]|obtuv|gener|dio|hay|hubo|existe)"
        R"(|tenemos)\w* (?:\w+ ){0,2}(?:resultados?|coincidencias?|productos?|articulos?)"
        R"(|publicaciones|nada|lo que busca)\b(?! (?:en|a) (?:tu|su|el|la) (?:carr|cesta|bolsa|lista))"
        R"(| para comparar| agregad| seleccionad)|sin resultados|ningun (?:resultado|producto (?:que )?coincid))"
        R"(|(?<![\d.,])0 (?:resultados?|results) (?:para|for|encontrad|found)|(?:encontramos|encontraron) 0 )"
        R"(|no (?:results|products|matches)(?: were)? (?:found|for|match)|returned no results)"
        R"(|there (?:is|are) no products? that match))");
    return text.text.size() <= MAX_NOTICE_BYTES &&
           notice.matches(fold_accents_lower(collapse_whitespace(text.text)));
}

}  // namespace

SortedCards sort_cards(const HtmlDocument& document, std::vector<Card> cards) {
    const auto is_template = [](const HtmlNode& node) { return node.tag == "template"; };
    std::erase_if(cards, [&](const Card& card) {
        return closest(*card.root, is_frame) || closest(*card.root, is_template);
    });
    drop_strays(cards);

    NodeSet roots;
    for (const Card& card : cards) roots.add(*card.root);
    const NodeSet announced = announced_suggestions(document, roots);
    const HtmlNode* notice = find_no_results_notice(document);
    const auto is_heading = [](const HtmlNode& node) { return node.is_any({"h1", "h2"}); };
    // A notice in small print may be one that a style sheet hides.
    const bool found_nothing = notice && closest(*notice, is_heading);

    SortedCards sorted;
    std::vector<Sighting> at_side;
    for (Card& card : cards) {
        const HtmlNode& root = *card.root;
        // Comparing addresses tells whether the card comes after the notice, which holds only
        // while the nodes lie in one array in document order.
        if ((found_nothing && notice < &root) || announced.any_within(root) ||
            closest(root, is_suggestion_box)) {
            sorted.suggestions.push_back(std::move(card.sighting));
        } else {
            // The search starts at the parent, so a card whose own class says "slider" is not
            // thereby in a box.
            const bool in_box = root.parent && closest(*root.parent, is_side_box);
            (in_box ? at_side : sorted.results).push_back(std::move(card.sighting));
        }
    }
    const std::size_t elsewhere = sorted.results.size();
    // Any notice, even in small print, keeps boxed cards out of the results. Otherwise they must
    // outnumber the rest: with 2 cards elsewhere 3 are enough, but with 5 elsewhere it takes 21.
    const bool results_at_side =
        !notice && at_side.size() > (elsewhere < MIN_LIST_CARDS ? elsewhere : 4 * elsewhere);
    // Boxed cards go in after the others, so page order is not kept between the two groups.
    std::ranges::move(at_side,
                      std::back_inserter(results_at_side ? sorted.results : sorted.suggestions));
    return sorted;
}

const HtmlNode* find_no_results_notice(const HtmlDocument& document) {
    const HtmlNode* notice = nullptr;
    // The first match in page order wins. Returning false keeps the walk out of a node's children.
    walk_visible(document.root(), [&](const HtmlNode& node) {
        if (notice) return false;
        if (node.is_text()) {
            // The shortest wordings that match, such as "no hay nada", are longer than 8 bytes, so
            // this only spares short texts the regex.
            if (node.text.size() > 8 && says_no_results(node)) notice = &node;
            return false;
        }
        // A header inside the content may well hold the notice.
        const auto is_main = [](const HtmlNode& ancestor) { return ancestor.tag == "main"; };
        // An empty cart or filter has a notice of its own. The size limit keeps a large wrapper
        // with such a word in its class from hiding the page's content.
        const bool is_widget = !node.is_page_wide() && node.descendant_count < 200 &&
                               node.hints_at({"modal", "dropdown", "drawer", "cart", "facet"});
        return !is_widget && !is_conditional(node) && (!is_frame(node) || closest(node, is_main));
    });
    return notice;
}

}  // namespace quilora
