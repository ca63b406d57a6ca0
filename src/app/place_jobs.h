#pragma once

#include "app/app.h"

namespace quilora {

// Without `force`, a place that is known or being looked up is not looked up again.
void start_postal_code_lookup(App& app, bool force);
void start_ip_location(App& app);
// Whichever of the two the location switch asks for.
void start_place_lookup(App& app);
// Drops the place, its shops and any lookup under way.
void forget_place(App& app);

void start_catalog_refresh(App& app);

}  // namespace quilora
