/*
 * Describes the online stores of the settings and finds physical shops around a place, both as
 * JSON with Spanish keys. The nearby search is a chain: the text is resolved to a place, the place
 * and a radius give shops, and the first of those are described. A failure at any step ends the
 * chain and is returned as it is.
 */
#include "mcp/shop_tools.h"

#include <cmath>

#include "mcp/arguments.h"
#include "mcp/search.h"
#include "shops/contact_links.h"
#include "shops/nearby_search.h"
#include "shops/place_lookup.h"
#include "sources/store_marks.h"

namespace quilora {
namespace {

constexpr std::size_t MAX_SHOPS = 20;

Json store_to_mcp_json(const Fuente& store) {
    return Json::Object{
        {"nombre", store.nombre},
        {"categorias", to_json_array(store.categorias)},
        {"activa", store.activa},
        {"certificada", store.certificada},
        {"verificada", store.verificada},
        {"propia", store.propia},
        {"pagina", get_store_home_page(store)},
    };
}

Json group_to_mcp_json(const Grupo& group) {
    return Json::Object{{"nombre", group.nombre}, {"tiendas", to_json_array(group.tiendas)}};
}

// The distance is given to a tenth of a kilometre: 1.26 becomes 12.6, rounds to 13 and is given as
// 1.3.
Json shop_to_mcp_json(const Services& services, const NearbyShop& shop) {
    return Json::Object{
        {"nombre", shop.nombre},
        {"tipo", shop.tipo},
        {"distancia_km", std::round(shop.distancia_km * 10) / 10},
        {"telefono", shop.telefono},
        {"direccion", shop.direccion},
        {"horario", shop.horario},
        {"pagina", shop.pagina},
        {"mapa", maps_link(services, shop)},
        {"fuente", shop.fuente},
    };
}

}  // namespace

// Inactive stores are listed too, told apart by `activa`.
Json list_stores_tool() {
    const Config config = load_config_mcp();
    return Json::Object{
        {"tiendas", to_json_array(config.fuente, store_to_mcp_json)},
        {"grupos", to_json_array(config.grupo, group_to_mcp_json)},
    };
}

Result<Json> nearby_shops_tool(const Services& services, const Json& arguments) {
    const Result<std::string> where = read_required_text(arguments, "ubicacion");
    if (!where) return where.error();
    // Without a number the radius is 5 km. Others are brought into range instead of refused: 0.1
    // becomes 0.5 and 100 becomes 30.
    const double radius_km = std::clamp(arguments["radio_km"].number().value_or(5), 0.5, 30.0);

    const Result<GeoPlace> place = geocode_place(services, *where);
    if (!place) return place.error();
    auto shops = search_nearby_shops(services, *place, radius_km, load_config_mcp().denue_token);
    if (!shops) return shops.error();
    // The smaller size keeps resize from adding blank shops: 35 shops become 20, and 8 stay 8. The
    // cut is made at the end, so it relies on the search giving the nearest first.
    shops->resize(std::min(shops->size(), MAX_SHOPS));

    const auto describe = [&](const NearbyShop& shop) { return shop_to_mcp_json(services, shop); };
    return Json::Object{
        {"ubicacion", place->nombre},
        {"tiendas", to_json_array(*shops, describe)},
        {"creditos", "Datos de OpenStreetMap (ODbL) y DENUE del INEGI"},
    };
}

}  // namespace quilora
