/*
 * Draws the advice that goes with the search results: four summary cards, a hint about a kit worth
 * buying, and a row of quantities with their cost. The figures come ready from ResultsSummary,
 * find_kit_hint and suggest_quantities, while the code here words them and picks sizes and
 * colours. The three public functions read the wanted count through parse_piece_count, so they
 * speak of the same number of pieces. A click on the kit link or on a quantity card copies that
 * offer into app.detail_offer and leaves the count alone.
 */
#include "screens/search/advice_cards.h"

#include "app/budget_actions.h"
#include "app/widgets.h"
#include "base/text.h"
#include "model/money.h"
#include "model/pricing.h"
#include "shops/distance.h"

namespace quilora {
namespace {

constexpr std::string_view NO_VALUE = "—";
// A change is a fraction, so this is a fall of half a percent. A smaller one would round to "-0%"
// in the label, and a rise is left out altogether.
constexpr double MIN_SHOWN_FALL = -0.005;

void show_cheapest_card(Ui& ui, const ResultsSummary& summary, std::uint32_t wanted) {
    const std::string title = fmt::format("Mejor para {} pzas", wanted);
    if (!summary.cheapest) return show_stat_card(ui, title, NO_VALUE, "", true);
    const Offer& offer = *summary.cheapest->offer;
    // The cost was worked out when the summary was made, so wanted must be the count used then, or
    // the packs named below would not belong to the amount above.
    show_stat_card(ui, title, format_currency(summary.cheapest_cost),
                   fmt::format("{} · {} paq. de {}", offer.store,
                               packs_needed(wanted, offer.pieces), offer.pieces),
                   true);
}

void show_piece_price_card(Ui& ui, const ResultRow* lowest) {
    constexpr std::string_view TITLE = "Menor precio por pieza";
    if (!lowest) return show_stat_card(ui, TITLE, NO_VALUE, "");
    const Offer& offer = *lowest->offer;
    show_stat_card(ui, TITLE, format_money(piece_price(offer)),
                   fmt::format("{} pzas · {}", offer.pieces, offer.store));
}

void show_nearest_shop_card(Ui& ui, std::span<const NearbyShop> shops) {
    constexpr std::string_view TITLE = "Tienda más cerca";
    if (shops.empty()) return show_stat_card(ui, TITLE, NO_VALUE, "Prende tu ubicación");
    // The first shop is taken as the nearest, so the list must arrive sorted by distance, closest
    // first.
    const NearbyShop& shop = shops.front();
    show_stat_card(ui, TITLE, distance_label(shop.distancia_km),
                   join_non_empty({shop.nombre, shop.direccion}, " · "));
}

void show_quantity_option(Ui& ui, App& app, const QuantityOption& option, bool own) {
    Box frame = choice_card_frame(own, 8);
    if (!own) frame.fill = palette().page_fill;
    frame.radius = 10;
    frame.gap = 2;
    const std::string cost = format_currency(option.cost);
    // The text may not be cut, so a longer amount gets smaller type instead: up to 9 characters
    // 16, from 10 to 12 characters 13.5, and 13 or more 11.5.
    const float cost_size = cost.size() < 10 ? 16 : cost.size() < 13 ? 13.5f : 11.5f;
    std::string per_piece = format_money(option.piece_price) + " c/u";
    // A change of -0.12 adds " · -12%"; the minus sign comes from the number itself.
    if (option.change <= MIN_SHOWN_FALL)
        per_piece += fmt::format(" · {:.0f}%", option.change * 100);

    const Response card = ui.column(frame, [&] {
        ui.label(fmt::format("{} pzas{}", format_integer(option.quantity), own ? " (lo tuyo)" : ""),
                 muted_text(11));
        ui.label(cost, {.size = cost_size, .overflow = Overflow::Extend});
        ui.label(per_piece, {.size = 10.5f, .color = palette().accent});
    });
    if (card.tooltip("Ver esa opción (no cambia tus piezas)").clicked) {
        // The offer is copied, so the detail card does not depend on the options, which are
        // rebuilt on each draw.
        app.detail_offer = *option.offer;
    }
}

void show_saving_line(Ui& ui, const QuantityOption& option) {
    // Without an extra cost that suggest_quantities found worthwhile there is no line, and no
    // blank space for it either.
    if (!option.worthwhile_extra) return;
    ui.space(4);
    ui.column(notice_frame({8, 5}), [&] {
        ui.label(fmt::format("Por {} más te llevas {} pzas ({}).",
                             format_currency(*option.worthwhile_extra),
                             format_integer(option.quantity), option.offer->store),
                 {.size = 12, .color = palette().warning});
    });
}

}  // namespace

void show_results_summary(Ui& ui, const App& app, const ResultsSummary& summary) {
    ui.columns({.count = 4, .gap = {10, 10}}, [&] {
        show_cheapest_card(ui, summary, parse_piece_count(app));
        show_piece_price_card(ui, summary.lowest_per_piece);
        show_nearest_shop_card(ui, app.nearby_shops);
        // The fraction becomes a whole percentage: 0.25 reads "25% menos".
        show_stat_card(ui, "Ahorro vs. más caro", format_currency(summary.saving),
                       fmt::format("{:.0f}% menos", summary.saving_fraction * 100));
    });
}

void show_kit_hint(Ui& ui, App& app, std::span<const ResultRow> rows) {
    const std::uint32_t wanted = parse_piece_count(app);
    const std::optional<KitHint> hint = find_kit_hint(rows, wanted);
    if (!hint) return;
    const Offer& kit = *hint->kit;
    ui.row([&] {
        show_badge_label(ui, "Conviene el kit", palette().on_accent, palette().warning);
        // The sentence sets the price of the whole kit against the cost of the wanted count in
        // loose pieces, so the two piece counts in it may differ.
        ui.label(fmt::format("{} en {} trae {} piezas por {}; {} sueltas te costarían {}. Ojo: las "
                             "piezas del kit son surtidas.",
                             truncate_text(kit.name, 50), kit.store, kit.pieces,
                             format_currency(kit.price), wanted, format_currency(hint->loose_cost)),
                 {.size = 12});
        const Text link{.size = 12,
                        .color = palette().info,
                        .underlined = true,
                        .overflow = Overflow::Extend,
                        .clickable = true};
        if (ui.label("ver kit", link).clicked) app.detail_offer = kit;
    });
}

void show_quantity_section(Ui& ui, App& app, std::span<const ResultRow> rows) {
    const std::vector<QuantityOption> options = suggest_quantities(rows, parse_piece_count(app));
    if (options.empty()) return;
    ui.column(show_card_frame(14), [&] {
        ui.row([&] {
            show_muted_label(ui, "¿Y si llevas más piezas?");
            ui.spacer();
            ui.label("mayoreo", {.size = 10.5f, .color = palette().accent});
        });
        ui.columns({.count = options.size(), .gap = {6, 6}}, [&] {
            for (const QuantityOption& option : options) {
                // The first option stands for the user's own quantity and is marked as such.
                // Comparing addresses works because the loop takes each option by reference, not
                // by copy.
                show_quantity_option(ui, app, option, &option == &options.front());
            }
        });
        // Only the option right after the user's own is considered for the saving line.
        show_saving_line(ui, options[1]);
        ui.label("Cuántas piezas quieres se cambia arriba, en PIEZAS.", muted_text(10.5f));
    });
}

}  // namespace quilora
