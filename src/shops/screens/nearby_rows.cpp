/*
 * Lists the nearest shops as compact rows, with name and details on the left and distance and map
 * link on the right; the shop selected on the map has its name in the accent colour.
 */
#include "shops/screens/nearby_rows.h"

#include "app/widgets.h"
#include "base/text.h"
#include "shops/contact_links.h"
#include "shops/distance.h"
#include "shops/screens/link_button.h"

namespace quilora {
namespace {

void show_nearby_row_info(Ui& ui, const NearbyShop& shop, bool selected) {
    const std::string details = join_non_empty({shop.direccion, shop.telefono}, " · ");
    ui.column({.width = FILL, .gap = 1}, [&] {
        ui.label(shop.nombre,
                 one_line({.size = 13, .color = selected ? palette().accent : palette().text}));
        // A shop with neither address nor phone shows its type on this line instead.
        ui.label(details.empty() ? shop.tipo : details, one_line(muted_text(11)));
    });
}

void show_nearby_row_actions(Ui& ui, App& app, const NearbyShop& shop) {
    ui.label(distance_label(shop.distancia_km),
             {.size = 12.5f, .color = palette().accent, .overflow = Overflow::Extend});
    show_link_button(ui, app, "Mapa", maps_link(app.services, shop));
}

void show_nearby_row(Ui& ui, App& app, const NearbyShop& shop, bool selected) {
    ui.row({.width = FILL}, [&] {
        show_nearby_row_info(ui, shop, selected);
        show_nearby_row_actions(ui, app, shop);
    });
}

}  // namespace

void show_nearby_rows(Ui& ui, App& app, std::size_t limit) {
    ui.column({.width = FILL, .gap = 5}, [&] {
        // A limit above the number of shops shows them all, and 0 shows none.
        for (std::size_t i = 0; i < std::min(limit, app.nearby_shops.size()); ++i) {
            if (i > 0) ui.separator();
            show_nearby_row(ui, app, app.nearby_shops[i], app.selected_map_shop == i);
        }
    });
}

}  // namespace quilora
