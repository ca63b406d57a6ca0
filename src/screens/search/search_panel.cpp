/*
 * Draws the strip of search controls and writes what the user enters straight into App.
 * show_search_panel measures the width once and passes the outcome to the query and location
 * cards, the two whose layout depends on it. Enter in the query field and the search button both
 * lead to start_search, which takes its input from App. The location switch and the postal code
 * field change where to look for shops and save the session afterwards. A store set in
 * app.only_store adds a row that lifts that limit.
 */
#include "screens/search/search_panel.h"

#include <cmath>

#include "app/budget_actions.h"
#include "app/budget_refresh.h"
#include "app/place_jobs.h"
#include "app/saving.h"
#include "app/search_jobs.h"
#include "app/widgets.h"
#include "base/text.h"
#include "settings/store_scope.h"
#include "shops/nearby_search.h"

namespace quilora {
namespace {

// Shared by the cards and the search button, so that they line up in the row.
constexpr float PANEL_HEIGHT = 72;
// In a narrower panel the cards shrink, so that it stays one row high.
constexpr float ROOMY_WIDTH = 1160;

// The width may be a number or one of the FILL and FIT values; the height is the same for every
// card, with the content centred in it.
Box panel_card_frame(float width) {
    Box frame = show_card_frame({12, 6});
    frame.width = width;
    frame.height = PANEL_HEIGHT;
    frame.gap = 5;
    frame.justify = Align::Center;
    return frame;
}

// Turns a stored scope back into its label. A scope with the group prefix shows the rest as the
// name, so the prefix followed by "Obra" gives "Grupo: Obra"; anything else is looked up as a
// category key.
std::string scope_label(std::string_view scope) {
    if (!scope.starts_with(GROUP_SCOPE_PREFIX)) return std::string(category_label(scope));
    return fmt::format("Grupo: {}", scope.substr(GROUP_SCOPE_PREFIX.size()));
}

// One string holds both kinds of choice: a category's key as it is, or a group's name behind
// GROUP_SCOPE_PREFIX. scope_label depends on the same form. Choosing an entry changes the scope
// without starting a search.
void show_category_combo(Ui& ui, std::string& scope, const std::vector<Grupo>& groups) {
    const auto show_choice = [&](std::string_view label, std::string_view value) {
        if (ui.entry(label, scope == value).clicked) scope = value;
    };
    for (const StoreCategory& category : STORE_CATEGORIES) {
        show_choice(category.label, category.key);
    }
    if (!groups.empty()) ui.separator();
    for (const Grupo& group : groups) {
        show_choice(fmt::format("Grupo: {} ({})", group.nombre, group.tiendas.size()),
                    std::string(GROUP_SCOPE_PREFIX) + group.nombre);
    }
}

// The scope combo goes beside the query field in a roomy panel and into the caption's row in a
// narrow one. The two conditions exclude each other, so the combo and its id "cat" appear once.
void show_query_card(Ui& ui, App& app, bool roomy) {
    const auto show_caption = [&] {
        show_muted_label(ui, app.only_store ? "Buscar solo en " + *app.only_store : "Buscar");
    };
    const auto show_scope = [&] {
        ui.combo(scope_label(app.search_scope), {.id = "cat", .width = 146, .size = 12.5f},
                 [&] { show_category_combo(ui, app.search_scope, app.config.grupo); });
    };
    ui.column(panel_card_frame(FILL), [&] {
        ui.row([&] {
            show_caption();
            if (roomy) return;
            ui.spacer();
            show_scope();
        });
        ui.row([&] {
            const Field field{.hint = "Ej. tornillo para madera 1 1/2, ssd 1tb, cemento",
                              .width = FILL};
            if (ui.field(app.query, field).submitted) start_search(app);
            if (roomy) show_scope();
        });
    });
}

void show_pieces_stepper(Ui& ui, App& app) {
    const Button step{.padding = {4, 4}, .min_size = {26, 26}};
    ui.column(panel_card_frame(FIT), [&] {
        show_muted_label(ui, "Piezas");
        ui.row({.gap = 4}, [&] {
            // The buttons and the field work on the same App state: the field edits app.cantidad
            // directly, and the buttons go through step_piece_count.
            if (ui.button("−", step).clicked) step_piece_count(app, false);
            ui.field(app.cantidad, {.width = 54});
            if (ui.button("+", step).clicked) step_piece_count(app, true);
        });
    });
}

void show_location_switch(Ui& ui, App& app) {
    const Palette& colors = palette();
    // Read before the click is known, so the frame in which the user clicks still paints the old
    // state.
    const bool on = app.usar_ubicacion;
    const float travel = ui.animate("location", on);
    const auto paint = [&](const Painter& painter) {
        const Rect track = painter.area;
        painter.fill(track, on ? colors.accent : colors.field_fill, 11);
        painter.outline(track, colors.border, 11);
        // The knob's centre stays 11 from either end. On a track 40 wide it moves from 11 to 29,
        // and its radius of 8 leaves a margin of 3, the same as above and below on a height of 22.
        painter.circle({std::lerp(track.min.x + 11, track.max.x - 11, travel), track.center().y}, 8,
                       on ? colors.on_accent : colors.text_secondary);
    };
    if (!ui.canvas({.size = {40, 22}, .name = "Usar mi ubicación"}, paint).clicked) return;

    // The flag changes before the location is started or forgotten, and the session is saved last,
    // so that it holds the new switch along with what those calls have changed by then.
    app.usar_ubicacion = !on;
    if (app.usar_ubicacion) {
        start_ip_location(app);
    } else {
        forget_place(app);
    }
    save_session(app);
}

// The order of the tests decides what wins: a running lookup hides an earlier error, and an error
// hides a place that is still set. The error is cut to 40 characters in the line, with the whole
// text in the tooltip.
void show_location_state(Ui& ui, const App& app) {
    const auto show_line = [&](std::string_view text, Color color) {
        return ui.label(text, one_line({.size = 11, .color = color}));
    };
    if (app.locating) {
        show_line("Buscando tiendas cerca…", palette().warning);
    } else if (app.nearby_error) {
        show_line(truncate_text(*app.nearby_error, 40), palette().danger)
            .tooltip(*app.nearby_error);
    } else if (app.place) {
        show_line(fmt::format("{} tiendas en {} km", app.nearby_shops.size(),
                              nearby_radius_km(app.config)),
                  palette().accent);
    } else {
        // Reached with no lookup, error or place, so the switch alone decides the text.
        show_line(app.usar_ubicacion ? "Calculando…" : "Apagada", palette().text_muted);
    }
}

void show_location_row(Ui& ui, App& app) {
    ui.column({.width = FILL, .gap = 2}, [&] {
        show_muted_label(ui, "Usar mi ubicación");
        const Field field{.hint = "o escribe tu código postal", .width = FILL, .size = 12};
        // With the switch on, app.ubicacion is shown as text; with it off, the same string becomes
        // the field for the postal code. Enter starts the lookup, and typing alone does not.
        if (app.usar_ubicacion) {
            ui.label(truncate_text(app.ubicacion, 34), one_line({.size = 13}));
        } else if (ui.field(app.ubicacion, field).submitted) {
            start_postal_code_lookup(app, true);
            save_session(app);
        }
        show_location_state(ui, app);
    });
}

void show_location_card(Ui& ui, App& app, bool roomy) {
    ui.column(panel_card_frame(roomy ? 300 : 238), [&] {
        ui.row([&] {
            show_location_switch(ui, app);
            show_location_row(ui, app);
        });
    });
}

void show_search_button(Ui& ui, App& app) {
    const bool searching = is_searching(app);
    Button style = primary_style(!searching);
    style.min_size = {104, PANEL_HEIGHT};
    if (ui.button(searching ? "Buscando…" : "Buscar", style).clicked) start_search(app);
}

void show_refresh_button(Ui& ui, App& app) {
    // A count above zero means that a refresh is still under way. The button stays disabled until
    // it returns to zero, so a second refresh cannot be started from here.
    const bool busy = app.budget_refresh_pending > 0;
    ui.column({.width = 118, .gap = 4, .align = Align::Center}, [&] {
        if (ui.button(busy ? "Actualizando…" : "⟳ Actualizar",
                      {.padding = {4, 4}, .min_size = {118, 34}, .enabled = !busy})
                .tooltip("Vuelve a leer en cada tienda los precios de tu presupuesto y de tu "
                         "última búsqueda")
                .clicked) {
            start_budget_refresh(app);
        }
        Text note = muted_text(10.5f);
        note.align = Align::Center;
        ui.label(app.actualizado.empty() ? "Sin actualizar" : app.actualizado, note);
    });
}

// app.only_store must be set, since the label reads it without a test. The button may clear it, so
// nothing after the button may read it. Clearing it does not repeat the search.
void show_search_all_chip(Ui& ui, App& app) {
    ui.row([&] {
        ui.label("Buscando solo en " + *app.only_store,
                 one_line({.size = 12, .color = palette().warning}));
        if (ui.button("✕ Buscar en todas", {.size = 12}).clicked) app.only_store.reset();
    });
}

}  // namespace

void show_search_panel(Ui& ui, App& app) {
    // Measured before anything is laid out, so both cards get the same answer: a width of 1160 is
    // roomy, 1159 is not.
    const bool roomy = ui.available().x >= ROOMY_WIDTH;
    ui.column({.width = FILL}, [&] {
        ui.row([&] {
            show_query_card(ui, app, roomy);
            show_pieces_stepper(ui, app);
            show_location_card(ui, app, roomy);
            show_search_button(ui, app);
            show_refresh_button(ui, app);
        });
        if (app.only_store) show_search_all_chip(ui, app);
        ui.separator();
    });
}

}  // namespace quilora
