/*
 * Draws the latest quote of an order: header, lines, missing articles, total and the buttons that
 * act on it. Opening links and copying text happen here at once, while a new quote or a move to
 * the budget is only reported through `QuoteRequests`. The order is read-only throughout, so the
 * caller can first store the user's edits and then carry out the request.
 */
#include "orders/screens/order_quote_card.h"

#include "app/links.h"
#include "app/photo_widgets.h"
#include "app/widgets.h"
#include "base/lists.h"
#include "base/text.h"
#include "model/money.h"
#include "orders/order_texts.h"
#include "orders/quoting.h"

namespace quilora {
namespace {

// Decides both whether a line gets its link button and whether opening all the products includes
// it. The prefix matches `https` too; an empty address fails.
bool has_web_address(const BudgetLine& line) {
    return line.url.starts_with("http");
}

// True when the user asks for a quote.
bool show_quote_header(Ui& ui, const Pedido& order, bool quoting) {
    bool quote_now = false;
    ui.row({.min_height = 26}, [&] {
        show_muted_label(ui, "Cotización");
        ui.label(order.cotizado_el, muted_text(11.5f));
        ui.spacer();
        if (quoting) {
            ui.spinner();
            ui.label("cotizando…", {.size = 12, .color = palette().warning});
        } else {
            quote_now = primary_button(ui, "Cotizar ahora", !order.articulos.empty()).clicked;
        }
    });
    return quote_now;
}

void show_quote_line(Ui& ui, App& app, const BudgetLine& line) {
    ui.row({.gap = 10}, [&] {
        show_photo_cell(ui, app, line.image, 40);
        ui.column({.width = FILL, .gap = 2}, [&] {
            ui.label(line.item, one_line({.size = 13}));
            // The price shown is that of one pack, and the subtotal at the end of the row is for
            // the whole line. The star marks a store among the user's favourites.
            ui.label(fmt::format("{}{} · {} paq. de {} · {} c/u",
                                 holds(app.tiendas_favoritas, line.store) ? "★ " : "", line.store,
                                 line.packs, line.pack, format_currency(line.price_pack)),
                     secondary_text(11.5f));
        });
        ui.label(format_currency(line_subtotal(line)), strong(money_text(13)));
        // Kept free in a line without a link, so that the amounts stay in one column.
        ui.row({.width = 34}, [&] {
            if (!has_web_address(line)) return;
            if (secondary_button(ui, "↗").tooltip("Abrir en la tienda").clicked) {
                open_link(app, line.url);
            }
        });
    });
}

void show_quote_total(Ui& ui, const Pedido& order) {
    ui.wrap({.gap = 12}, [&] {
        ui.label(fmt::format("Total {}", format_currency(budget_total(order.cotizado))),
                 {.size = 20, .color = palette().accent, .strong = true});
        // `quote_change` has a value only when both totals exist, which is what allows
        // dereferencing `total_anterior` below. Unlike the list's badge, this also shows a change
        // of zero, in the accent colour, since only a rise is painted as danger.
        if (const std::optional<double> change = quote_change(order)) {
            ui.label(fmt::format("la vez pasada {} ({})", format_currency(*order.total_anterior),
                                 format_currency_change(*change)),
                     {.size = 12.5f, .color = *change > 0 ? palette().danger : palette().accent});
        }
    });
}

// Opens one link per line, so two lines with the same address open it twice.
void open_quoted_products(App& app, const Pedido& order) {
    for (const BudgetLine& line : order.cotizado) {
        if (has_web_address(line)) open_link(app, line.url);
    }
}

// True when the user asks to move the lines to the budget.
bool show_order_actions(Ui& ui, App& app, const Pedido& order) {
    bool move_to_budget = false;
    ui.wrap([&] {
        const Response chat = primary_button(ui, "Pedir por WhatsApp");
        chat.tooltip("Abre WhatsApp con el pedido escrito; tú lo mandas");
        // The link is built only on the click, from the order as it stands in this frame.
        if (chat.clicked) open_link(app, order_whatsapp_link(app.services, order, app.proveedores));

        const Response stores = secondary_button(ui, "Abrir en las tiendas ↗");
        stores.tooltip("Abre cada producto para agregarlo al carrito");
        if (stores.clicked) open_quoted_products(app, order);

        move_to_budget = secondary_button(ui, "Pasar al presupuesto").clicked;
        if (secondary_button(ui, "Copiar pedido").clicked) ui.copy_text(order_whatsapp_text(order));
    });
    return move_to_budget;
}

}  // namespace

QuoteRequests show_order_quote_card(Ui& ui, App& app, const Pedido& order, bool quoting) {
    QuoteRequests requests;
    show_card(ui, [&] {
        requests.quote_now = show_quote_header(ui, order, quoting);
        // Without lines the card ends here. The return leaves only the lambda, so `quote_now`
        // still reaches the caller and `move_to_budget` stays false.
        if (order.cotizado.empty()) {
            ui.label(
                "Aún sin precios. Toca Cotizar ahora, o espera: se cotiza solo cuando le toca.",
                secondary_text(13));
            return;
        }
        for (const BudgetLine& line : order.cotizado) show_quote_line(ui, app, line);
        if (!order.faltantes.empty()) {
            ui.label(fmt::format("No se encontró: {}", join(order.faltantes, ", ")),
                     {.size = 12, .color = palette().danger});
        }
        ui.separator();
        show_quote_total(ui, order);
        requests.move_to_budget = show_order_actions(ui, app, order);
    });
    return requests;
}

}  // namespace quilora
