/*
 * Draws the column of order cards and, under them, the favourite products. It only reads `App`: a
 * click comes back as an index into `app.pedidos`, and the caller decides when to select it. Each
 * card gathers the name, total, summary and badges of one order, using the quoting functions for
 * the next date and the price change.
 */
#include "orders/screens/order_list.h"

#include "app/offer_widgets.h"
#include "app/order_actions.h"
#include "app/widgets.h"
#include "base/dates.h"
#include "model/money.h"
#include "orders/order_texts.h"
#include "orders/quoting.h"

namespace quilora {
namespace {

// The order of the cases matters: a paused order shows only that, even if it was quoted today. An
// active order with no next day gets no badge.
void show_state_badge(Ui& ui, const Pedido& order, std::string_view today) {
    if (!order.activo) {
        show_badge_label(ui, "en pausa", palette().text_muted, palette().field_fill);
    } else if (order.ultima == today && !order.cotizado.empty()) {
        show_badge_label(ui, "listo hoy", palette().on_accent, palette().accent);
    } else if (const std::optional<Day> day = next_quote_day(order, today)) {
        show_notice_badge(ui, fmt::format("se cotiza solo el {}", format_day_and_month(*day)));
    }
}

void show_order_schedule(Ui& ui, const Pedido& order, std::string_view today) {
    ui.wrap({.gap = 6}, [&] {
        show_state_badge(ui, order, today);
        // Missing articles are mentioned only beside a quote that has lines.
        if (!order.cotizado.empty() && !order.faltantes.empty()) {
            show_notice_badge(ui, describe_missing(order));
        }
        // Must come before the dereference below, which needs both totals to exist. It also hides
        // changes of a cent or less.
        if (!has_quote_changed(order)) return;
        const double change = *quote_change(order);
        show_badge_label(ui, fmt::format("{} vs antes", format_currency_change(change)),
                         change_color(change), palette().field_fill);
    });
}

void show_order_list_card(Ui& ui, const Pedido& order, bool quoting, std::string_view today) {
    ui.row([&] {
        ui.label(order.nombre, one_line({.size = 14.5f, .strong = true}));
        ui.spacer();
        // While a quote is running the spinner takes the place of the previous total.
        if (quoting) {
            ui.spinner();
        } else if (!order.cotizado.empty()) {
            ui.label(format_currency(budget_total(order.cotizado)),
                     strong(money_text(13, palette().accent)));
        }
    });
    ui.label(order_summary(order), secondary_text(11.5f));
    show_order_schedule(ui, order, today);
}

void show_favourite_products(Ui& ui, std::span<const Articulo> favourites) {
    if (favourites.empty()) return;
    ui.space(8);
    show_muted_label(ui, fmt::format("★ Productos favoritos ({})", favourites.size()));
    for (const Articulo& favourite : favourites) {
        ui.label(favourite_label(favourite, 30), secondary_text(11.5f));
    }
}

}  // namespace

std::optional<std::size_t> show_order_list(Ui& ui, const App& app) {
    // Read once, so that all the cards of a frame use the same date even at midnight.
    const std::string today = today_iso();
    std::optional<std::size_t> clicked;
    for (std::size_t index = 0; index < app.pedidos.size(); ++index) {
        const Response card = ui.column(choice_card_frame(index == app.selected_order, 14), [&] {
            show_order_list_card(ui, app.pedidos[index], is_order_quoting(app, index), today);
        });
        if (card.clicked) clicked = index;
    }
    show_favourite_products(ui, app.favoritos);
    return clicked;
}

}  // namespace quilora
