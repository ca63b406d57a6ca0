/*
 * Draws the shared catalogue of local shops from top to bottom: the card that invites sellers to
 * register, a count, the warning to customers and a grid of shop cards. The shops come from
 * app.locales and are only read here; the refresh button calls start_catalog_refresh. Two
 * addresses taken from app.config decide what can be offered: without the form address there are
 * no register buttons, and without the CSV address there is no refresh button.
 */
#include "shops/screens/local_shops.h"

#include "app/links.h"
#include "app/place_jobs.h"
#include "app/widgets.h"
#include "shops/catalog.h"
#include "shops/contact_links.h"
#include "shops/screens/link_button.h"
#include "shops/screens/local_shop_notice.h"
#include "shops/suppliers.h"

namespace quilora {
namespace {

void show_register_invitation(Ui& ui) {
    ui.column({.width = FILL, .min_width = 300, .gap = 3}, [&] {
        ui.label("¿Vendes y no tienes página?",
                 {.size = 16, .color = palette().accent, .strong = true});
        ui.label(
            "Registra tu negocio y tu lista de precios gratis. Para cambiar precios vuelve a "
            "llenar el formulario con el mismo WhatsApp: se actualiza solo en todas las apps.",
            {.size = 12});
        ui.label(
            "Para aparecer, tu negocio debe tener ficha en Google Maps con reseñas. Los clientes "
            "te contactan directo por WhatsApp.",
            muted_text(11));
    });
}

void show_register_actions(Ui& ui, App& app) {
    const std::string form = catalog_form_address(app.config);
    // An empty form address means that there is nowhere to register, so a note takes the place of
    // both buttons and no empty link can be copied or opened.
    if (form.empty()) {
        ui.label("Registro disponible muy pronto", muted_text(12));
        return;
    }
    if (secondary_button(ui, "Copiar liga para compartir").clicked) {
        ui.copy_text(
            "¿Tienes un negocio sin página? Registra tus productos gratis en Morvane Quilora: " +
            form);
    }
    if (primary_button(ui, "Registrar mi negocio").clicked) open_link(app, form);
}

void show_refresh_row(Ui& ui, App& app) {
    const bool has_catalog = !catalog_csv_address(app.config).empty();
    // The row is left out when there is neither a catalogue to refresh nor an error to report. An
    // error alone still brings the row up, without the button.
    if (!has_catalog && !app.catalog_error) return;
    ui.row([&] {
        if (has_catalog && secondary_button(ui, "Actualizar locales").clicked) {
            start_catalog_refresh(app);
        }
        if (app.catalog_error) show_readiness(ui, *app.catalog_error, 11);
    });
}

void show_locales_list(Ui& ui, App& app) {
    ui.column(show_card_frame(12, palette().tint_fill), [&] {
        ui.row({.width = FILL}, [&] {
            show_register_invitation(ui);
            show_register_actions(ui, app);
        });
        show_refresh_row(ui, app);
    });
}

void show_local_shop_warning(Ui& ui) {
    ui.column(notice_frame({10, 6}), [&] {
        ui.label(fmt::format("Aviso para clientes: {}", LOCAL_SHOP_WARNING),
                 {.size = 12, .color = palette().warning});
    });
}

void show_rating(Ui& ui, const Proveedor& shop) {
    if (shop.estrellas) {
        ui.label(proveedor_rating_label(shop) + " · Google Maps",
                 {.size = 12, .color = palette().warning});
    } else {
        ui.label("sin estrellas todavía", muted_text(12));
    }
}

void show_local_shop_card(Ui& ui, App& app, const Proveedor& shop) {
    const Palette& colors = palette();
    show_card(ui, [&] {
        ui.row([&] {
            ui.label(shop.nombre, {.size = 14.5f, .strong = true});
            show_badge_label(ui, "✔ en Google Maps", colors.accent, colors.tint_fill);
        });
        show_rating(ui, shop);
        ui.wrap({.gap = 5}, [&] {
            for (const std::string_view mode : proveedor_sale_mode_labels(shop)) {
                show_badge_label(ui, mode, colors.text_secondary, colors.field_fill);
            }
        });
        if (!shop.direccion.empty()) ui.label(shop.direccion, secondary_text(11.5f));
        // An unknown update date is shown as a dash, so a shop with 12 products and no date reads
        // "12 productos · actualizó —".
        ui.label(fmt::format("{} productos · actualizó {}", shop.productos.size(),
                             shop.actualizado.empty() ? "—" : shop.actualizado),
                 muted_text(11));
        ui.wrap({.gap = 6}, [&] {
            // The chat link is built from the shop's phone and a general greeting, not taken from
            // an offer as in show_local_shop_notice, because a card stands for the whole shop and
            // has no offer at hand.
            show_link_button(ui, app, "WhatsApp",
                             whatsapp_chat_link(app.services, shop.telefono,
                                                "Hola, vi tu negocio en Morvane Quilora. "),
                             {.size = 12.5f, .color = colors.accent});
            show_link_button(ui, app, "Google Maps ↗", shop.maps);
        });
    });
}

}  // namespace

void show_local_shops(Ui& ui, App& app) {
    show_locales_list(ui, app);
    ui.space(6);
    show_muted_label(ui, fmt::format("Locales sin página ({})", app.locales.size()));
    show_local_shop_warning(ui);
    // The empty case returns before the grid but after the invitation and the warning, which are
    // shown with or without shops.
    if (app.locales.empty()) {
        ui.label("Aún no hay locales registrados cerca.", muted_text(12));
        return;
    }
    ui.columns(SUPPLIER_COLUMNS, [&] {
        for (const Proveedor& shop : app.locales) show_local_shop_card(ui, app, shop);
    });
}

}  // namespace quilora
