#include "sources/page/cards.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "base/lists.h"
#include "base/regex.h"
#include "base/text.h"
#include "sources/page/card_parts.h"
#include "sources/page/shown_price.h"

// A card is found from its core: the lowest element that holds both a price and a link with a name
// or a picture. It then grows as far as it must to take in the rest of its product, never as far as
// another core.
namespace quilora {
namespace {

constexpr std::size_t MAX_CARD_NODES = 1500;
constexpr std::size_t MAX_CARD_LINKS = 40;
constexpr std::size_t MAX_CARD_DESTINATIONS = 12;
constexpr int MAX_GROWTH = 8;
// The weight of a link that is beyond doubt the product's.
constexpr int SURE_WEIGHT = 3;

struct Link {
    ProductAddress address;
    std::string name;
    bool pictured = false;
    bool titled = false;
};

// The links of a card that lead to one address.
struct Destination {
    const ProductAddress* address = nullptr;
    std::vector<const HtmlNode*> links;
    int weight = 0;
};

bool leads_aside(const HtmlNode& link) {
    const auto is_marked = [](const HtmlNode& node) {
        return node.hints_at({"brand", "marca", "vendor", "seller", "manufacturer", "category",
                              "categories", "cats", "review", "reviews", "rating", "swatch"});
    };
    return is_marked(link) ||
           (link.parent->descendant_count <= link.descendant_count + 4 && is_marked(*link.parent));
}

bool may_show_price(const HtmlNode& text) {
    const HtmlNode& parent = *text.parent;
    if (parent.is_any({"script", "option"}) || !is_price_mark(text)) return false;
    const bool in_title = is_title(parent) || (parent.tag == "a" && is_title(*parent.parent));
    return !in_title || !may_be_name(trim(text.text));
}

// Its tile looks like a card, with the price that its products start from.
bool is_category(const ProductAddress& address) {
    static const Regex category(R"(/(?:[\w-]*categor[\w-]+|collections|departamentos?)/[^/]+$)");
    return category.matches(address.place);
}

class CardFinder {
public:
    CardFinder(const HtmlDocument& document, const Url& base)
        : base_(base), page_(resolve_product_address(base, base.text())) {
        for (const HtmlNode& node : document.nodes()) {
            if (node.is_text()) {
                if (may_show_price(node)) prices_.add(node);
                continue;
            }
            if (node.tag == "a") anchors_.add(node);
            if (node.tag == "h1") page_headings_.add(node);
            if (is_picture(node)) pictures_.add(node);
            if (is_title(node)) titles_.add(node);
        }
    }

    std::vector<Card> read() {
        find_cores();
        std::vector<Card> cards;
        for (const HtmlNode* core : cores_.all()) {
            if (std::optional<Card> card = read_card(*core)) cards.push_back(std::move(*card));
        }
        return cards;
    }

private:
    bool is_card_sized(const HtmlNode& element) const {
        return element.descendant_count <= MAX_CARD_NODES &&
               anchors_.within(element).size() <= MAX_CARD_LINKS;
    }

    // A filter, an order or another page of the same listing.
    bool refines_search(const ProductAddress& address) const {
        if (!page_ || page_->parameters.empty() || address.place != page_->place) return false;
        return std::ranges::includes(address.parameters, page_->parameters);
    }

    // Null for an anchor that cannot lead to a product.
    const Link* link_of(const HtmlNode& anchor) {
        const auto [entry, is_new] = links_.try_emplace(&anchor);
        if (is_new) entry->second = read_link(anchor);
        return entry->second ? &*entry->second : nullptr;
    }

    std::optional<Link> read_link(const HtmlNode& anchor) const {
        std::optional<ProductAddress> address =
            resolve_product_address(base_, anchor.attribute("href"));
        if (!address || !may_be_product(*address) || refines_search(*address)) return std::nullopt;
        Link link{std::move(*address), longest_name(anchor), pictures_.any_within(anchor)};
        // An empty link laid over the whole card has its name only for screen readers.
        if (anchor.descendant_count == 0 && may_be_name(anchor.attribute("aria-label"))) {
            link.name = collapse_whitespace(anchor.attribute("aria-label"));
        }
        link.titled =
            !link.name.empty() && (titles_.any_within(anchor) || is_title(*anchor.parent));
        return link;
    }

    void find_cores() {
        // With each, whether a picture or a title is among its links.
        std::map<const HtmlNode*, bool> found;
        for (const HtmlNode* anchor : anchors_.all()) {
            const HtmlNode* core = prices_.enclosing(*anchor);
            const Link* link = core && is_card_sized(*core) ? link_of(*anchor) : nullptr;
            if (link && (link->pictured || !link->name.empty() || titles_.any_within(*core))) {
                found[core] |= link->pictured || link->titled;
            }
        }
        const HtmlNode* last = nullptr;
        for (auto core = found.begin(); core != found.end(); ++core) {
            const HtmlNode& element = *core->first;
            if (last && last->holds(element)) continue;
            // The innermost core counts, but a card's plain links beside amounts are not cards.
            bool gives_way = false;
            bool holds_plain = false;
            for (auto inner = std::next(core); inner != found.end() && element.holds(*inner->first);
                 ++inner) {
                gives_way = gives_way || inner->second || pictures_.any_within(*inner->first);
                holds_plain = true;
            }
            if (gives_way || (holds_plain && !is_surely_one_product(element))) continue;
            cores_.add(element);
            last = &element;
        }
    }

    bool is_surely_one_product(const HtmlNode& element) {
        const std::optional<Destination> product = main_destination(element);
        return product && product->weight > SURE_WEIGHT && !element.is_page_wide();
    }

    int weigh(const Destination& destination, const HtmlNode& root) {
        const auto any_link = [&](auto test) {
            return std::ranges::any_of(destination.links,
                                       [&](const HtmlNode* link) { return test(*link_of(*link)); });
        };
        const auto names_a_picture = [&](const Link& link) {
            return std::ranges::any_of(pictures_.within(root), [&](const HtmlNode* picture) {
                return !link.name.empty() && trim(picture->attribute("alt")) == link.name;
            });
        };
        const auto is_aside = [](const HtmlNode* link) { return leads_aside(*link); };
        return 3 * any_link([](const Link& link) { return link.titled; }) +
               2 * any_link([](const Link& link) { return link.pictured; }) +
               2 * any_link(names_a_picture) +
               any_link([](const Link& link) { return !link.name.empty(); }) +
               any_link([](const Link& link) { return split_words(link.name).size() > 2; }) -
               3 * std::ranges::all_of(destination.links, is_aside);
    }

    // A product's link stands out from those of its brand or its seller. Among plain links a little
    // will do, but not if there are amounts enough for each.
    bool are_rivals(const Destination& first, const Destination& second, const HtmlNode& root) {
        if (first.weight == second.weight) return true;
        const Link& other = *link_of(*second.links.front());
        if (other.titled && other.pictured) return true;
        return first.weight < SURE_WEIGHT && second.weight > 0 && prices_.within(root).size() > 1;
    }

    // Nothing when the element holds more than one product.
    std::optional<Destination> main_destination(const HtmlNode& root) {
        std::vector<Destination> destinations;
        for (const HtmlNode* anchor : anchors_.within(root)) {
            const Link* link = link_of(*anchor);
            if (!link) continue;
            Destination* known = find_first(destinations, [&](const Destination& destination) {
                return same_product(*destination.address, link->address);
            });
            if (!known) known = &destinations.emplace_back(Destination{&link->address});
            known->links.push_back(anchor);
        }
        // Swatches, brands and reviews lead aside however many of them a card has, and so do links
        // that show neither a name nor a picture, such as dots of colour.
        const auto leads_somewhere = [&](const Destination& destination) {
            return std::ranges::any_of(destination.links, [&](const HtmlNode* anchor) {
                const Link& link = *link_of(*anchor);
                return !leads_aside(*anchor) && (link.pictured || !link.name.empty());
            });
        };
        const auto products = std::ranges::count_if(destinations, leads_somewhere);
        if (destinations.empty() || products > static_cast<std::ptrdiff_t>(MAX_CARD_DESTINATIONS))
            return std::nullopt;
        for (Destination& destination : destinations) destination.weight = weigh(destination, root);
        std::ranges::stable_sort(destinations, std::greater(), &Destination::weight);
        if (destinations.size() > 1 && are_rivals(destinations[0], destinations[1], root)) {
            return std::nullopt;
        }
        return std::move(destinations.front());
    }

    // The one h1 of a page names the page, or the product that the whole page is about.
    bool holds_page_heading(const HtmlNode& element) const {
        if (page_headings_.all().size() != 1) return false;
        const HtmlNode& heading = *page_headings_.all().front();
        const auto is_anchor = [](const HtmlNode& node) { return node.tag == "a"; };
        return element.holds(heading) && !anchors_.any_within(heading) &&
               !closest(heading, is_anchor);
    }

    bool may_grow_to(const HtmlNode* element) const {
        return element && !element->is_page_wide() && is_card_sized(*element) &&
               cores_.within(*element).size() == 1 && !holds_page_heading(*element);
    }

    std::optional<Card> read_card(const HtmlNode& core) {
        if (holds_page_heading(core)) return std::nullopt;
        const HtmlNode* root = &core;
        std::optional<Destination> product = main_destination(core);
        for (int step = 0; step < MAX_GROWTH && may_grow_to(root->parent); ++step) {
            const bool sure = product && product->weight >= SURE_WEIGHT;
            if (sure && is_complete(*root, *product)) break;
            std::optional<Destination> wider = main_destination(*root->parent);
            if (!wider) break;
            // A sure link further out shows that the inner one was a seller's or a brand's.
            const bool same = product && same_product(*product->address, *wider->address);
            if (!same && (sure || wider->weight < SURE_WEIGHT)) break;
            if (same && !sure && wider->weight == product->weight && is_complete(*root, *product)) {
                break;
            }
            root = root->parent;
            product = std::move(wider);
        }
        if (!product || product->weight < 0) return std::nullopt;

        Sighting sighting{*product->address, read_card_name(*root, product->links)};
        sighting.quote = read_price(*root, *product, sighting.name);
        sighting.quote.in_stock = read_card_stock(list_item_around(*root));
        for (const HtmlNode* link : product->links) {
            if (!sighting.image) sighting.image = first_picture(*link);
        }
        if (!sighting.image) sighting.image = first_picture(*root);
        if (sighting.quote.guessed && is_category(sighting.address)) return std::nullopt;
        // Without either it is a notice that names an amount.
        if (sighting.quote.price <= 0 && !sighting.image) return std::nullopt;
        return Card{root, product->links.front(), pictures_.any_within(*root), std::move(sighting)};
    }

    // It has its price, and its picture too unless looking further would bring in other amounts.
    bool is_complete(const HtmlNode& root, const Destination& product) {
        const bool more_amounts = prices_.within(*root.parent).size() > prices_.within(root).size();
        if (!more_amounts && !pictures_.any_within(root)) return false;
        const Quote quote = read_price(root, product, "");
        return quote.price > 0 && (!quote.guessed || !more_amounts);
    }

    // The whole of the card's place in its list, where labels and buttons are.
    const HtmlNode& list_item_around(const HtmlNode& root) const {
        const HtmlNode* item = &root;
        for (int step = 0; step < MAX_GROWTH && item->parent; ++step, item = item->parent) {
            if (item->tag == "li" || cores_.within(*item->parent).size() > 1) return *item;
            if (anchors_.within(*item->parent).size() > anchors_.within(root).size() + 4) break;
        }
        return root;
    }

    // Another link with a price in it is another seller's offer, unless no other price is shown.
    Quote read_price(const HtmlNode& root, const Destination& product, std::string_view name) {
        const auto read_skipping = [&](auto is_foreign) {
            return read_shown_price(root, [&](const HtmlNode& node) {
                if (node.is_text()) return is_the_name(node, name);
                const Link* link = node.tag == "a" ? link_of(node) : nullptr;
                return link && is_foreign(link->address);
            });
        };
        const ProductAddress& own = *product.address;
        const Quote quote =
            read_skipping([&](const ProductAddress& other) { return other.url != own.url; });
        if (quote.price > 0) return quote;
        return read_skipping(
            [&](const ProductAddress& other) { return !same_product(other, own); });
    }

    // No amount in a name is the price ("Tarjeta de regalo $500"), and no word of it a label.
    static bool is_the_name(const HtmlNode& text, std::string_view name) {
        return !name.empty() && collapse_whitespace(text.text) == name;
    }

    // One that is described is likelier the product than a sticker laid over it.
    std::optional<std::string> first_picture(const HtmlNode& element) const {
        std::optional<std::string> first;
        for (const HtmlNode* picture : pictures_.within(element)) {
            std::optional<std::string> address = picture_address(*picture, base_);
            if (address && split_words(picture->attribute("alt")).size() > 2) return address;
            if (!first) first = std::move(address);
        }
        return first;
    }

    const Url& base_;
    std::optional<ProductAddress> page_;
    NodeSet prices_;
    NodeSet anchors_;
    NodeSet page_headings_;
    NodeSet pictures_;
    NodeSet titles_;
    NodeSet cores_;
    std::unordered_map<const HtmlNode*, std::optional<Link>> links_;
};

// A label that every card carries is one that a style sheet shows or hides.
void doubt_unanimous_sold_out(std::vector<Card>& cards) {
    const auto is_sold_out = [](const Card& card) { return card.sighting.quote.in_stock == false; };
    if (cards.size() < 3 || !std::ranges::all_of(cards, is_sold_out)) return;
    for (Card& card : cards) card.sighting.quote.in_stock.reset();
}

}  // namespace

std::vector<Card> read_cards(const HtmlDocument& document, const Url& base) {
    std::vector<Card> cards = CardFinder(document, base).read();
    // A card that runs to the end of a page that was cut off may have lost its price.
    const auto reaches_the_end = [&](const Card& card) {
        return card.root + card.root->descendant_count + 1 ==
               std::to_address(document.nodes().end());
    };
    if (document.is_cut_off() && !cards.empty() && reaches_the_end(cards.back())) cards.pop_back();
    doubt_unanimous_sold_out(cards);
    return cards;
}

}  // namespace quilora
