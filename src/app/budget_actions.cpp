/*
 * Turns offers into lines of the budget, and typed text into the counts and limits they need. The
 * ways in here share `append_offer_line`, which refuses a line that the total cannot take but
 * neither saves nor reports. Its callers do both, so that a batch is saved once.
 */
#include "app/budget_actions.h"

#include "app/demo.h"
#include "app/saving.h"
#include "app/status.h"
#include "base/lists.h"
#include "base/numbers.h"
#include "base/text.h"

namespace quilora {

bool append_offer_line(App& app, const Offer& offer, std::uint32_t quantity) {
    BudgetLine line = budget_line_from_offer(offer, quantity);
    if (!can_join_total(app.presupuesto, line)) return false;
    // Shop and store are compared without case or accents, so "Ferretería" meets "ferreteria".
    // With no match the line keeps the phone it was made with.
    const std::string store = fold_accents_lower(offer.store);
    const NearbyShop* shop = find_first(app.nearby_shops, [&](const NearbyShop& nearby) {
        return fold_accents_lower(nearby.nombre) == store;
    });
    if (shop) line.phone = shop->telefono;
    app.presupuesto.push_back(std::move(line));
    return true;
}

std::uint32_t count_or_one(std::string_view text) {
    return std::max(parse_typed_count(text).value_or(1), 1u);
}

std::optional<double> parse_cap_text(std::string_view text) {
    const std::optional<double> cap = parse_typed_amount(text);
    // An empty optional compares as less than any number, so text that is no amount fails this
    // test just as 0 does.
    return cap > 0.0 ? cap : std::nullopt;
}

std::uint32_t parse_piece_count(const App& app) {
    return count_or_one(app.cantidad);
}

void step_piece_count(App& app, bool up) {
    const std::int64_t count = parse_piece_count(app);
    // The step depends on the count before it, so up and down are not always opposites: 9 goes up
    // to 10, but 10 goes down by 10, to 0, which is raised to 1. Likewise 100 goes up to 150, and
    // 1000 to 1100. The sum is made in 64 bits, where the largest 32-bit count can still grow
    // without wrapping.
    const std::int64_t step = count < 10 ? 1 : count < 100 ? 10 : count < 1000 ? 50 : 100;
    const std::int64_t stepped = std::max<std::int64_t>(up ? count + step : count - step, 1);
    app.cantidad = std::to_string(saturate_u32(static_cast<std::uint64_t>(stepped)));
    save_session(app);
}

bool add_offer_to_budget(App& app, const Offer& offer, std::optional<std::uint32_t> wanted) {
    if (!append_offer_line(app, offer, wanted.value_or(parse_piece_count(app)))) {
        show_status(app, fmt::format("No se agregó: {}", PRICE_TOO_LARGE));
        return false;
    }
    save_session(app);
    return true;
}

void add_purchases_to_budget(App& app, std::span<const Purchase> purchases) {
    std::size_t added = 0;
    bool example = false;
    for (const Purchase& purchase : purchases) {
        // Each `offer` must be set, though a `Purchase` starts with none. The result adds 1 for a
        // line that joined and 0 for a refused one, which does not stop the rest.
        added += append_offer_line(app, *purchase.offer, purchase.quantity);
        example |= purchase.offer->example;
    }
    save_session(app);
    show_added_status(app, example,
                      fmt::format("{} artículos agregados al presupuesto{}", added,
                                  describe_unjoined(added, purchases.size())));
}

void show_added_status(App& app, bool example, std::string text) {
    if (example || app.proyectos[app.proyecto_actual].example) {
        text += fmt::format(" · {}", EXAMPLE_NOTICE);
    }
    show_status(app, std::move(text));
}

std::string describe_unjoined(std::size_t joined, std::size_t asked) {
    // Also keeps the unsigned subtraction below from wrapping. With 3 joined of 5 asked, the text
    // speaks of 2.
    if (joined >= asked) return "";
    return fmt::format(" · {} no: {}", asked - joined, PRICE_TOO_LARGE);
}

}  // namespace quilora
