/*
 * Draws the store page anew on each call: title row, category chips, group chips, then one card
 * per store in scope. The chips write `app.stores_page_scope` and the card list, drawn last, reads
 * it, so a click already decides the cards of the same pass. Groups and stores are not deleted
 * while a loop walks them: the chip or card reports the request by its return value, and the
 * function that owns the loop acts once the loop is over.
 */
#include "shops/screens/stores_tab.h"

#include "app/demo.h"
#include "app/links.h"
#include "app/search_jobs.h"
#include "app/store_actions.h"
#include "app/widgets.h"
#include "base/lists.h"
#include "base/text.h"
#include "settings/store_scope.h"
#include "shops/screens/store_badges.h"
#include "sources/store_marks.h"

namespace quilora {
namespace {

// What a card's status line shows; `text` owns its string, as it may be a literal, a copied error
// or a freshly formatted count.
struct CardStatus {
    Color dot;
    std::string text;
};

void show_store_picker(Ui& ui, App& app) {
    ui.row({.gap = 12}, [&] {
        show_page_title(ui, "Tienda por tienda");
        ui.label(fmt::format("{} tiendas · elige una y busca solo ahí", app.config.fuente.size()),
                 secondary_text(12.5f));
        ui.spacer();
        if (primary_button(ui, "+ Agregar tienda").clicked) app.add_store_form.emplace();
    });
}

// The highlight is settled before the click is read, so it follows on the next draw. Clicking the
// chosen chip again leaves it chosen.
Response show_scope_chip(Ui& ui, App& app, std::string_view text, std::string_view scope) {
    const Response chip = chip_button(ui, text, app.stores_page_scope == scope);
    if (chip.clicked) app.stores_page_scope = scope;
    return chip;
}

void show_category_chips(Ui& ui, App& app) {
    ui.wrap({.gap = 6}, [&] {
        for (const auto& [key, label] : STORE_CATEGORIES) show_scope_chip(ui, app, label, key);
    });
}

// True when the user asks to delete the group.
bool show_group_chip(Ui& ui, App& app, const Grupo& group) {
    // The prefix marks the scope as a group's, so that a group bearing the name of a category key
    // does not select that category. A group "Obra" with 3 stores reads "Obra (3)".
    const Response chip =
        show_scope_chip(ui, app, fmt::format("{} ({})", group.nombre, group.tiendas.size()),
                        fmt::format("{}{}", GROUP_SCOPE_PREFIX, group.nombre));
    // The example's groups bear no mark in their names.
    if (is_example_group(app, group.nombre)) chip.tooltip(EXAMPLE_NOTICE);
    bool remove = false;
    ui.context_menu(chip, [&] { remove = ui.entry("Borrar grupo").clicked; });
    return remove;
}

void show_store_groups(Ui& ui, App& app) {
    // Holds the index until the row is drawn; calling `remove_group` inside the loop would change
    // the list being walked.
    std::optional<std::size_t> removed;
    ui.wrap({.gap = 6}, [&] {
        show_muted_label(ui, "Mis grupos");
        for (std::size_t index = 0; index < app.config.grupo.size(); ++index) {
            if (show_group_chip(ui, app, app.config.grupo[index])) removed = index;
        }
        ui.row({.gap = 6}, [&] {
            ui.field(app.new_group_name, {.hint = "Nuevo grupo…", .width = 130, .size = 12.5f});
            const bool named = !is_blank(app.new_group_name);
            if (ui.button("+ Crear", {.size = 12.5f, .enabled = named}).clicked) create_group(app);
        });
        ui.label("clic derecho en un grupo para borrarlo", muted_text(11));
    });
    if (removed) remove_group(app, *removed);
}

std::string categories_text(const Fuente& store) {
    std::vector<std::string_view> labels;
    for (const std::string& key : store.categorias) labels.push_back(category_label(key));
    return join(labels, " · ");
}

// The search outranks the store's own flags: a non-null `search` decides the line even for a store
// that is switched off. Without one, `activa` is tested before `verificada`, so a switched-off
// store reads "desactivada" even when it is verified.
CardStatus card_status(const Fuente& store, const StoreStatus* search) {
    const Palette& colors = palette();
    if (!search) {
        if (!store.activa) return {colors.text_muted, "desactivada"};
        if (store.verificada) return {colors.accent, "búsqueda verificada"};
        return {colors.warning, "por confirmar con Probar todas"};
    }
    if (search->state == StoreStatus::State::Pending) return {colors.warning, "buscando…"};
    if (search->state == StoreStatus::State::Failed) return {colors.danger, search->error};
    // Whatever is neither pending nor failed counts as answered: a `count` of 12 reads "12
    // resultados en tu búsqueda", and 0 is shown the same way.
    return {colors.accent, fmt::format("{} resultados en tu búsqueda", search->count)};
}

void show_store_card_status(Ui& ui, const App& app, const Fuente& store) {
    const CardStatus status = card_status(store, find_store_status(app, store.nombre));
    ui.row({.gap = 6}, [&] {
        show_dot(ui, status.dot);
        ui.label(status.text, secondary_text(12));
    });
}

void show_group_menu(Ui& ui, App& app, const Fuente& store) {
    if (app.config.grupo.empty()) ui.label("Primero crea un grupo arriba", secondary_text(13));
    for (const Grupo& group : app.config.grupo) {
        // A copy for the checkbox to flip. The group itself changes through `toggle_group_member`,
        // and the next draw reads the membership afresh.
        bool member = holds(group.tiendas, store.nombre);
        const Response box = ui.checkbox(group.nombre, member);
        if (is_example_group(app, group.nombre)) box.tooltip(EXAMPLE_NOTICE);
        if (box.changed) {
            toggle_group_member(app, group.nombre, store.nombre);
        }
    }
}

void show_favourite_chip(Ui& ui, App& app, const Fuente& store) {
    // Favourites are kept as names in `app`, not as a flag on the store, so the name is looked up
    // at each draw.
    const bool favourite = holds(app.tiendas_favoritas, store.nombre);
    const Response chip = chip_button(ui, favourite ? "★ Favorita" : "☆ Favorita", favourite);
    chip.tooltip("Tus pedidos frecuentes pueden cotizarse solo en tus favoritas");
    if (chip.clicked) toggle_favourite_store(app, store.nombre);
}

// True when the user asks to remove the store.
bool show_store_card_actions(Ui& ui, App& app, const Fuente& store) {
    const Button small{.size = 12.5f, .padding = {8, 4}};
    Button search = primary_style(store.activa);
    search.size = small.size;

    bool remove = false;
    ui.wrap({.gap = 6}, [&] {
        if (ui.button("Buscar aquí", search).clicked) search_only_in(app, store.nombre);
        show_favourite_chip(ui, app, store);
        if (ui.button("Abrir página ↗", small).clicked) open_link(app, get_store_home_page(store));
        ui.menu("+ Grupo", small, [&] { show_group_menu(ui, app, store); });
        // The test on `propia` comes first, so the button is not even drawn for a store without
        // that flag.
        remove = store.propia && ui.button("Quitar", small).clicked;
    });
    return remove;
}

// True when the user asks to remove the store.
bool show_store_card(Ui& ui, App& app, const Fuente& store) {
    bool remove = false;
    show_card(ui, [&] {
        ui.row([&] {
            ui.label(store.nombre,
                     one_line(store.activa ? Text{.size = 15, .strong = true} : muted_text(15)));
            show_certified_badge(ui, store);
            if (store.propia) show_notice_badge(ui, "tuya");
        });
        ui.label(categories_text(store), muted_text(11.5f));
        show_store_card_status(ui, app, store);
        remove = show_store_card_actions(ui, app, store);
    });
    return remove;
}

void show_store_list(Ui& ui, App& app) {
    // Set to the store whose removal was asked for and used only after drawing, as the loop is
    // still walking pointers to the stores.
    const Fuente* removed = nullptr;
    ui.scroll({.id = "stores", .min_height = 170}, [&] {
        ui.columns({.count = 3, .min_width = 330, .gap = {10, 10}}, [&] {
            for (const Fuente* store : collect_stores_in_scope(app.config, app.stores_page_scope)) {
                // Keyed by name, not by position, so a card keeps its identity when a change of
                // scope moves it within the columns.
                ui.keyed(std::hash<std::string>()(store->nombre), [&] {
                    if (show_store_card(ui, app, *store)) removed = store;
                });
            }
        });
    });
    if (removed) remove_store(app, removed->nombre);
}

}  // namespace

void show_stores_tab(Ui& ui, App& app) {
    show_store_picker(ui, app);
    show_category_chips(ui, app);
    show_store_groups(ui, app);
    ui.space(4);
    show_store_list(ui, app);
}

}  // namespace quilora
