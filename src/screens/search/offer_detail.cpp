/*
 * Draws the card of one chosen offer: photo, seller, prices, price history, state of the price
 * check and buttons. show_offer_detail hands its own copy of the offer to the helpers, while
 * changes go to App: the header button clears detail_offer, and the favourite button edits
 * favoritos and saves the session. Opening the shop's page is left to start_link_check. For a
 * product page not yet in page_checks a check is started before anything is drawn, and
 * show_confirmation words how that stands.
 */
#include "screens/search/offer_detail.h"

#include <algorithm>

#include "app/budget_actions.h"
#include "app/demo.h"
#include "app/offer_widgets.h"
#include "app/page_jobs.h"
#include "app/photo_widgets.h"
#include "app/results.h"
#include "app/saving.h"
#include "app/status.h"
#include "app/widgets.h"
#include "base/dates.h"
#include "base/text.h"
#include "model/money.h"
#include "model/pricing.h"
#include "orders/new_orders.h"
#include "screens/history/price_chart.h"
#include "shops/distance.h"
#include "shops/screens/local_shop_notice.h"
#include "shops/suppliers.h"

namespace quilora {
namespace {

constexpr float BUTTON_SIZE = 13;

void show_offer_header(Ui& ui, App& app) {
    ui.row([&] {
        show_muted_label(ui, "Producto");
        ui.spacer();
        // Clearing detail_offer is what closes the card. The rest of this draw goes on with the
        // copy, so the helpers below must not read detail_offer.
        if (ui.button("Ver mapa", {.size = BUTTON_SIZE}).clicked) app.detail_offer.reset();
    });
}

// In a low window the photo would leave no room for the prices.
float photo_height(const Ui& ui) {
    // A window 759 high gets the small photo, one of 760 the large one.
    return ui.window_size().y < 760 ? 84 : 170;
}

std::string where_sold(const App& app, const Offer& offer) {
    const std::string store = certified_store_label(offer);
    const NearbyMatches matches = match_nearby_shops(app);
    // A physical shop nearby wins over the other two wordings, even when the offer comes from a
    // supplier. The matches are kept in a local because the iterator points into them.
    if (const auto match = matches.find(offer.store); match != matches.end()) {
        return fmt::format("{} · tienda física a {} ({})", store,
                           distance_label(match->second->distancia_km), match->second->nombre);
    }
    return store +
           (is_supplier_offer(offer) ? " · se compra en persona o por WhatsApp" : " · en línea");
}

void show_offer_prices(Ui& ui, const Offer& offer, std::uint32_t wanted) {
    const auto show_figure = [&](std::string_view name, std::string_view value, const Text& style) {
        ui.label(name, muted_text(11));
        ui.label(value, style);
    };
    // Each figure fills two cells, its name and its value, so four columns hold two figures side
    // by side. The order of the calls is therefore the layout: the first four figures take two
    // rows and the pair about the discount a third.
    ui.grid({.columns = 4, .gap = {14, 4}}, [&] {
        show_figure("Precio", format_currency(offer.price), strong(money_text()));
        show_figure("Por pieza", format_money(piece_price(offer)), money_text());
        show_figure("Paquete", fmt::format("{} pzas", offer.pieces), {.size = 12.5f});
        // It may wrap, at the blank after the amount.
        show_figure(fmt::format("Para {}", wanted),
                    fmt::format("{} ({} paq.)", format_currency(cost_for_quantity(offer, wanted)),
                                packs_needed(wanted, offer.pieces)),
                    {.size = 12.5f, .color = palette().accent, .font = Font::Mono});
        // An empty optional compares as less than any price, so this also leaves when there is no
        // list price, and the dereferences below always find a value. With a price of 80, a list
        // price of 100 goes on to show 100 and a saving of 20, while one of 80 stops here.
        if (offer.list_price <= offer.price) return;

        Text before = money_text(12.5f, palette().text_muted);
        before.struck = true;
        show_figure("Antes", format_currency(*offer.list_price), before);
        show_figure("Ahorro", format_currency(*offer.list_price - offer.price),
                    money_text(12.5f, palette().warning));
    });
}

void show_offer_history(Ui& ui, const History& history, const Offer& offer) {
    const std::string today = today_iso();
    show_muted_label(ui, "Historial de precio");
    // The history is keyed by the offer's url; a url without an entry yields no points and so ends
    // at the message below.
    const auto entry = history.items.find(offer.url);
    const std::vector<Point> points =
        entry != history.items.end() ? kept_points(history, entry->second) : std::vector<Point>();
    // A line needs two points, so a single one gets the message as well.
    if (points.size() >= 2) {
        draw_price_chart(ui, points, {FILL, 90}, today);
    } else {
        ui.label("Primera vez que vemos este precio: a partir de mañana verás cómo cambia.",
                 muted_text(11.5f));
    }

    // This is looked up apart from the chart, so the line may appear under either the chart or the
    // message.
    const auto previous = find_previous_price(history, offer.url, offer.price, today);
    if (!previous) return;
    // A change of 0.125 prints as "+12.5%", with the sign shown for rises too. Exactly 0 takes a
    // neutral colour instead of asking change_color.
    ui.label(fmt::format("{} estaba a {} ({:+.1f}%)", relative_day_label(previous->day, today),
                         format_currency(previous->price), previous->change * 100),
             {.size = 12,
              .color = previous->change == 0 ? palette().text_secondary
                                             : change_color(previous->change)});
}

void show_confirmation(Ui& ui, const App& app, const Offer& offer) {
    // Three states are told apart: no entry, an entry with a confirmed price, and an entry without
    // one. The entry is tested first because is_price_confirmed only answers yes or no and could
    // not separate a page without a check from one that failed to confirm.
    if (!app.page_checks.contains(offer.url)) {
        ui.label("Precio consultado: " + offer.fetched, muted_text(10.5f));
    } else if (is_price_confirmed(app, offer.url)) {
        ui.label("✔ Precio confirmado en la página del producto · " + offer.fetched,
                 {.size = 10.5f, .color = palette().accent});
    } else {
        ui.label("Precio del listado (no se pudo confirmar en la página del producto) · " +
                     offer.fetched,
                 muted_text(10.5f));
    }
}

void show_favourite_button(Ui& ui, App& app, const Offer& offer) {
    // An offer counts as a favourite when an article with the same url is saved. The iterator is
    // used again for the erase, so favoritos must not change in between.
    const auto saved = std::ranges::find(app.favoritos, offer.url, &Articulo::url);
    const bool favourite = saved != app.favoritos.end();
    const Button style{.size = BUTTON_SIZE,
                       .color = favourite ? palette().warning : palette().text_secondary,
                       .fill = favourite ? palette().notice_fill : palette().field_fill,
                       .outlined = false};
    if (!ui.button(favourite ? "★ Favorito" : "☆ Favorito", style)
             .tooltip("Guárdalo para tus pedidos frecuentes")
             .clicked) {
        return;
    }
    if (favourite) {
        app.favoritos.erase(saved);
    } else {
        // The article is saved with the number of pieces wanted at this moment.
        app.favoritos.push_back(articulo_from_offer(offer, parse_piece_count(app)));
    }
    // Saved after the edit, on both paths, so that the stored favourites match the list.
    save_session(app);
    // favourite still tells how things were before the click, so true here means the article has
    // just been removed.
    if (favourite) return show_status(app, "Quitado de favoritos");
    // An example offer is added like any other, but the message is the example notice.
    show_status(app, offer.example ? std::string(EXAMPLE_NOTICE)
                                   : "Guardado en favoritos: agrégalo a un pedido en Pedidos");
}

void show_offer_buttons(Ui& ui, App& app, const Offer& offer) {
    Button add = primary_style();
    add.size = BUTTON_SIZE;
    ui.wrap({.gap = 6}, [&] {
        if (ui.button("Abrir en la tienda ↗", {.size = BUTTON_SIZE}).clicked) {
            start_link_check(app, offer.url);
        }
        // The order of the two conditions matters: the offer is added only on a click, and the
        // status appears only when add_offer_to_budget returns true.
        if (ui.button("+ Agregar", add).clicked && add_offer_to_budget(app, offer)) {
            show_added_status(app, offer.example, "Agregado: " + truncate_text(offer.name, 40));
        }
        show_favourite_button(ui, app, offer);
    });
}

}  // namespace

void show_offer_detail(Ui& ui, App& app) {
    // A copy, since the header may close the card.
    const Offer offer = *app.detail_offer;
    // The card is drawn again and again, so the check starts only while the url has no entry in
    // page_checks; without that test a url already checked would be sent again on each draw.
    if (is_product_page(app, offer.url) && !app.page_checks.contains(offer.url)) {
        start_page_checks(app, {offer.url});
    }
    Box frame = show_card_frame(12);
    frame.gap = 6;
    ui.column(frame, [&] {
        show_offer_header(ui, app);
        // An offer without an image passes an empty address, so the photo's place in the card is
        // asked for either way.
        show_photo(ui, app, offer.image.value_or(""), {FILL, photo_height(ui)});
        ui.label(offer.name, {.strong = true});
        ui.label(where_sold(app, offer), secondary_text(12));
        if (is_supplier_offer(offer)) show_local_shop_notice(ui, app, offer);
        show_offer_prices(ui, offer, parse_piece_count(app));
        ui.space(4);
        show_offer_history(ui, app.history, offer);
        show_confirmation(ui, app, offer);
        if (offer.example) show_notice_badge(ui, EXAMPLE_NOTICE);
        show_offer_buttons(ui, app, offer);
    });
}

}  // namespace quilora
