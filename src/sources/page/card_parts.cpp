/*
 * Picks a product card's name, picture address and stock out of its HTML, going by tags, class
 * hints and visible text. Each candidate for a name passes through keep_longer, which asks
 * may_be_name first, so prices and button texts drop out whatever their source. read_card_name
 * tries its sources in a fixed order and turns to the next only while it has no name, except that
 * it tries to lengthen brands and cut names. is_picture also steers that search, because it tells
 * pictured links from plain ones.
 */
#include "sources/page/card_parts.h"

#include <algorithm>
#include <vector>

#include "base/numbers.h"
#include "base/regex.h"
#include "base/text.h"
#include "sources/page/product_address.h"
#include "sources/page/shown_amounts.h"

namespace quilora {
namespace {

// Both text limits count UTF-8 bytes, so an accented letter uses up two.
constexpr std::size_t MAX_NAME_BYTES = 400;
constexpr std::size_t MAX_LABEL_BYTES = 60;
constexpr std::uint32_t MAX_ICON_PIXELS = 40;

// On equal length the earlier text stays, and an empty one never replaces anything.
void keep_longer(std::string& kept, std::string text) {
    if (text.size() > kept.size() && may_be_name(text)) kept = std::move(text);
}

// longest_name skips the whole subtree of such an element, unless it is the root it was asked
// about.
bool is_decoration(const HtmlNode& element) {
    return element.tag == "button" ||
           element.hints_at({"badge", "badges", "flag", "flags", "ribbon", "sticker", "rating",
                             "reviews", "stars", "tooltip"});
}

// One stretch of text, with nothing in it laid out apart and no price.
bool is_phrase(const HtmlNode& element) {
    // The span leaves out the element itself, so a block can be a phrase. A br is let through to
    // keep a title broken over two lines in one piece.
    return std::ranges::none_of(element.subtree().subspan(1), [](const HtmlNode& node) {
        return node.is_text() ? is_price_mark(node) : node.is_block() && node.tag != "br";
    });
}

// The longest name among the innermost titles that pass the test.
template <class Test>
std::string longest_title(const HtmlNode& card, Test test) {
    std::string longest;
    // Returning true makes the walk go into the node's children, false passes over them.
    walk_visible(card, [&](const HtmlNode& node) {
        if (!is_title(node) || !test(node)) return true;
        // A title that holds blocks or a price as well as another title only wraps the real one,
        // so the walk goes on inside it. A title that is one phrase is read whole, even with a
        // titled span in it.
        const bool is_wrapper =
            !is_phrase(node) && std::ranges::any_of(node.subtree().subspan(1), is_title);
        if (!is_wrapper) keep_longer(longest, longest_name(node));
        return is_wrapper;
    });
    return longest;
}

// A picture's description that the card also shows as text.
std::string shown_picture_name(const HtmlNode& card) {
    const std::string shown = visible_text(card);
    std::string name;
    for (const HtmlNode& node : card.subtree()) {
        if (!is_picture(node)) continue;
        std::string description = collapse_whitespace(node.attribute("alt"));
        // At least three words are asked for, because a one-word description found in the card's
        // text could be just the brand.
        if (split_words(description).size() > 2 && contains(shown, description)) {
            keep_longer(name, std::move(description));
        }
    }
    return name;
}

// Link titles compete by length. Picture descriptions and then aria-labels are read only while
// there is no name, so there the first acceptable one wins.
std::string name_in_attributes(const HtmlNode& card, std::span<const HtmlNode* const> links) {
    std::string name;
    for (const HtmlNode* link : links)
        keep_longer(name, collapse_whitespace(link->attribute("title")));
    for (const HtmlNode& node : card.subtree()) {
        if (name.empty() && is_picture(node)) {
            keep_longer(name, collapse_whitespace(node.attribute("alt")));
        }
    }
    for (const HtmlNode* link : links) {
        if (name.empty()) keep_longer(name, collapse_whitespace(link->attribute("aria-label")));
    }
    return name;
}

std::string_view background_of(const HtmlNode& element) {
    // A colour may come before the address, but the match stays within one declaration:
    // "background: #fff url('a.jpg')" gives a.jpg. A style without a url( skips the pattern.
    static const Regex background(R"(background(?:-image)?\s*:[^;]*url\(\s*["']?([^"')]+))");
    const std::string_view style = element.attribute("style");
    const auto match = contains(style, "url(") ? background.find(style) : std::nullopt;
    return match ? (*match)[1] : std::string_view();
}

// Expects lower case without accents. The pattern is tied to both ends, so the label must say this
// and nothing else: "producto agotado" counts, a sentence that mentions "agotado" does not.
bool says_sold_out(std::string_view folded) {
    static const Regex sold_out(
        R"(^\W*(?:(?:producto|articulo|temporalmente) )?(?:agotad[oa]|no disponible|fuera de stock)"
        R"(|sin (?:existencias?|stock|inventario)|out of stock|sold out))"
        R"((?: temporalmente| por el momento| en linea)?\W*$)");
    return sold_out.matches(folded);
}

// The number must start with 1 to 9, so "12 disponibles" is in stock while "0 disponibles" says
// nothing. "no disponible" fails because the match starts at the label's first word.
bool says_in_stock(std::string_view folded) {
    static const Regex in_stock(
        R"(^\W*(?:(?:con|en|hay) (?:existencias?|stock)|disponible|in stock|[1-9]\d* disponibles?))"
        R"(\W*$)");
    return in_stock.matches(folded);
}

}  // namespace

bool may_be_name(std::string_view text) {
    static const Regex word(R"(\pL{3}|\pL\d|\d\pL)");
    static const Regex stock_phrase(
        R"(^\W*(?:(?:ver|agregar|anadir|comprar|comparar|seleccionar|elegir|leer|conoce|vendido por)"
        R"(|ir a|iniciar? sesion|vista (?:rapida|previa)|quick ?view|add to|view|envios? gratis)"
        R"(|precio|desde|hasta|antes|ahora|ahorr[ao]s?|mas (?:de|vendido|informacion|detalles))"
        R"(|menos de|a partir|calificacion|valorado|llega|sku|mxn)\b)"
        R"(|(?:nuevo|new|ofertas?|sale|rebaja|promocion|patrocinado|agotado|detalles|disponible)"
        R"(|exclusivo en linea|imagen|image|producto|favoritos?|para|de|en|off)\W*$)"
        R"(|\d+ ?(?:% ?(?:off|de desc|desc|dto)|meses|msi|opiniones|resenas|reviews|(?:otros |mas )?colores)))"
        R"(|^.{0,20}meses sin intereses|\{\{|^\W*\$|^\W*[\d.,]+ ?(?:\$|mxn))"
        // A filter counts what it would show.
        R"(|\d resultados?\W*$)");
    // The size test comes first and spares the patterns long texts. A name needs three letters in
    // a row or a letter beside a digit, so "A5" passes and "500" does not. Some words rule a text
    // out only when they are all of it: "Nuevo" is refused, "Nuevo teclado" is kept.
    return text.size() <= MAX_NAME_BYTES && word.matches(text) &&
           !stock_phrase.matches(fold_accents_lower(text));
}

bool is_title(const HtmlNode& element) {
    if (!element.is_heading() && !element.hints_at({"name", "title", "nombre", "titulo"})) {
        return false;
    }
    // "lh-title" is a line height.
    if (element.hints_at({"lh title"})) return element.hints_at({"product title", "product name"});
    // This overrules headings too: an h3 hinted as a seller or a price is no title.
    return !element.hints_at({"vendor", "seller", "manufacturer", "marca", "category", "price"});
}

// Goes down until it meets a phrase, then reads that whole. A text node has nothing under it and
// so is always a phrase, which lets the words beside a nested price block be judged on their own.
std::string longest_name(const HtmlNode& root) {
    std::string longest;
    walk_visible(root, [&](const HtmlNode& node) {
        if (&node != &root && is_decoration(node)) return false;
        if (!is_phrase(node)) return true;
        keep_longer(longest, visible_text(node));
        return false;
    });
    return longest;
}

// Titles inside a product link, or around one, come first, since other titles in the card may
// belong to something else.
std::string read_card_name(const HtmlNode& card, std::span<const HtmlNode* const> links) {
    std::string name = longest_title(card, [&](const HtmlNode& title) {
        return std::ranges::any_of(
            links, [&](const HtmlNode* link) { return link->holds(title) || title.holds(*link); });
    });
    const auto name_from_links = [&](bool pictured) {
        for (const HtmlNode* link : links) {
            if (std::ranges::any_of(link->subtree(), is_picture) == pictured) {
                keep_longer(name, longest_name(*link));
            }
        }
    };
    // A title of one word, in a link that says more, is the brand.
    for (const HtmlNode* link : links) {
        if (!name.empty() && !contains(name, " ") && contains(visible_text(*link), name)) {
            keep_longer(name, longest_name(*link));
        }
    }
    // From here each source runs only if those before it gave nothing, so moving a line changes
    // which text wins. Pictured links come last.
    if (name.empty()) name_from_links(false);
    if (name.empty()) name = shown_picture_name(card);
    if (name.empty()) name = longest_title(card, [](const HtmlNode&) { return true; });
    if (name.empty()) name_from_links(true);

    // The attributes have the whole name where the text is cut short or is only the brand.
    std::string whole = name_in_attributes(card, links);
    const bool is_cut = name.ends_with("...") || name.ends_with("…");
    const bool is_brand = !contains(name, " ") && contains(to_lower(whole), to_lower(name));
    // The attribute text must still be longer: "Silla plegable de ma..." gives way to "Silla
    // plegable de madera", but a cut name stays if the attributes have nothing longer.
    if (is_cut || is_brand) keep_longer(name, std::move(whole));
    // Loose text is accepted only in a card with a picture. Without one the name stays empty.
    if (name.empty() && std::ranges::any_of(card.subtree(), is_picture)) return longest_name(card);
    return name;
}

bool is_picture(const HtmlNode& element) {
    // Other elements count by their background alone. The width, svg and icon tests below are for
    // img only.
    if (element.tag != "img") return !background_of(element).empty();
    const std::uint32_t width = parse_u32(element.attribute("width")).value_or(0);
    const std::string_view source = element.attribute("src");
    return (width <= 1 || width > MAX_ICON_PIXELS) &&
           (!source.ends_with(".svg") || element.has_attribute("data-src")) &&
           !element.hints_at({"icon", "logo", "badge", "flag", "swatch"});
}

std::optional<std::string> picture_address(const HtmlNode& picture, const Url& base) {
    static const Regex placeholder(
        R"((?i)/(?:blank|spacer|pixel|loading|loader|lazy|placeholder|transparent)[\w-]*\.\w+$)");
    // The order matters: lazy attributes go before src, which may hold only a placeholder until a
    // script runs. A link that is empty, a placeholder or unresolvable passes the turn to the next
    // attribute.
    for (const std::string_view name : {"data-src", "data-original", "data-lazy-src", "data-lazy",
                                        "data-echo", "src", "data-srcset", "srcset"}) {
        std::string_view link = trim(picture.attribute(name));
        // Keeps the first candidate of a set: "a.jpg 320w, b.jpg 640w" gives a.jpg. A link without
        // a space is kept whole.
        if (name.ends_with("srcset")) link = link.substr(0, link.find(' '));
        if (link.empty() || placeholder.matches(link)) continue;
        if (auto address = resolve_picture(base, replace_all(link, "{width}", "360"))) {
            return address;
        }
    }
    return resolve_picture(base, background_of(picture));
}

// Gives true or false only on clear evidence, and nothing when the card is silent or contradicts
// itself.
std::optional<bool> read_card_stock(const HtmlNode& card) {
    static const Regex buy(R"(^(?:agregar|anadir|comprar|add to cart)(?: al carrito| ahora)?$)");
    bool sold_out = card.hints_at({"outofstock", "out of stock", "sold out"});
    bool in_stock = false;
    bool can_buy = false;
    const auto is_disabled = [](const HtmlNode& node) {
        return node.has_attribute("disabled") || node.hints_at({"disabled"});
    };
    walk_visible(card, [&](const HtmlNode& node) {
        const std::string_view text = trim(node.text);
        // Longer texts are descriptions rather than labels. Each text is judged alone, so a label
        // split over several nodes is not joined.
        if (text.empty() || text.size() > MAX_LABEL_BYTES) return true;
        const std::string label = fold_accents_lower(collapse_whitespace(text));
        sold_out = sold_out || says_sold_out(label);
        in_stock = in_stock || says_in_stock(label);
        // A buy button that is disabled, itself or through an element around it within the card,
        // is no sign of stock.
        can_buy = can_buy || (buy.matches(label) && !closest(node, is_disabled, &card));
        return true;
    });
    // A card that says both keeps one of them hidden by a style sheet.
    if (sold_out) return in_stock || can_buy ? std::nullopt : std::optional(false);
    // A working buy button alone does not prove stock. It only casts doubt on a sold-out label.
    return in_stock ? std::optional(true) : std::nullopt;
}

}  // namespace quilora
