/*
 * Draws the figures that sum up a budget: a bar of how much of the cap is spent, and two cards
 * with the totals by store and overall. It works only on the lines and amounts it is given and
 * changes none of them.
 */
#include "screens/budget/budget_totals.h"

#include "app/widgets.h"
#include "model/money.h"
#include "model/store_totals.h"

namespace quilora {
namespace {

void show_store_totals(Ui& ui, std::span<const StoreTotal> totals) {
    show_card(ui, [&] {
        show_muted_label(ui, "Por tienda");
        ui.grid({.columns = 2, .gap = {24, 6}}, [&] {
            for (const StoreTotal& entry : totals) {
                ui.label(fmt::format("{}  ({})", entry.store, entry.lines));
                ui.label(format_currency(entry.total), money_text());
            }
        });
    });
}

// `stores` is passed in because the caller has already grouped the lines; counting here would
// group them again.
void show_budget_grand_total(Ui& ui, std::span<const BudgetLine> lines, std::size_t stores) {
    show_card(ui, [&] {
        show_muted_label(ui, "Total del presupuesto");
        ui.label(
            format_currency(budget_total(lines)),
            {.size = 34, .color = palette().warning, .strong = true, .overflow = Overflow::Extend});
        ui.label(fmt::format("{} artículos · {} piezas · {} tiendas", lines.size(),
                             budget_pieces(lines), stores),
                 secondary_text(12.5f));
    });
}

}  // namespace

void show_budget_cap_bar(Ui& ui, double total, double cap) {
    const double left = left_of_cap(total, cap);
    // Nothing left is still within the cap: the warning color starts below zero.
    const Color color = left >= 0 ? palette().accent : palette().danger;
    // The share of the bar to fill, kept from 0 to 1 so that it cannot outgrow its frame: 750 of
    // 1000 gives 0.75, or 240 of the 320 wide. The division is reached only with a total above
    // zero and below the cap, so a cap of zero never divides.
    const auto share = static_cast<float>(total <= 0 ? 0 : total >= cap ? 1 : total / cap);
    ui.row([&] {
        ui.canvas({.size = {320, 8}}, [&](const Painter& painter) {
            const Rect bar = painter.area;
            painter.fill(bar, palette().field_fill, 4);
            if (share > 0)
                painter.fill(Rect::at(bar.min, {bar.width() * share, bar.height()}), color, 4);
        });
        // Past the cap `left` is negative, and its sign is turned for the text: -200 reads as 200
        // over.
        ui.label(left >= 0 ? fmt::format("Llevas {} de {} · te quedan {}", format_currency(total),
                                         format_currency(cap), format_currency(left))
                           : fmt::format("Te pasas del tope por {}", format_currency(-left)),
                 {.size = 12.5f, .color = color});
    });
}

void show_budget_totals(Ui& ui, std::span<const BudgetLine> lines) {
    // Grouped once for both cards, so the number of stores in the second matches the rows of the
    // first.
    const std::vector<StoreTotal> totals = collect_store_totals(lines);
    ui.columns({.count = 2}, [&] {
        show_store_totals(ui, totals);
        show_budget_grand_total(ui, lines, totals.size());
    });
}

}  // namespace quilora
