/*
 * Picks the cheapest matching offer for each row of the current role, and gathers the promotions
 * of all the rows by discount. The selections are held per row in `App::role_cache`, and
 * `pick_best_role_offers` turns a finished quote into purchases. The quote points into the rows'
 * offers, so it must be used before they change.
 */
#include "app/role_quote.h"

#include <variant>

#include "app/kept_selection.h"
#include "app/roles.h"
#include "base/lists.h"
#include "model/pricing.h"

namespace quilora {

// A search text of the trades' table, and a quantity.
using WantedArticle = std::pair<std::string_view, std::uint32_t>;

struct RoleCache {
    struct Row {
        KeptSelection<WantedArticle> best;
        KeptSelection<std::monostate> promotions;
    };

    std::vector<Row> rows;
};

namespace {

std::vector<const Offer*> select_best(std::span<const Offer> offers, WantedArticle wanted) {
    const Offer* best = cheapest_matching_offer(offers, wanted.first, wanted.second);
    // None or one, as a list, because the kept selections work with lists.
    return best ? std::vector{best} : std::vector<const Offer*>();
}

std::vector<const Offer*> select_promotions(std::span<const Offer> offers, std::monostate) {
    std::vector<const Offer*> promotions;
    for (const Offer& offer : offers) {
        if (is_promotion(offer)) promotions.push_back(&offer);
    }
    return promotions;
}

}  // namespace

RoleQuote make_role_quote(App& app) {
    if (!app.role_cache) app.role_cache = std::make_shared<RoleCache>();
    app.role_cache->rows.resize(app.role_rows.size());

    // Read with the index of `role_rows`, so it needs an entry for each of those rows.
    const std::vector<RoleItem>& items = get_current_role(app).items;
    RoleQuote quote;
    for (std::size_t index = 0; index < app.role_rows.size(); ++index) {
        const RoleRow& row = app.role_rows[index];
        RoleCache::Row& kept = app.role_cache->rows[index];
        const std::vector<const Offer*> best =
            kept.best.get(row.offers, {items[index].busqueda, row.quantity}, select_best);
        // A null holds the place of a row without a match, so that `best` stays in step with the
        // rows.
        quote.best.push_back(best.empty() ? nullptr : best.front());
        append(quote.promotions, kept.promotions.get(row.offers, {}, select_promotions));
    }
    order_discount_desc(quote.promotions);
    return quote;
}

std::vector<Purchase> pick_best_role_offers(const App& app, const RoleQuote& quote) {
    std::vector<Purchase> purchases;
    for (std::size_t index = 0; index < app.role_rows.size(); ++index) {
        const RoleRow& row = app.role_rows[index];
        // Unmarked rows are quoted too, but not bought.
        if (row.marked && quote.best[index]) purchases.push_back({quote.best[index], row.quantity});
    }
    return purchases;
}

}  // namespace quilora
