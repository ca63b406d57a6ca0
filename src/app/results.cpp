/*
 * Turns the offers found into the rows on screen: it rates each name against the search, filters
 * and sorts the rows, and matches stores with nearby shops. Ratings are kept in
 * `App::offer_ratings` and brought up to date by `current_ratings`, which the row, relevance and
 * shop cost functions go through. What the user can switch at will, such as filters and set-aside
 * names, is applied on top at each call and never stored in a rating. Rows and matches hold
 * pointers into `App`, so they last only until the offers or the nearby shops change.
 */
#include "app/results.h"

#include <algorithm>
#include <compare>
#include <functional>
#include <limits>

#include "ai/query_interpretation.h"
#include "app/budget_actions.h"
#include "app/supplier_actions.h"
#include "base/lists.h"
#include "base/numbers.h"
#include "base/text.h"
#include "model/matching.h"
#include "model/pricing.h"
#include "shops/suppliers.h"

namespace quilora {

// Reading thousands of names takes longer than a frame, so the outcome is kept, each part beside a
// copy of everything it was worked out from.
struct OfferRatings {
    struct Rating {
        Offer offer;
        std::string folded_name;
        float score = 0;
        Pack pack;
        bool side_product = false;
        bool wholesale = false;
        bool promotion = false;
    };

    // A change in either of these two discards all the ratings; a changed offer only renews its
    // own.
    std::string query;
    std::optional<Interpretacion> reading;
    // In step with `App::offers`.
    std::vector<Rating> ratings;
};

namespace {

using Rating = OfferRatings::Rating;

constexpr float SET_ASIDE_RELEVANCE = 0.3f;
// Lets through a score that rounding left a hair under the minimum.
constexpr float RELEVANCE_TOLERANCE = 1e-6f;
constexpr std::string_view STORE_STOP_WORDS[] = {
    "en",    "de",     "la",     "el",      "the",     "api",     "club",
    "linea", "mexico", "tienda", "oficial", "ejemplo", "sucursal"};

float score_name(const App& app, std::string_view name) {
    return app.interpretation
               ? score_offer_for_interpretation(*app.interpretation, app.searched_query, name)
               : name_similarity(app.searched_query, name);
}

// Caps the score of a name in `hidden_names` at 0.3 unless set-aside offers are being shown; a
// lower score stays as it is. The set is looked up by folded name, so the caller must fold it
// first.
float after_review(const App& app, float score, const std::string& folded_name) {
    const bool set_aside = !app.show_set_aside && app.hidden_names.contains(folded_name);
    return set_aside ? std::min(score, SET_ASIDE_RELEVANCE) : score;
}

Rating rate_offer(const App& app, const Offer& offer) {
    return {.offer = offer,
            .folded_name = fold_accents_lower(offer.name),
            .score = score_name(app, offer.name),
            .pack = classify_pack(offer),
            .side_product = only_mentions_product(app.searched_query, offer.name),
            .wholesale = is_wholesale(offer, ResultFilters::mayoreo_min_piezas),
            .promotion = is_promotion(offer)};
}

// Brings the kept ratings in step with `app.offers`. A new query or interpretation starts from
// nothing; otherwise only offers that are new or differ from their copy are rated. Growing from 3
// offers to 5 rates the last two and merely compares the first three. This updates the cache even
// through a const `App`, and the returned reference is good until the cache is next replaced.
const std::vector<Rating>& current_ratings(const App& app) {
    std::shared_ptr<OfferRatings>& kept = app.offer_ratings;
    if (!kept || kept->query != app.searched_query || kept->reading != app.interpretation) {
        kept = std::make_shared<OfferRatings>(OfferRatings{app.searched_query, app.interpretation});
    }
    std::vector<Rating>& ratings = kept->ratings;
    const std::size_t known = ratings.size();
    ratings.resize(app.offers.size());
    for (std::size_t i = 0; i < ratings.size(); ++i) {
        // An added rating starts with a default offer that could equal the real one, so the index
        // is tested too.
        if (i >= known || ratings[i].offer != app.offers[i]) {
            ratings[i] = rate_offer(app, app.offers[i]);
        }
    }
    return ratings;
}

// Asked while filtering and not kept in the rating, because it depends on the suppliers, whose
// changes the kept ratings don't notice.
bool is_from_wholesaler(const App& app, const Offer& offer) {
    const Proveedor* supplier =
        is_supplier_offer(offer) ? find_supplier(app, offer.store) : nullptr;
    return supplier && proveedor_sells_as(*supplier, "mayoreo");
}

bool offer_passes_filters(const App& app, const Rating& rating, std::optional<double> ceiling,
                          std::span<const std::string_view> required_words) {
    const ResultFilters& filters = app.filters;
    const Offer& offer = rating.offer;
    const bool is_kit = rating.pack.kind == PackKind::Kit;
    if (filters.tiendas_ocultas.contains(offer.store)) return false;
    if (filters.certificadas && !offer.certified) return false;
    if (filters.mayoreo && !rating.wholesale && !is_from_wholesaler(app, offer)) return false;
    // Refuses kits when only loose pieces are wanted, and the reverse; any other setting lets both
    // through.
    if (app.piece_filter == (is_kit ? PieceFilter::Loose : PieceFilter::Kits)) return false;
    if (filters.promociones && !rating.promotion) return false;
    if (filters.con_existencia && is_sold_out(offer)) return false;
    // The ceiling is held against the offer's own price, not against the cost of the wanted
    // pieces.
    if (ceiling && *ceiling < offer.price) return false;
    return std::ranges::all_of(
        required_words, [&](std::string_view word) { return contains(rating.folded_name, word); });
}

std::vector<ResultRow> filter_visible_offers(const App& app) {
    const std::optional<double> ceiling = parse_typed_amount(app.filters.precio_max);
    const std::string required = fold_accents_lower(app.filters.que_diga);
    // The words are views into `required`, which must therefore stay alive as long as they do.
    const std::vector<std::string_view> required_words = split_words(required);
    const std::vector<Rating>& ratings = current_ratings(app);

    std::vector<ResultRow> rows;
    for (std::size_t i = 0; i < ratings.size(); ++i) {
        const Rating& rating = ratings[i];
        const float relevance = after_review(app, rating.score, rating.folded_name);
        if (relevance >= ResultFilters::relevancia_minima - RELEVANCE_TOLERANCE &&
            offer_passes_filters(app, rating, ceiling, required_words)) {
            rows.push_back({&app.offers[i], relevance, rating.pack, rating.side_product});
        }
    }
    return rows;
}

// Every order compares a group first and an amount within it; each key is worked out once.
template <class Group, class Amount>
void order_rows(std::vector<ResultRow>& rows, Group group_of, Amount amount_of) {
    struct Keyed {
        std::invoke_result_t<Group, ResultRow> group;
        double amount;
        ResultRow row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(rows.size());
    for (const ResultRow& row : rows) {
        keyed.push_back({group_of(row), std::invoke(amount_of, *row.offer), row});
    }
    // Rows equal in both keys keep their earlier order. `std::strong_order` ranks even a NaN
    // amount, which a plain `<` would leave inconsistent for the sort.
    std::ranges::stable_sort(keyed, [](const Keyed& a, const Keyed& b) {
        return a.group != b.group ? a.group < b.group : std::strong_order(a.amount, b.amount) < 0;
    });
    std::ranges::transform(keyed, rows.begin(), &Keyed::row);
}

// The first three orders go by relevance tier before money, so an exact match at 90 comes ahead of
// a close one at 50. The orders by store and by distance group by those instead and leave
// relevance out.
void order_result_rows(const App& app, std::vector<ResultRow>& rows) {
    const auto tier = [](const ResultRow& row) {
        return row.relevance >= EXACT_MATCH ? 0 : row.relevance >= CLOSE_MATCH ? 1 : 2;
    };
    const auto store = [](const ResultRow& row) { return std::string_view(row.offer->store); };
    const auto cost = [wanted = parse_piece_count(app)](const Offer& offer) {
        return cost_for_quantity(offer, wanted);
    };
    switch (app.sort_order) {
        case SortOrder::Cheapest:
            return order_rows(rows, tier, cost);
        case SortOrder::PerPiece:
            return order_rows(rows, tier, piece_price);
        case SortOrder::Price:
            return order_rows(rows, tier, &Offer::price);
        case SortOrder::Store:
            return order_rows(rows, store, &Offer::price);
        case SortOrder::Nearest:
            const NearbyMatches matches = match_nearby_shops(app);
            const auto distance = [&](const ResultRow& row) {
                const auto match = matches.find(row.offer->store);
                // Stores without a nearby shop share the same infinity, so they come last and are
                // ordered by cost among themselves.
                return match == matches.end() ? std::numeric_limits<double>::infinity()
                                              : match->second->distancia_km;
            };
            return order_rows(rows, distance, cost);
    }
}

bool is_significant_store_word(std::string_view word) {
    return word.size() > 1 && !holds(STORE_STOP_WORDS, word);
}

// Gives the words that tell a store apart: "Tienda Norte (Centro)" yields "norte" and "centro".
// Folding comes first because the stop words are in lower case without accents. A single letter
// left over by an apostrophe is dropped. The result can be empty.
std::vector<std::string> store_name_words(std::string_view store) {
    std::string name = fold_accents_lower(store);
    for (const std::string_view mark : {"(", ")", "'", ".", "·"}) {
        name = replace_all(name, mark, " ");
    }
    std::vector<std::string> words;
    for (const std::string_view word : split_words(name)) {
        if (is_significant_store_word(word)) words.emplace_back(word);
    }
    return words;
}

}  // namespace

// Scores the name afresh, so the offer needn't be in `app.offers`. It ends in the same
// `after_review` as the kept ratings, so both give the same figure.
float result_relevance(const App& app, const Offer& offer) {
    return after_review(app, score_name(app, offer.name), fold_accents_lower(offer.name));
}

std::vector<float> result_relevances(const App& app) {
    std::vector<float> relevances;
    for (const Rating& rating : current_ratings(app)) {
        relevances.push_back(after_review(app, rating.score, rating.folded_name));
    }
    return relevances;
}

std::vector<ResultRow> collect_rated_rows(const App& app) {
    std::vector<ResultRow> rows = filter_visible_offers(app);
    order_result_rows(app, rows);
    return rows;
}

std::vector<const Offer*> collect_result_rows(const App& app) {
    std::vector<const Offer*> offers;
    for (const ResultRow& row : collect_rated_rows(app)) offers.push_back(row.offer);
    return offers;
}

NearbyMatches match_nearby_shops(const App& app) {
    std::set<std::string_view> stores;
    for (const StoreStatus& row : app.store_status) stores.insert(row.name);
    for (const BudgetLine& line : app.presupuesto) stores.insert(line.store);
    std::vector<std::string> shop_names;
    for (const NearbyShop& shop : app.nearby_shops) {
        shop_names.push_back(fold_accents_lower(shop.nombre));
    }

    NearbyMatches matches;
    for (const std::string_view store : stores) {
        const std::vector<std::string> words = store_name_words(store);
        // With no words to look for, the test below would hold for the first shop whatever its
        // name.
        if (words.empty()) continue;
        // Takes the first shop whose folded name contains all the words, which is the nearest one
        // only while `app.nearby_shops` runs from near to far.
        const auto shop = std::ranges::find_if(shop_names, [&](std::string_view name) {
            return std::ranges::all_of(words,
                                       [&](std::string_view word) { return contains(name, word); });
        });
        if (shop != shop_names.end()) {
            matches.emplace(store, &app.nearby_shops[shop - shop_names.begin()]);
        }
    }
    return matches;
}

ShopCosts cost_by_nearby_shop(const App& app, std::span<const Offer* const> rows) {
    const std::uint32_t wanted = parse_piece_count(app);
    const NearbyMatches matches = match_nearby_shops(app);
    const std::vector<Rating>& ratings = current_ratings(app);
    const auto is_side_product = [&](const Offer* offer) {
        // An offer's position in `app.offers` is also its index in the ratings, so the rows must
        // point into that very vector.
        return ratings[offer - app.offers.data()].side_product;
    };
    std::vector<const Offer*> products(rows.begin(), rows.end());
    // Side products are priced only when there is nothing else.
    if (!std::ranges::all_of(rows, is_side_product)) std::erase_if(products, is_side_product);

    ShopCosts costs;
    for (const auto& [store, shop] : matches) {
        const Offer* offer = cheapest_offer_of_store(products, store, wanted);
        if (!offer) continue;
        const double cost = cost_for_quantity(*offer, wanted);
        // Several stores can match the same shop, and the lowest cost stays: 120 followed by 95
        // leaves 95.
        double& lowest = costs.try_emplace(shop->nombre, cost).first->second;
        lowest = std::min(lowest, cost);
    }
    for (const BudgetLine& line : app.presupuesto) {
        // Goes under the line's own store name, and doesn't replace a cost already there.
        if (line.canal == Canal::EnPersona) costs.try_emplace(line.store, line_subtotal(line));
    }
    return costs;
}

}  // namespace quilora
