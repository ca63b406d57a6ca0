/*
 * Draws the page of suppliers: header, local shops, then the user's own suppliers as cards. The
 * cards change no supplier themselves; the add and edit buttons fill `app.supplier_form`, whose
 * presence opens the supplier window. Cards are drawn by their index in `app.proveedores`, and
 * that index travels with the form to tie the edits to their entry.
 */
#include "shops/screens/suppliers_tab.h"

#include "app/widgets.h"
#include "base/text.h"
#include "shops/contact_links.h"
#include "shops/price_list.h"
#include "shops/screens/link_button.h"
#include "shops/screens/local_shops.h"
#include "shops/suppliers.h"

namespace quilora {
namespace {

void show_proveedores_header(Ui& ui, App& app) {
    ui.row([&] {
        show_page_title(ui, "Proveedores y locales");
        ui.spacer();
        if (primary_button(ui, "+ Agregar proveedor").clicked) {
            // No `index` is given, which is how the form tells a new supplier from one already in
            // the list.
            app.supplier_form = {.supplier = new_proveedor()};
        }
    });
    ui.label(
        "Tus proveedores (solo los ves tú) y los locales sin página que se registran solos en el "
        "catálogo compartido.",
        secondary_text(13));
}

void show_list_summary(Ui& ui, std::span<const Producto> list) {
    const std::string count = fmt::format("{} productos en su lista", list.size());
    // An empty list still gets its line, "0 productos en su lista", but in the warning colour.
    ui.label(join_non_empty({count, latest_update(list)}, " · "),
             {.size = 12, .color = list.empty() ? palette().warning : palette().accent});
}

void show_contact_buttons(Ui& ui, App& app, const Proveedor& supplier) {
    show_link_button(ui, app, "WhatsApp",
                     whatsapp_chat_link(app.services, supplier.telefono, "Hola, "));
    show_link_button(
        ui, app, "Pedir lista de precios",
        proveedor_whatsapp_link(app.services, supplier, price_list_request_text(supplier.nombre)),
        {.size = 12.5f}, "Le escribe por WhatsApp pidiendo su lista actualizada");
    show_link_button(ui, app, "Llamar", proveedor_phone_link(supplier).value_or(""));
}

void show_proveedor_card(Ui& ui, App& app, std::size_t index) {
    const Proveedor& supplier = app.proveedores[index];
    show_card(ui, [&] {
        ui.label(supplier.nombre, {.size = 15, .strong = true});
        ui.wrap({.gap = 5}, [&] {
            for (const std::string_view mode : proveedor_sale_mode_labels(supplier)) {
                show_notice_badge(ui, mode);
            }
        });
        if (!supplier.telefono.empty()) ui.label("Tel. " + supplier.telefono, secondary_text(12));
        if (!supplier.direccion.empty()) ui.label(supplier.direccion, muted_text(11.5f));
        show_list_summary(ui, supplier.productos);
        ui.wrap({.gap = 6}, [&] {
            Button edit = primary_style();
            edit.size = 12.5f;
            if (ui.button("Editar / lista", edit).clicked) {
                // The form gets a copy, so typing in the window leaves the card as it is until the
                // form is saved; `index` says which entry the copy came from.
                app.supplier_form = {.index = index, .supplier = supplier};
            }
            // Without a phone number the row holds the edit button alone.
            if (!supplier.telefono.empty()) show_contact_buttons(ui, app, supplier);
        });
    });
}

void show_proveedores_list(Ui& ui, App& app) {
    // The heading is drawn even for a count of 0, with a hint below it in place of the cards.
    show_muted_label(ui, fmt::format("Mis proveedores ({})", app.proveedores.size()));
    if (app.proveedores.empty()) {
        ui.label(
            "Agrega uno con su teléfono y pega su lista de precios (de Excel, de WhatsApp o "
            "escrita).",
            muted_text(13));
        return;
    }
    ui.columns(SUPPLIER_COLUMNS, [&] {
        for (std::size_t i = 0; i < app.proveedores.size(); ++i) show_proveedor_card(ui, app, i);
    });
}

}  // namespace

void show_proveedores_tab(Ui& ui, App& app) {
    show_proveedores_header(ui, app);
    ui.space(6);
    show_local_shops(ui, app);
    ui.space(8);
    show_proveedores_list(ui, app);
}

}  // namespace quilora
