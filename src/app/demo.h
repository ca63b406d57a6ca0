#pragma once

#include "app/app.h"

namespace quilora {

// The user's own, while the example stands in for it.
struct BeforeDemo {
    History history;
    std::optional<std::vector<Proveedor>> locales;
    std::string actualizado;
    std::string ubicacion;
    std::string looked_up_place;
    bool usar_ubicacion = false;
    // Nothing unless its lookup had ended well.
    std::optional<GeoPlace> place;
    std::vector<NearbyShop> nearby_shops;
    // The user has since changed the suppliers, and their file waits for the example's end.
    bool suppliers_unsaved = false;
};

// Fills every screen with an example that needs no network.
void load_demo_data(App& app);
// Real work begins: the example's offers go, what it only stood in for comes back, and saving
// resumes.
void end_demo(App& app);

}  // namespace quilora
