#include "app/budget_actions.h"

#include "app/saving.h"
#include "base/lists.h"
#include "base/numbers.h"
#include "base/text.h"

namespace quilora {

std::uint32_t parse_piece_count(const App& app) {
    return std::max(parse_typed_count(app.cantidad).value_or(1), 1u);
}

void add_offer_to_budget(App& app, const Offer& offer, std::optional<std::uint32_t> wanted) {
    BudgetLine line = budget_line_from_offer(offer, wanted.value_or(parse_piece_count(app)));
    const std::string store = fold_accents_lower(offer.store);
    const NearbyShop* shop = find_first(app.nearby_shops, [&](const NearbyShop& nearby) {
        return fold_accents_lower(nearby.nombre) == store;
    });
    if (shop) line.phone = shop->telefono;
    app.presupuesto.push_back(std::move(line));
    save_session(app);
}

}  // namespace quilora
