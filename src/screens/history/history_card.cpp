/*
 * Draws the card of one product from the price history: photo, price range, chart and list of days
 * in a scrolling part, with the buttons below it. The entry supplies all the prices shown, and
 * `today` is passed down so that days can be named relative to it. For the budget button the
 * history item is first turned into an Offer, the form that add_offer_to_budget takes. The percent
 * label at the end is public because the rows of the history list use it too.
 */
#include "screens/history/history_card.h"

#include <algorithm>
#include <cmath>

#include "app/budget_actions.h"
#include "app/links.h"
#include "app/offer_widgets.h"
#include "app/photo_widgets.h"
#include "app/status.h"
#include "app/widgets.h"
#include "model/money.h"
#include "model/packs.h"
#include "screens/history/price_chart.h"

namespace quilora {
namespace {

// While the example shows, its history is the only one.
Offer offer_from_history(const App& app, const HistoryItem& item) {
    const auto& [address, entry] = item;
    // An entry holds no offer data beyond title, image and source, so the price and the day come
    // from its last point and the pack size is worked out from the title. An empty image becomes
    // nullopt.
    return {.name = entry.title,
            .price = last_point(entry).price,
            .pieces = pieces_per_pack(entry.title),
            .url = address,
            .image = entry.image.empty() ? std::nullopt : std::optional(entry.image),
            .store = entry.source,
            .certified = true,
            .fetched = last_point(entry).day,
            .example = app.demo_mode};
}

void show_price_range(Ui& ui, const Entry& entry, std::string_view today) {
    const Point& last = last_point(entry);
    // std::ranges::minmax must not be given an empty range, so an entry without points gets
    // default points instead. The results are copies, compared by price alone.
    const auto [lowest, highest] = entry.points.empty()
                                       ? std::ranges::minmax_result<Point>{}
                                       : std::ranges::minmax(entry.points, {}, &Point::price);
    ui.columns({.count = 3}, [&] {
        show_stat_card(ui, "Hoy", format_currency(last.price), relative_day_label(last.day, today),
                       true);
        show_stat_card(ui, "Más bajo", format_currency(lowest.price), "en 30 días");
        show_stat_card(ui, "Más alto", format_currency(highest.price), "en 30 días");
    });
}

void show_history_days(Ui& ui, std::span<const Point> points, std::string_view today) {
    ui.grid({.columns = 3, .gap = {24, 3}, .striped = true}, [&] {
        // Zero means that there is no day before yet, so the first row shows no change; the test
        // also keeps the division from a zero price.
        double before = 0;
        for (const Point& point : points) {
            ui.label(relative_day_label(point.day, today), secondary_text(12));
            ui.label(format_currency(point.price), money_text());
            if (before > 0 && prices_differ(point.price, before)) {
                // The change is a fraction of the day listed before: from 100 to 112.5 it is
                // 0.125.
                show_change_percent(ui, (point.price - before) / before, 12);
            } else {
                // The empty label fills the third column. Without it the next day would start
                // there and shift the grid.
                ui.label("", {.size = 12});
            }
            before = point.price;
        }
    });
}

void show_entry(Ui& ui, App& app, const Entry& entry, std::string_view today) {
    // The photo takes 30% of the height at hand, within 100 and 200: 500 gives 150, while 200
    // gives 100.
    show_photo(ui, app, entry.image, {FILL, std::clamp(ui.available().y * 0.3f, 100.f, 200.f)});
    ui.label(entry.title, {.size = 15, .strong = true});
    ui.label(entry.source, secondary_text(12));
    show_price_range(ui, entry, today);
    show_muted_label(ui, "Cómo ha cambiado");
    if (entry.points.size() < 2) {
        ui.label("Solo hay un precio guardado. Vuelve otro día para comparar.", muted_text(12));
    } else {
        draw_price_chart(ui, entry.points, {FILL, 120}, today);
    }
    ui.column({.padding = {4, 2}}, [&] { show_history_days(ui, entry.points, today); });
}

void show_history_card_actions(Ui& ui, App& app, const HistoryItem& item) {
    ui.row([&] {
        if (secondary_button(ui, "Abrir en la tienda ↗").clicked) open_link(app, item.first);
        const Offer offer = offer_from_history(app, item);
        // The order of the conditions matters: the offer is added after a click, and the message
        // follows if the add returns true.
        if (primary_button(ui, "+ Agregar al presupuesto").clicked &&
            add_offer_to_budget(app, offer)) {
            show_added_status(app, offer.example, "Agregado al presupuesto");
        }
    });
}

}  // namespace

void show_history_card(Ui& ui, App& app, const HistoryItem& item, std::string_view today) {
    // The buttons stay in view below a month of days.
    show_card(ui, [&] {
        ui.scroll({.id = "history card", .height = FIT},
                  [&] { show_entry(ui, app, item.second, today); });
        show_history_card_actions(ui, app, item);
    });
}

void show_change_percent(Ui& ui, double change, float size) {
    // Takes a fraction, not a percentage. The plus sign is always written for a rise, and the
    // colour follows the unrounded value.
    ui.label(fmt::format("{:+.1f}%", change * 100),
             {.size = size, .color = change_color(change), .overflow = Overflow::Extend});
}

}  // namespace quilora
