/*
 * Draws the card that edits one frequent order, writing each change straight into the `Pedido` it
 * is given. It neither saves nor deletes: the caller compares the copy with the stored order and
 * acts on the returned flag. The settings grid, the article rows and the row for adding articles
 * all work on that same order. The text typed for a new article lives in `App` instead, so it is
 * not part of the order until it is added.
 */
#include "orders/screens/order_editor.h"

#include "app/demo.h"
#include "app/widgets.h"
#include "base/lists.h"
#include "base/numbers.h"
#include "base/text.h"
#include "orders/order_texts.h"

namespace quilora {
namespace {

// That of the articles' counts, so that the new one lines up under them.
constexpr float COUNT_WIDTH = 80;
// Shared by the rows of existing articles and the row that adds one, which keeps their text fields
// equally wide.
constexpr float ARTICLE_WIDTH = 360;

// Stores the number of days, not the label. The order's current value is marked by equality, so
// one that matches no option leaves every entry unmarked.
void show_frequency_list(Ui& ui, Pedido& order, float width) {
    ui.combo(frequency_label(order.cada_dias), {.id = "frec", .width = width}, [&] {
        for (const auto& [days, label] : FREQUENCY_OPTIONS) {
            if (ui.entry(label, order.cada_dias == days).clicked) order.cada_dias = days;
        }
    });
}

void show_where_list(Ui& ui, Pedido& order, float width) {
    ui.combo(where_label(order.donde), {.id = "donde", .width = width}, [&] {
        for (const auto& [value, label] : WHERE_OPTIONS) {
            if (ui.entry(label, order.donde == value).clicked) order.donde = value;
        }
    });
}

// The choice is kept as a bare name, the same for a supplier and a store. The decorated text is
// for display only: storing it would break the comparison that marks the chosen entry.
void show_favourite_store_list(Ui& ui, const App& app, Pedido& order, float width) {
    const auto show_choice = [&](std::string_view text, const std::string& name) {
        if (ui.entry(text, order.tienda_favorita == name).clicked) order.tienda_favorita = name;
    };
    // Built from the order, not from the lists below, so a chosen store that is no longer active
    // still shows here although it cannot be picked again. The star here goes before any choice;
    // in the entries it marks only the user's favourite stores.
    const std::string shown =
        order.tienda_favorita.empty() ? "Elegir…" : "★ " + order.tienda_favorita;
    ui.combo(shown, {.id = "tfav", .width = width}, [&] {
        for (const Proveedor& supplier : app.proveedores) {
            // Example suppliers are offered only to an example order.
            if (supplier.example && !order.example) continue;
            show_choice(fmt::format("{} (proveedor local)", supplier.nombre), supplier.nombre);
        }
        for (const Fuente& store : app.config.fuente) {
            if (!store.activa) continue;
            const bool favourite = holds(app.tiendas_favoritas, store.nombre);
            show_choice(favourite ? "★ " + store.nombre : store.nombre, store.nombre);
        }
    });
}

// Two settings a line, or one where the card is narrow.
void show_order_settings_grid(Ui& ui, const App& app, Pedido& order) {
    constexpr float WIDE = 290;
    // At 799 wide there are two columns, one caption and one control, and every control is 290. At
    // 800 there are four, and the controls of the first pair shrink to 220.
    const bool narrow = ui.available().x < 800;
    const float first = narrow ? WIDE : 220;
    const Text caption = muted_text(12);
    ui.grid({.columns = narrow ? 2u : 4u, .gap = {12, 8}}, [&] {
        ui.label("Se repite", caption);
        show_frequency_list(ui, order, first);
        ui.label("Dónde cotizar", caption);
        show_where_list(ui, order, WIDE);
        ui.label("Tienda favorita", caption);
        show_favourite_store_list(ui, app, order, first);
        ui.label("WhatsApp del proveedor", caption);
        ui.field(order.whatsapp, {.hint = "55 1234 5678 (opcional)", .width = WIDE});
    });
}

// True when the user asks to remove the article.
bool show_order_article_row(Ui& ui, Articulo& article) {
    bool remove = false;
    ui.row([&] {
        count_field(ui, article.cantidad, " pzas");
        ui.field(article.busqueda, {.width = ARTICLE_WIDTH, .min_width = 120});
        // An article with an address stands for one exact product of a store, so the row names
        // that store beside the search text.
        if (!article.url.empty()) {
            ui.label(fmt::format("★ producto exacto · {}", article.tienda),
                     one_line({.size = 10.5f,
                               .color = palette().warning,
                               .background = palette().notice_fill}));
        }
        remove = secondary_button(ui, "Quitar").clicked;
    });
    return remove;
}

// The removal waits until the loop is over, because erasing inside it would invalidate both
// `article` and the end that the loop compares with.
void show_order_articles(Ui& ui, std::vector<Articulo>& articles) {
    auto removed = articles.end();
    ui.column([&] {
        for (auto article = articles.begin(); article != articles.end(); ++article) {
            if (show_order_article_row(ui, *article)) removed = article;
        }
    });
    if (removed != articles.end()) articles.erase(removed);
}

// Blank text adds nothing. A count that cannot be parsed becomes 1, and so does a typed 0: `max(0,
// 1)` gives 1. Only the article text is cleared afterwards; the typed count stays for the next
// one.
void add_typed_article(App& app, Pedido& order) {
    if (is_blank(app.order_article_text)) return;
    const std::uint32_t count = parse_typed_count(app.order_article_qty).value_or(1);
    order.articulos.push_back({std::string(trim(app.order_article_text)), std::max(count, 1u)});
    app.order_article_text.clear();
}

void show_favourites_menu(Ui& ui, std::span<const Articulo> favourites, Pedido& order) {
    ui.menu("★ De mis favoritos ▾", {.size = 13}, [&] {
        for (const Articulo& favourite : favourites) {
            // The example's would go from the user's order with the example.
            if (favourite.example && !order.example) continue;
            if (ui.entry(favourite_label(favourite, 40)).clicked) {
                // Copies the whole favourite, with its address and store, so the order asks for
                // that exact product and not just for its search text.
                order.articulos.push_back(favourite);
            }
        }
    });
}

void show_add_article_row(Ui& ui, App& app, Pedido& order) {
    ui.wrap([&] {
        ui.row([&] {
            ui.field(app.order_article_qty, {.width = COUNT_WIDTH, .min_width = COUNT_WIDTH});
            const Response text = ui.field(
                app.order_article_text,
                {.hint = "Agregar artículo: tortilla de maíz 10 kg", .width = ARTICLE_WIDTH});
            // The button goes first in the condition so that it is drawn in every frame. With
            // `text.submitted` on the left, pressing Enter would skip drawing it.
            if (secondary_button(ui, "+ Agregar").clicked || text.submitted) {
                add_typed_article(app, order);
            }
        });
        if (!app.favoritos.empty()) show_favourites_menu(ui, app.favoritos, order);
    });
}

}  // namespace

bool show_order_editor(Ui& ui, App& app, Pedido& order) {
    bool remove = false;
    show_card(ui, [&] {
        if (order.example) show_notice_badge(ui, EXAMPLE_NOTICE);
        ui.row({.gap = 12}, [&] {
            ui.field(order.nombre, {.width = 320, .size = 18});
            ui.checkbox("Activo", order.activo);
            ui.spacer();
            remove = secondary_button(ui, "Borrar").clicked;
        });
        show_order_settings_grid(ui, app, order);
        // The example's favourite store is not the user's.
        const bool no_favourites =
            order.example ? app.tiendas_favoritas.empty() : own_favourite_stores(app).empty();
        // The hint appears only while the order is to be quoted in favourite stores and there are
        // none to ask. The literal is the value stored in `donde`, not its label.
        if (order.donde == "favoritas" && no_favourites) {
            ui.label("Aún no marcas tiendas favoritas: ve a Tiendas y toca ☆ Favorita.",
                     {.size = 12, .color = palette().warning});
        }
        ui.space(8);
        show_muted_label(ui, "Lo que compras cada vez");
        show_order_articles(ui, order.articulos);
        show_add_article_row(ui, app, order);
    });
    return remove;
}

}  // namespace quilora
