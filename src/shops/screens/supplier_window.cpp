/*
 * Draws the dialog that adds or edits a supplier, working on `app.supplier_form`, which doubles as
 * the open flag: no form, no window. The fields write straight into the form's supplier, pasted
 * text is counted as it changes and merged into the product list on a click, and a photo's path or
 * a dropped file goes to the photo reader. Saving and deleting are only reported as an `Outcome`
 * while drawing; they are carried out, or the form is discarded, after the dialog is done.
 */
#include "shops/screens/supplier_window.h"

#include "app/demo.h"
#include "app/supplier_actions.h"
#include "app/widgets.h"
#include "base/lists.h"
#include "base/text.h"
#include "shops/price_list.h"
#include "shops/suppliers.h"

namespace quilora {
namespace {

// What the buttons asked for in one draw; `Editing` stands for no request.
enum class Outcome { Editing, Save, Delete };

void show_sale_modes(Ui& ui, Proveedor& supplier) {
    // An empty list is filled by the same fallback to `tipo` that the labels use, so the boxes
    // agree with them. As this runs at each draw, clearing the last tick brings a known `tipo`
    // back.
    if (supplier.formas.empty()) supplier.formas = proveedor_sale_modes(supplier);
    ui.wrap({.gap = 12}, [&] {
        for (const SaleMode& mode : SALE_MODES) {
            bool ticked = holds(supplier.formas, mode.key);
            if (!ui.checkbox(mode.label, ticked).changed) continue;
            if (ticked) {
                supplier.formas.emplace_back(mode.key);
            } else {
                std::erase(supplier.formas, mode.key);
            }
        }
    });
}

void show_supplier_details(Ui& ui, Proveedor& supplier) {
    const auto field = [&](std::string_view label, std::string& text, std::string_view hint,
                           float width = FILL) {
        ui.label(label, {.overflow = Overflow::Extend});
        ui.field(text, {.hint = hint, .width = width});
    };
    ui.grid({.columns = 2, .gap = {12, 8}}, [&] {
        field("Nombre", supplier.nombre, "Tlapalería Lupita");
        ui.label("Cómo vende");
        show_sale_modes(ui, supplier);
        field("Teléfono / WhatsApp", supplier.telefono, "55 1234 5678", 200);
        field("Dirección", supplier.direccion, "Calle, colonia (opcional)");
        field("Página web", supplier.web, "si tiene tienda en línea (opcional)");
        field("Notas", supplier.notas, "días de entrega, crédito, mínimo de compra…");
    });
}

void show_paste_box(Ui& ui, SupplierForm& form) {
    show_muted_label(ui, "Lista de precios");
    ui.label(
        "Pega su lista como venga: de Excel, de un mensaje de WhatsApp o escrita (\"Cemento gris "
        "50 kg $245\").",
        secondary_text(11.5f));
    ui.field(form.paste_text,
             {.hint = "Cemento gris 50 kg $245\nVarilla 3/8   189.50\nClavo 2 1/2 caja 100 - 85",
              .width = FILL,
              .rows = 4});
}

void show_photo_row(Ui& ui, App& app) {
    ui.row([&] {
        ui.label("¿Te la mandó en foto?", {.size = 12, .overflow = Overflow::Extend});
        ui.field(app.photo_path,
                 {.hint = "arrastra la foto aquí o pega su ruta (C:\\...\\lista.jpg)",
                  .width = FILL,
                  .size = 12.5f});
        // While a reading runs, the spinner takes the button's place, so a second one cannot be
        // started from this row.
        if (app.reading_photo) {
            ui.spinner();
            ui.label("leyendo la foto…", {.size = 11.5f, .color = palette().warning});
        } else if (secondary_button(ui, "Leer foto con IA", !is_blank(app.photo_path)).clicked) {
            read_typed_photo(app);
        }
    });
    if (!app.photo_status) return;
    // The leading mark is the only sign of success: a message starting with "✔" gets the accent
    // colour, other text the danger colour. Whoever sets `photo_status` must keep to that.
    const bool read = app.photo_status->starts_with("✔");
    ui.label(*app.photo_status,
             {.size = 11.5f, .color = read ? palette().accent : palette().danger});
}

void show_add_products_row(Ui& ui, SupplierForm& form) {
    // The text is parsed for its count only when it differs from the text last counted, not at
    // each draw. Clearing the box after a merge is a change too, so the next draw counts again.
    if (form.parsed_text != form.paste_text) {
        form.parsed_text = form.paste_text;
        form.pasted_count = parse_price_list(form.paste_text).size();
    }
    const std::size_t count = form.pasted_count;
    ui.row([&] {
        if (primary_button(ui, fmt::format("Agregar {} productos", count), count > 0).clicked) {
            // Parsed again because only the count is kept from the step above. With 3 prices found
            // the button reads "Agregar 3 productos"; the box is then emptied, so another click
            // cannot merge the same text twice.
            merge_price_list(form.supplier.productos, parse_price_list(form.paste_text));
            form.paste_text.clear();
        } else if (count == 0 && !is_blank(form.paste_text)) {
            ui.label("No encontré precios en ese texto",
                     {.size = 11.5f, .color = palette().warning});
        }
    });
}

// True when the line is to go.
bool show_product_line(Ui& ui, Producto& product) {
    bool removed = false;
    ui.row({.width = FILL}, [&] {
        ui.field(product.nombre, {.width = FILL});
        price_field(ui, product.precio, 1);
        count_field(ui, product.piezas, " pzas");
        removed = secondary_button(ui, "Quitar").clicked;
    });
    return removed;
}

void show_product_lines(Ui& ui, std::vector<Producto>& products) {
    if (products.empty()) return;
    // At most one row goes per draw, and only after the list is finished: erasing earlier would
    // shift the rows and leave the row count stale for those still to be drawn.
    std::optional<std::size_t> removed;
    ui.list({.scroll = {.id = "products", .min_height = 90}, .rows = products.size(), .gap = 5},
            [&](std::size_t row) {
                if (show_product_line(ui, products[row])) removed = row;
            });
    if (removed) products.erase(products.begin() + *removed);
}

Outcome show_window_buttons(Ui& ui, App& app, const SupplierForm& form) {
    Outcome outcome = Outcome::Editing;
    // Saving needs a name that is not blank, and so does adding the supplier's page as a store.
    const bool named = !is_blank(form.supplier.nombre);
    ui.row([&] {
        if (primary_button(ui, "Guardar", named).clicked) outcome = Outcome::Save;
        // A store made of the example's would stay under its made-up name.
        if (!form.supplier.example && !is_blank(form.supplier.web) &&
            secondary_button(ui, "Buscar también en su página", named)
                .tooltip("La agrega como tienda en línea")
                .clicked) {
            add_supplier_page_as_store(app);
        }
        ui.spacer();
        // An absent `index` marks a supplier that is not in the list yet, so there is nothing to
        // delete.
        if (form.index && ui.button("Borrar proveedor", {.color = palette().danger}).clicked) {
            outcome = Outcome::Delete;
        }
    });
    return outcome;
}

}  // namespace

void show_price_list_window(Ui& ui, App& app) {
    if (!app.supplier_form) return;
    SupplierForm& form = *app.supplier_form;
    // Only the first of several files dropped together is read.
    if (!ui.dropped_files().empty()) read_dropped_photo(app, ui.dropped_files().front());

    Outcome outcome = Outcome::Editing;
    const Dialog dialog{.id = "supplier",
                        .title = form.index ? "Proveedor" : "Nuevo proveedor",
                        .width = 640,
                        .height = 620,
                        .resizable = true};
    const bool open = ui.dialog(dialog, [&] {
        // The buttons stay in view in a low window.
        ui.scroll({.id = "form"}, [&] {
            if (form.supplier.example) show_notice_badge(ui, EXAMPLE_NOTICE);
            show_supplier_details(ui, form.supplier);
            ui.space(6);
            show_paste_box(ui, form);
            show_photo_row(ui, app);
            show_add_products_row(ui, form);
            show_product_lines(ui, form.supplier.productos);
        });
        ui.separator();
        outcome = show_window_buttons(ui, app, form);
    });

    // Acting here rather than in the callback keeps `form` valid until the last widget is drawn. A
    // save or delete takes precedence over closing; closing alone drops the form and the edits in
    // it.
    if (outcome == Outcome::Save) {
        save_supplier_form(app);
    } else if (outcome == Outcome::Delete) {
        delete_edited_supplier(app);
    } else if (!open) {
        app.supplier_form.reset();
    }
}

}  // namespace quilora
