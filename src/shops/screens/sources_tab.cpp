/*
 * Shows the price sources and lets the user change how they are read: header actions, browser
 * switches, an explanation of the read modes and one card for each store in app.config.fuente. The
 * checkboxes are bound to fields of app.config, and save_config runs when one changes. Each card
 * joins the configured store, its ReadMode from get_store_read_mode and the StoreStatus found by
 * its name. The header is drawn first, so a reload asked for there comes before the cards take
 * references into the store list.
 */
#include "shops/screens/sources_tab.h"

#include "app/links.h"
#include "app/saving.h"
#include "app/search_jobs.h"
#include "app/store_actions.h"
#include "app/widgets.h"
#include "base/text.h"
#include "settings/store_scope.h"
#include "shops/screens/store_badges.h"
#include "sources/browser.h"
#include "sources/diagnosis.h"
#include "sources/store_marks.h"
#include "sources/store_search.h"

namespace quilora {
namespace {

// Tells an error of a manual store from other failures. show_source_error compares it exactly and
// strips it, so it must match what such errors begin with, down to the final space.
constexpr std::string_view MANUAL_PREFIX = "manual: ";
constexpr std::size_t ERROR_CHARS = 60;

void show_sources_header(Ui& ui, App& app) {
    ui.row([&] {
        show_page_title(ui, "Fuentes de precios");
        ui.spacer();
        if (secondary_button(ui, "Recargar").clicked) reload_sources(app);
        if (secondary_button(ui, "Editar fuentes.toml").clicked) open_path(app, app.config_path);

        const Response diagnosis = secondary_button(ui, "Diagnóstico");
        diagnosis.tooltip("Páginas que no se pudieron leer: sirven para ajustar la app");
        if (diagnosis.clicked) open_folder(app, get_diagnostico_dir());

        const Response test = primary_button(ui, "Probar todas");
        test.tooltip("Busca lo que tengas escrito (o \"tornillo\") en cada tienda activa");
        if (test.clicked) test_all_stores(app);
    });
}

// The disk is searched once each time the pointer comes to the switch.
void show_browser_hint(App& app, const Response& browser_switch) {
    // Leaving the switch drops the stored answer, so a browser installed meanwhile is found the
    // next time. While the pointer stays, the answer is reused, as this runs on every pass.
    if (!browser_switch.hovered) return app.browser_found.reset();
    if (!app.browser_found) app.browser_found = find_browser(app.surroundings.system).has_value();
    browser_switch.tooltip(*app.browser_found
                               ? "Abre Edge/Chrome sin ventana para leer tiendas con JavaScript o "
                                 "que no responden a programas. Más lento, pero funciona en más "
                                 "tiendas."
                               : "No encontré Edge ni Chrome en esta PC");
}

void show_browser_switches(Ui& ui, App& app) {
    ui.row({.gap = 20}, [&] {
        const Response headless =
            ui.checkbox("Usar navegador si la tienda no se deja leer", app.config.navegador_auto);
        show_browser_hint(app, headless);

        const Response hidden =
            ui.checkbox("Probar también con ventana oculta", app.config.navegador_visible);
        hidden.tooltip(
            "Último intento para tiendas que bloquean al navegador en segundo plano: abre Edge "
            "fuera de la pantalla (lo verás en la barra de tareas mientras busca). Las que piden "
            "verificación quedan como manuales.");

        // The checkboxes have already written the new values into app.config, so both switches can
        // be handled together: the whole configuration is passed on and then saved once.
        if (headless.changed || hidden.changed) {
            set_browser_switches(app.config);
            save_config(app);
        }
    });
}

void show_read_mode_badge(Ui& ui, ReadMode mode, std::string_view text) {
    if (mode == ReadMode::Manual) {
        show_notice_badge(ui, text);
    } else if (mode == ReadMode::Browser) {
        show_badge_label(ui, text, palette().info, palette().field_fill);
    } else {
        // Direct ends up here, and so would a mode added later, just as read_mode_label would call
        // it automatic.
        show_badge_label(ui, text, palette().accent, palette().tint_fill);
    }
}

std::string_view read_mode_label(ReadMode mode) {
    if (mode == ReadMode::Manual) return "manual: pide verificación";
    return mode == ReadMode::Browser ? "con navegador" : "automática";
}

void show_store_connection_help(Ui& ui, const Config& config) {
    std::map<ReadMode, std::size_t> counts;
    for (const Fuente& store : config.fuente) {
        // Switched-off stores are not counted, so the figures can add up to less than the number
        // of cards.
        if (store.activa) ++counts[get_store_read_mode(store)];
    }
    const auto show_way = [&](ReadMode mode, std::string_view name, std::string_view meaning) {
        ui.row([&] {
            // counts[mode] gives 0 for a mode that no active store has, so its line reads "0
            // manuales" instead of being left out.
            show_read_mode_badge(ui, mode, fmt::format("{} {}", counts[mode], name));
            ui.label(meaning, secondary_text(12.5f));
        });
    };

    ui.column(show_card_frame({14, 10}), [&] {
        show_muted_label(ui, "Cómo se conecta la app con cada tienda");
        ui.wrap([&] {
            show_way(ReadMode::Direct, "automáticas", "se leen solas y rápido.");
            show_way(ReadMode::Browser, "con navegador",
                     "la app abre Edge en segundo plano, sin ventanas; tardan unos segundos más.");
        });
        show_way(ReadMode::Manual, "manuales",
                 "piden comprobar que eres persona (\"Mantén presionado\", captcha). La app no "
                 "puede hacerlo por ti y no lo intenta:");
        ui.label(
            "   1) toca \"Abrir en navegador\"  2) busca en tu navegador normal  3) si te interesa "
            "un precio, agrégalo con \"+ Agregar a mano\" en Presupuesto.",
            {.size = 12.5f});
        ui.label(
            "Si una tienda manual cambia, toca \"Reintentar\" para que la app vuelva a probar.",
            muted_text(12));
    });
}

void show_source_badges(Ui& ui, const Fuente& store, ReadMode mode) {
    const auto show_plain_badge = [&](std::string_view text) {
        show_badge_label(ui, text, palette().text_secondary, palette().field_fill);
    };
    ui.wrap({.gap = 6}, [&] {
        ui.label(store.nombre, {.strong = true});
        show_certified_badge(ui, store);
        show_plain_badge(store.tipo);
        show_read_mode_badge(ui, mode, read_mode_label(mode));
        for (const std::string& key : store.categorias) show_plain_badge(category_label(key));
    });
}

void show_source_error(Ui& ui, std::string_view error) {
    const bool manual = error.starts_with(MANUAL_PREFIX);
    // Cuts the prefix from the view itself, so both the label and the tooltip lose it: "manual:
    // captcha" shows as "captcha" in the warning colour. Only the label is shortened; the tooltip
    // holds the whole text.
    if (manual) error.remove_prefix(MANUAL_PREFIX.size());
    ui.label(
          truncate_text(error, ERROR_CHARS),
          {.size = 12, .color = manual ? palette().warning : palette().danger, .align = Align::End})
        .tooltip(error);
}

void show_failure_actions(Ui& ui, App& app, const Fuente& store, ReadMode mode) {
    ui.row([&] {
        if (mode == ReadMode::Manual) {
            const Response retry = ui.button("Reintentar", {.size = 12.5f});
            retry.tooltip(
                "Olvida que esta tienda es manual y vuelve a probar en la siguiente búsqueda");
            // No search is started here; the store is tried again when the user next searches.
            if (retry.clicked) forget_store_marks(store);
        }
        if (ui.button("Abrir en navegador ↗", {.size = 12.5f}).clicked) {
            // What is typed now goes first, and a blank box falls back to the last search, the
            // reverse of wanted_item in the nearby tab.
            const std::string& query = is_blank(app.query) ? app.searched_query : app.query;
            open_link(app, build_store_search_link(app.services, store, query));
        }
    });
}

std::string_view untested_label(const Fuente& store) {
    // Being switched off outranks being verified, so a verified store that is off reads
    // "Desactivada".
    if (!store.activa) return "Desactivada";
    return store.verificada ? "Verificada" : "Por confirmar";
}

void show_source_status(Ui& ui, App& app, const Fuente& store, ReadMode mode) {
    const StoreStatus* search = find_store_status(app, store.nombre);
    // Without a status there is no result to report, so the label comes from the store's own
    // settings.
    if (!search) {
        ui.label(untested_label(store), muted_text(12));
    } else if (search->state == StoreStatus::State::Pending) {
        ui.spinner();
    } else if (search->state == StoreStatus::State::Done) {
        // Zero results is a finished search and not an error, so it is only muted.
        ui.label(
            fmt::format("{} resultados", search->count),
            {.size = 13, .color = search->count > 0 ? palette().accent : palette().text_muted});
    } else {
        // Every state other than Pending and Done is treated as a failure and comes here. The
        // column has a set width, so a long error does not take the room of the store's details.
        ui.column({.width = 380, .gap = 4, .align = Align::End}, [&] {
            show_failure_actions(ui, app, store, mode);
            show_source_error(ui, search->error);
        });
    }
}

void show_source_row(Ui& ui, App& app, Fuente& store) {
    const ReadMode mode = get_store_read_mode(store);
    Box frame = show_card_frame({14, 10});
    frame.gap = 12;
    ui.row(frame, [&] {
        // The checkbox edits the store inside app.config, so saving the configuration is enough to
        // keep the choice.
        if (ui.checkbox("", store.activa).changed) save_config(app);
        ui.column({.width = FILL, .gap = 3}, [&] {
            show_source_badges(ui, store, mode);
            ui.label(store.url, one_line(muted_text(11.5f)));
            if (store.nota) ui.label(*store.nota, secondary_text(11.5f));
        });
        show_source_status(ui, app, store, mode);
    });
}

void show_source_cards(Ui& ui, App& app) {
    ui.scroll({.id = "sources", .min_height = 170}, [&] {
        // The rows hold references into app.config.fuente, so nothing that a row calls may add or
        // remove stores during this loop.
        for (Fuente& store : app.config.fuente) show_source_row(ui, app, store);
        ui.label(fmt::format("Archivo: {}", path_text(app.config_path)), muted_text(11.5f));
    });
}

}  // namespace

void show_sources_tab(Ui& ui, App& app) {
    show_sources_header(ui, app);
    show_browser_switches(ui, app);
    ui.label(
        "✔ certificada = tienda formal con página oficial. \"Por confirmar\" = su buscador se "
        "encuentra solo; confírmalo con Probar todas.",
        secondary_text(12.5f));
    show_store_connection_help(ui, app.config);
    // The warning sits above the cards and outside their scroll area, so it stays in view while
    // the list scrolls.
    if (app.config_warning) {
        // The report underlines the fault, which takes letters of one width.
        ui.label(*app.config_warning, {.size = 12, .color = palette().danger, .font = Font::Mono});
    }
    ui.space(4);
    show_source_cards(ui, app);
}

}  // namespace quilora
