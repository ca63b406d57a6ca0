#include "sources/page/cards.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "base/lists.h"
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
constexpr int MAX_GROWTH = 6;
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

class CardFinder {
public:
    CardFinder(const HtmlDocument& document, const Url& base) : base_(base) {
        for (const HtmlNode& node : document.nodes()) {
            if (node.is_text()) {
                if (!node.parent->is_any({"script", "style", "option"}) && is_price_mark(node)) {
                    prices_.add(node);
                }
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

    // Null for an anchor that cannot lead to a product.
    const Link* link_of(const HtmlNode& anchor) {
        const auto [entry, is_new] = links_.try_emplace(&anchor);
        if (is_new) entry->second = read_link(anchor);
        return entry->second ? &*entry->second : nullptr;
    }

    std::optional<Link> read_link(const HtmlNode& anchor) const {
        std::optional<ProductAddress> address =
            resolve_product_address(base_, anchor.attribute("href"));
        if (!address || !may_be_product(*address)) return std::nullopt;
        Link link{std::move(*address), longest_name(anchor), pictures_.any_within(anchor)};
        link.titled =
            !link.name.empty() && (titles_.any_within(anchor) || is_title(*anchor.parent));
        return link;
    }

    void find_cores() {
        std::set<const HtmlNode*> found;
        for (const HtmlNode* anchor : anchors_.all()) {
            const HtmlNode* core = prices_.enclosing(*anchor);
            if (!core || found.contains(core) || !is_card_sized(*core)) continue;
            const Link* link = link_of(*anchor);
            if (link && (link->pictured || !link->name.empty() || titles_.any_within(*core))) {
                found.insert(core);
            }
        }
        for (auto core = found.begin(); core != found.end(); ++core) {
            const auto next = std::next(core);
            if (next == found.end() || !(*core)->holds(**next)) cores_.add(**core);
        }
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

    // Nothing when two have an equal claim: the element then holds more than one product.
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
        if (destinations.empty() || destinations.size() > MAX_CARD_DESTINATIONS)
            return std::nullopt;
        for (Destination& destination : destinations) destination.weight = weigh(destination, root);
        std::ranges::stable_sort(destinations, std::greater(), &Destination::weight);
        if (destinations.size() > 1) {
            const Destination& rival = destinations[1];
            const bool elsewhere = rival.address->place != destinations[0].address->place ||
                                   link_of(*rival.links[0])->name != "";
            if (elsewhere && rival.weight == destinations[0].weight) return std::nullopt;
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
        return element && !element->is_any({"html", "body", "main"}) && is_card_sized(*element) &&
               cores_.within(*element).size() == 1 && !holds_page_heading(*element);
    }

    std::optional<Card> read_card(const HtmlNode& core) {
        if (holds_page_heading(core)) return std::nullopt;
        const HtmlNode* root = &core;
        std::optional<Destination> product = main_destination(core);
        const HtmlNode* wider = core.parent;
        for (int step = 0; step < MAX_GROWTH && may_grow_to(wider); ++step, wider = wider->parent) {
            if (product && product->weight >= SURE_WEIGHT && pictures_.any_within(*root)) break;
            std::optional<Destination> other = main_destination(*wider);
            if (!other) break;
            const bool same = product && same_product(*product->address, *other->address);
            // A heavier link further out shows that the inner one was a seller's or a brand's,
            // unless it comes with a price of its own.
            const bool adds_price = prices_.within(*wider).size() > prices_.within(*root).size();
            if (!same && (other->weight < SURE_WEIGHT || adds_price ||
                          (product && product->weight >= SURE_WEIGHT))) {
                break;
            }
            if (same && adds_price &&
                anchors_.within(*wider).size() >
                    anchors_.within(*root).size() + other->links.size()) {
                break;
            }
            root = wider;
            product = std::move(other);
        }
        if (!product || product->weight < 0) return std::nullopt;
        return Card{root, product->links.front(), pictures_.any_within(*root),
                    read_product(*root, *product)};
    }

    Sighting read_product(const HtmlNode& root, const Destination& product) {
        Sighting sighting{*product.address, read_card_name(root, product.links)};
        // Another link with a price in it is another seller's offer, unless no other price is
        // shown.
        for (const bool strict : {true, false}) {
            sighting.quote = read_shown_price(root, [&](const HtmlNode& node) {
                if (node.is_text()) return is_the_name(node, sighting.name);
                const Link* link = node.tag == "a" ? link_of(node) : nullptr;
                return link && (strict ? link->address.url != product.address->url
                                       : !same_product(link->address, *product.address));
            });
            if (sighting.quote.price > 0) break;
        }
        sighting.quote.in_stock = read_card_stock(root);
        for (const HtmlNode* link : product.links) {
            if (!sighting.image) sighting.image = first_picture(*link);
        }
        if (!sighting.image) sighting.image = first_picture(root);
        return sighting;
    }

    // No amount in a name is the price ("Tarjeta de regalo $500"), and no word of it a label.
    static bool is_the_name(const HtmlNode& text, std::string_view name) {
        return !name.empty() && collapse_blanks(text.text) == name;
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
    doubt_unanimous_sold_out(cards);
    return cards;
}

}  // namespace quilora
