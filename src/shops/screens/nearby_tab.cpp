/*
 * Lays out the nearby tab with the map on the left and the list of shops on the right. Both halves
 * read app.nearby_shops and share app.selected_map_shop, which a click on the map sets and which
 * tints the matching card. An empty list gives a message that says why. From a card the user can
 * contact the shop or fill app.inperson_quote with a draft taken from the current search.
 */
#include "shops/screens/nearby_tab.h"

#include "app/budget_actions.h"
#include "app/place_jobs.h"
#include "app/results.h"
#include "app/widgets.h"
#include "base/lists.h"
#include "model/pricing.h"
#include "shops/contact_links.h"
#include "shops/distance.h"
#include "shops/screens/link_button.h"
#include "shops/screens/map.h"

namespace quilora {
namespace {

// What the user would ask a shop for.
const std::string& wanted_item(const App& app) {
    // The searched query goes before the text in the box, which serves only while there is no
    // searched one. The reference points into app, so it must not be kept across a change of
    // either string.
    return app.searched_query.empty() ? app.query : app.searched_query;
}

void open_inperson_quote(App& app, const NearbyShop& shop) {
    // The first offer with more than one piece sets the pack size, and with none it is 1. If the
    // offers have 1, 100 and 50 pieces, the draft starts with packs of 100, and packs_needed works
    // out their number from the wanted pieces.
    const Offer* packed =
        find_first(app.offers, [](const Offer& offer) { return offer.pieces > 1; });
    const std::uint32_t pack = packed ? packed->pieces : 1;
    app.inperson_quote = {.item = wanted_item(app),
                          .store = shop.nombre,
                          .phone = shop.telefono,
                          .pack = std::to_string(pack),
                          .packs = std::to_string(packs_needed(parse_piece_count(app), pack)),
                          .example = shop.example};
}

void show_shop_details(Ui& ui, const NearbyShop& shop) {
    const std::string_view address = shop.direccion;
    ui.column({.width = FILL, .gap = 2}, [&] {
        ui.label(shop.nombre, {.strong = true});
        ui.label(fmt::format("{} · {} · {}", shop.tipo,
                             address.empty() ? "Sin dirección en el mapa" : address,
                             distance_label(shop.distancia_km)),
                 muted_text(11.5f));
        if (!shop.horario.empty()) ui.label("Horario: " + shop.horario, muted_text(11));
    });
}

void show_shop_buttons(Ui& ui, App& app, const NearbyShop& shop, std::string_view question) {
    ui.wrap({.gap = 6}, [&] {
        show_link_button(ui, app, "Mapa", maps_link(app.services, shop));
        // A shop without a phone or WhatsApp link gives an empty address here, and that button is
        // left out.
        show_link_button(ui, app, "📞 " + shop.telefono, phone_link(shop).value_or(""));
        show_link_button(ui, app, "WhatsApp",
                         whatsapp_link(app.services, shop, question).value_or(""),
                         {.size = 12,
                          .color = palette().white,
                          .strong = true,
                          .fill = palette().whatsapp,
                          .outlined = false});
        // The page is used as a link only when it begins with "http"; other text in that field
        // gives no button.
        if (shop.pagina.starts_with("http")) show_link_button(ui, app, "Página", shop.pagina);

        Button quote = primary_style();
        quote.size = 12.5f;
        if (ui.button("+ Cotizar", quote)
                .tooltip("Anota el precio que te dieron en persona o por teléfono")
                .clicked) {
            open_inperson_quote(app, shop);
        }
    });
}

void show_nearby_card(Ui& ui, App& app, std::size_t index, std::string_view question) {
    const NearbyShop& shop = app.nearby_shops[index];
    const bool selected = app.selected_map_shop == index;
    ui.column(show_card_frame(10, selected ? palette().tint_fill : palette().card_fill), [&] {
        ui.row({.width = FILL, .gap = 10, .align = Align::Start}, [&] {
            ui.label(std::to_string(index + 1), {.size = 16,
                                                 .color = palette().accent,
                                                 .strong = true,
                                                 .overflow = Overflow::Extend});
            show_shop_details(ui, shop);
        });
        show_shop_buttons(ui, app, shop, question);
    });
}

void show_nearby_cards(Ui& ui, App& app) {
    // Built once before the loop, since the wording is the same for every shop.
    const std::string question =
        fmt::format("Hola, ¿tienen {}? Necesito {} piezas. ¿Qué precio me dan?", wanted_item(app),
                    parse_piece_count(app));
    ui.scroll({.id = "shops", .min_height = 160}, [&] {
        for (std::size_t i = 0; i < app.nearby_shops.size(); ++i) {
            show_nearby_card(ui, app, i, question);
        }
        ui.label(
            "Datos de negocios: © colaboradores de OpenStreetMap (ODbL) y DENUE del INEGI cuando "
            "está configurado.",
            muted_text(10.5f));
    });
}

void show_retry_button(Ui& ui, App& app) {
    if (primary_button(ui, "Reintentar").clicked) start_place_lookup(app);
}

void show_no_shops(Ui& ui, App& app) {
    ui.space(20);
    // The order of the cases matters: while a search runs its message hides an older error, and an
    // error is reported before a missing place. The last case is reached only with a place, no
    // error and no search under way, so a wider radius or a better postcode is sensible advice.
    if (app.locating) {
        ui.label("Buscando ferreterías y tiendas cerca…", secondary_text(14));
    } else if (app.nearby_error) {
        ui.label("No se pudieron traer las tiendas: " + *app.nearby_error,
                 {.size = 13, .color = palette().danger});
        show_retry_button(ui, app);
    } else if (!app.place) {
        ui.label("Prende \"Usar mi ubicación\" arriba o escribe tu código postal.",
                 secondary_text(14));
    } else {
        ui.label(
            "No encontré ferreterías registradas en el mapa en esta zona. Prueba con un radio "
            "mayor o tu código postal exacto.",
            secondary_text(13.5f));
        show_retry_button(ui, app);
    }
}

void show_nearby_list(Ui& ui, App& app) {
    ui.column({.width = FILL, .height = FILL}, [&] {
        show_page_title(ui, fmt::format("{} tiendas cerca", app.nearby_shops.size()));
        if (app.place) ui.label("Cerca de " + app.place->nombre, secondary_text(12));
        if (app.nearby_shops.empty()) {
            show_no_shops(ui, app);
        } else {
            show_nearby_cards(ui, app);
        }
    });
}

void show_cerca_map_section(Ui& ui, App& app, float width) {
    Box frame = show_card_frame(10);
    frame.width = width;
    ui.column(frame, [&] {
        show_muted_label(ui, "Mapa");
        show_map(ui, app, {FILL, FILL}, cost_by_nearby_shop(app, collect_result_rows(app)));
    });
}

}  // namespace

void show_cerca_tab(Ui& ui, App& app) {
    // Measured before the row opens, while the full width is still available: of 1000 the map
    // takes 550, and the list fills what remains after the gap of 14, about 436.
    const float map_width = 0.55f * ui.available().x;
    ui.row({.width = FILL, .height = FILL, .gap = 14, .align = Align::Start}, [&] {
        // The map goes first, so a shop clicked on it is already tinted in the list drawn after it
        // in the same pass.
        show_cerca_map_section(ui, app, map_width);
        show_nearby_list(ui, app);
    });
}

}  // namespace quilora
