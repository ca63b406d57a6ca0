/*
 * Looks up the user's place and the shops around it, and refreshes the shop catalog, in background
 * jobs that answer with messages. A place job sends `Located` and, only if the place was found,
 * `NearbyShops`. Both carry the generation that was current when the job started, and
 * `apply_message` drops them once that number is no longer the latest. `locating` stays true until
 * the shops or a failure arrive, not just until the place is known.
 */
#include "app/place_jobs.h"

#include <tuple>

#include "app/demo.h"
#include "app/jobs.h"
#include "base/dates.h"
#include "base/text.h"
#include "shops/catalog.h"
#include "shops/nearby_search.h"
#include "shops/place_lookup.h"

namespace quilora {
namespace {

// Finds the place and then, after the pause, the shops around it.
void start_place_job(App& app, std::function<Result<GeoPlace>()> locate, Milliseconds pause) {
    app.locating = true;
    app.nearby_error.reset();
    // The counter goes up during the call itself, so a job already under way is outdated from here
    // on; it is not stopped, but its messages are ignored. Radius and token are copied, so the job
    // does not read the settings while the window may be changing them.
    app.jobs->start([locate, pause, generation = ++app.location_generation,
                     &services = app.services, radius = nearby_radius_km(app.config),
                     token = app.config.denue_token](Jobs& jobs) {
        const Result<GeoPlace> place = locate();
        jobs.send(Located{generation, place});
        if (!place) return;
        if (pause.count() > 0) pause_for(pause);
        jobs.send(NearbyShops{generation, search_nearby_shops(services, *place, radius, token)});
    });
}

void set_nearby_shops(App& app, std::vector<NearbyShop> shops) {
    app.nearby_shops = std::move(shops);
    // A selection made in the old list means nothing in the new one.
    app.selected_map_shop.reset();
}

}  // namespace

void start_postal_code_lookup(App& app, bool force) {
    const std::string text(trim(app.ubicacion));
    // After a failed lookup there is neither a place nor `locating`, so the same text may be tried
    // again without `force`.
    const bool known = (app.place || app.locating) && text == app.looked_up_place;
    if (text.empty() || (known && !force)) return;
    app.looked_up_place = text;
    start_place_job(
        app, [text, &services = app.services] { return geocode_place(services, text); },
        NOMINATIM_PAUSE);
}

void start_ip_location(App& app) {
    start_place_job(
        app, [&services = app.services] { return locate_user_by_ip(services); }, Milliseconds(0));
}

void start_place_lookup(App& app) {
    if (app.usar_ubicacion) return start_ip_location(app);
    start_postal_code_lookup(app, true);
}

void forget_place(App& app) {
    // Without a new generation, a job under way would bring the place back.
    ++app.location_generation;
    app.locating = false;
    app.place.reset();
    app.nearby_error.reset();
    app.ubicacion.clear();
    set_nearby_shops(app, {});
}

void apply_message(App& app, Located message) {
    if (message.generation != app.location_generation) return;
    if (!message.place) {
        app.locating = false;
        app.place.reset();
        app.nearby_error = message.place.error().text;
        return;
    }
    // Noting the name as looked up too makes a later unforced lookup of that same text count as
    // known.
    if (app.usar_ubicacion) app.ubicacion = app.looked_up_place = message.place->nombre;
    // Shops near another place would show with distances that are not from here.
    if (app.place != *message.place) set_nearby_shops(app, {});
    app.place = *std::move(message.place);
    app.nearby_error.reset();
}

void apply_message(App& app, NearbyShops message) {
    if (message.generation != app.location_generation) return;
    app.locating = false;
    if (message.shops) {
        set_nearby_shops(app, *std::move(message.shops));
    } else {
        // The place stays, and so do any shops already shown for it.
        app.nearby_error = message.shops.error().text;
    }
}

void start_catalog_refresh(App& app) {
    const std::string link = catalog_csv_address(app.config);
    if (link.empty()) return;
    // This field carries progress and success texts as well as errors.
    app.catalog_error = "Actualizando catálogo de locales…";
    app.jobs->start(
        [link, key = app.config.google_places_key, &services = app.services](Jobs& jobs) {
            jobs.send(CatalogRefreshed{fetch_catalog(services, link, key)});
        });
}

void apply_message(App& app, CatalogRefreshed message) {
    if (!message.result) {
        // The earlier catalog stays in use after a failed refresh.
        app.catalog_error = message.result.error().text;
        return;
    }
    app.catalog_error =
        fmt::format("✔ {} locales verificados · {}", message.result->size(), now_label());
    // The file is only a copy of the sheet, which the next start fetches again.
    std::ignore = save_locales(*message.result);
    // During the demo the user's own data is set aside, so the new catalog goes there as well as
    // into the view. The copy must come before the next line moves the result away.
    if (app.demo_mode) app.before_demo->locales = *message.result;
    app.locales = *std::move(message.result);
}

}  // namespace quilora
