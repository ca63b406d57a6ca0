/*
 * Chooses what the search page shows and lays it out. show_search_tab draws the store chips and
 * the AI's reading when there are any, then the results as soon as one offer exists, even if other
 * stores have yet to answer. Without offers it centres the progress, the empty state or the
 * welcome. show_search_results collects the rows anew on each call and shares them between the
 * summary, the table and the side column, whose first card is either the open offer or the map.
 */
#include "screens/search/search_tab.h"

#include <algorithm>

#include "app/budget_actions.h"
#include "app/demo.h"
#include "app/logo.h"
#include "app/search_jobs.h"
#include "app/widgets.h"
#include "screens/search/advice_cards.h"
#include "screens/search/offer_detail.h"
#include "screens/search/result_options.h"
#include "screens/search/results_table.h"
#include "screens/search/search_progress.h"
#include "shops/screens/map.h"
#include "shops/screens/nearby_rows.h"

namespace quilora {
namespace {

using Rows = std::span<const ResultRow>;

constexpr float SIDE_WIDTH = 372;
// The narrowest page on which the whole table fits beside the side column.
constexpr float SIDE_BY_SIDE_WIDTH = 1200;
constexpr std::size_t LISTED_SHOPS = 8;
constexpr std::string_view EXAMPLE_QUERIES[] = {"tornillo para madera 1 1/2", "ssd nvme 1tb",
                                                "cemento gris 50 kg", "papel bond carta"};

// The map takes 36% of the height, held between 170 and 270: a height of 600 gives 216, 400 gives
// 170 instead of 144, and 800 gives 270 instead of 288. The pointers collected here serve this
// call alone, to work out the costs by shop.
void show_nearby_map_card(Ui& ui, App& app, Rows rows, float area_height) {
    std::vector<const Offer*> offers;
    for (const ResultRow& row : rows) offers.push_back(row.offer);
    ui.column(show_card_frame(10), [&] {
        ui.row([&] {
            show_muted_label(ui, "Mapa · tiendas cerca");
            ui.spacer();
            ui.label(fmt::format("{} cerca", app.nearby_shops.size()),
                     {.size = 10.5f, .color = palette().accent});
        });
        show_map(ui, app, {FILL, std::clamp(0.36f * area_height, 170.0f, 270.0f)},
                 cost_by_nearby_shop(app, offers));
    });
}

void show_shop_locations_box(Ui& ui, App& app) {
    ui.column(show_card_frame(12), [&] {
        show_muted_label(ui, "Dónde están las tiendas");
        if (app.nearby_shops.empty()) {
            ui.label("Prende tu ubicación o escribe tu código postal.", muted_text(12));
        } else {
            show_nearby_rows(ui, app, LISTED_SHOPS);
        }
    });
}

// An open offer takes the map's place; the two sections below it stay the same. area_height
// matters just for the map.
void show_results_right(Ui& ui, App& app, Rows rows, float area_height) {
    if (app.detail_offer) {
        show_offer_detail(ui, app);
    } else {
        show_nearby_map_card(ui, app, rows, area_height);
    }
    show_quantity_section(ui, app, rows);
    show_shop_locations_box(ui, app);
}

void show_search_results(Ui& ui, App& app) {
    // This vector owns the rows that the functions below see as spans, so it has to live until the
    // last of them has drawn.
    const std::vector<ResultRow> rows = collect_rated_rows(app);
    const ResultsSummary summary = summarize_results(rows, parse_piece_count(app));
    show_results_summary(ui, app, summary);
    show_kit_hint(ui, app, rows);
    show_options_row(ui, app);

    // Measured after the summary, the hint and the options have been drawn, so it is the space
    // left for the table and the side column.
    const Vec2 area = ui.available();
    // An open offer stays beside the table even in a small window: below, it would go unnoticed.
    const bool side_by_side = area.x >= SIDE_BY_SIDE_WIDTH || app.detail_offer;
    // The layout is settled before the table draws. A click there may set app.detail_offer halfway
    // through, but side_by_side keeps its value, so the right part is drawn once: inside this row
    // or below it.
    ui.row({.gap = 10, .align = Align::Start}, [&] {
        show_results_list(ui, app, rows, summary);
        if (!side_by_side) return;
        // The id changes with the content, which makes the open offer and the usual side column
        // two separate scroll areas.
        ui.scroll(
            {.id = app.detail_offer ? "detail" : "side", .width = SIDE_WIDTH, .min_height = 332},
            [&] { show_results_right(ui, app, rows, area.y); });
    });
    if (!side_by_side) show_results_right(ui, app, rows, area.y);
}

void show_example_chips(Ui& ui, App& app) {
    ui.wrap({.justify = Align::Center}, [&] {
        for (const std::string_view example : EXAMPLE_QUERIES) {
            // A click fills the query field with the example and searches for it, as if the user
            // had typed it.
            if (!pill_button(ui, example).clicked) continue;
            app.query = example;
            start_search(app);
        }
    });
}

void show_welcome_buttons(Ui& ui, App& app) {
    ui.row([&] {
        if (secondary_button(ui, "Elegir mi rol").clicked) app.tab = Tab::Roles;
        if (secondary_button(ui, "Ver un ejemplo sin internet").clicked) load_demo_data(app);
    });
}

void show_centred(Ui& ui, Content content) {
    ui.column({.align = Align::Center, .justify = Align::Center, .padding = {0, 0, 0, 40}},
              content);
}

void show_search_welcome(Ui& ui, App& app) {
    const Text line{.color = palette().text_secondary, .align = Align::Center};
    show_logo(ui, 84);
    ui.space(10);
    show_page_title(ui, "Busca un artículo y encuentra dónde está más barato");
    ui.label(
        "Comparamos tiendas en línea por precio por pieza, te mostramos tiendas cerca y vamos "
        "sumando tu presupuesto.",
        line);
    ui.label("O elige tu rol (construcción, PC, oficina…) y cotiza toda la lista de una vez.",
             line);
    ui.space(12);
    show_example_chips(ui, app);
    ui.space(10);
    show_welcome_buttons(ui, app);
}

// The number counts the entries of app.store_status, whether or not they have answered.
void show_search_progress(Ui& ui, const App& app) {
    ui.spinner();
    ui.label(
        fmt::format("Buscando \"{}\" en {} tiendas…", app.searched_query, app.store_status.size()),
        secondary_text(14));
}

void show_no_results(Ui& ui, App& app) {
    show_empty_state(
        ui, 0, "No encontramos resultados en línea.",
        {"Prueba con otras palabras u otra categoría, o pide cotización a las tiendas cerca."});
    if (primary_button(ui, "Ver tiendas cerca").clicked) app.tab = Tab::Cerca;
}

}  // namespace

// The AI bar may start a new search when clicked, so the offers are tested after it and the page
// follows the state it leaves behind.
void show_search_tab(Ui& ui, App& app) {
    if (!app.store_status.empty()) show_manual_stores(ui, app);
    if (app.interpretation) show_search_bar(ui, app);

    if (!app.offers.empty()) return show_search_results(ui, app);
    // A running search is tested before app.store_status, which already has entries while stores
    // are being asked. The other way round, the page would say that nothing was found before the
    // search had ended. With neither, there has been nothing to report and the welcome appears.
    show_centred(ui, [&] {
        if (is_searching(app)) return show_search_progress(ui, app);
        if (!app.store_status.empty()) return show_no_results(ui, app);
        show_search_welcome(ui, app);
    });
}

}  // namespace quilora
