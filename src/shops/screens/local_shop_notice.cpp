/*
 * Draws the boxed notice about an offer's seller: details first, then the warning, then the
 * contact buttons. The supplier is looked up by offer.store, and when find_supplier gives null
 * only the warning is shown, so the warning appears for any offer. The WhatsApp button takes its
 * address from the offer, while the phone and map buttons take theirs from the shop.
 */
#include "shops/screens/local_shop_notice.h"

#include "app/supplier_actions.h"
#include "app/widgets.h"
#include "shops/contact_links.h"
#include "shops/screens/link_button.h"
#include "shops/suppliers.h"

namespace quilora {
namespace {

void show_local_shop_badges(Ui& ui, const Proveedor& shop) {
    // With neither the flag nor a rating there is nothing to draw, so the wrap row is not opened
    // at all.
    if (!shop.externo && !shop.estrellas) return;
    const Palette& colors = palette();
    ui.wrap({.gap = 5}, [&] {
        if (shop.externo) {
            show_badge_label(ui, "Local sin página", colors.on_accent, colors.warning);
        }
        if (shop.externo && shop.verificado) {
            show_badge_label(ui, "✔ con ficha en Google Maps", colors.accent, colors.card_fill);
        }
        if (shop.estrellas) {
            ui.label(proveedor_rating_label(shop) + " en Google Maps",
                     {.size = 12, .color = colors.warning});
        }
    });
}

void show_local_shop_details(Ui& ui, const Proveedor& shop) {
    show_local_shop_badges(ui, shop);
    if (!shop.direccion.empty()) ui.label(shop.direccion, {.size = 11.5f});
    if (!shop.actualizado.empty()) {
        ui.label("Actualizó su lista: " + shop.actualizado, muted_text(11));
    }
}

void show_local_shop_contacts(Ui& ui, App& app, const Proveedor& shop, const Offer& offer) {
    ui.wrap({.gap = 5}, [&] {
        show_link_button(ui, app, "WhatsApp", offer.url,
                         {.size = 12.5f, .color = palette().accent});
        // A shop with no usable phone link gives an empty address, which leaves the button out.
        show_link_button(ui, app, "Llamar", proveedor_phone_link(shop).value_or(""));
        show_link_button(ui, app, "Ver estrellas en Google Maps ↗", shop.maps);
    });
}

}  // namespace

void show_local_shop_notice(Ui& ui, App& app, const Offer& offer) {
    const Proveedor* shop = find_supplier(app, offer.store);
    ui.column(notice_frame(8), [&] {
        if (shop) show_local_shop_details(ui, *shop);
        ui.label(LOCAL_SHOP_WARNING, {.size = 11.5f, .color = palette().warning});
        if (shop) show_local_shop_contacts(ui, app, *shop, offer);
    });
}

}  // namespace quilora
