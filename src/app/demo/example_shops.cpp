/*
 * Makes the example's place, the shops near it, the user's suppliers and the local shops of the
 * catalogue, all from text written here. Distances and price lists are not typed in as results:
 * they go through the app's own distance, price list and catalogue import functions, so the text
 * has to stay in the forms that those read. The shops, suppliers and catalogue entries are each
 * marked as example records before they are returned, which is how they are told from the user's
 * own.
 */
#include "app/demo/examples.h"
#include "base/text.h"
#include "shops/catalog.h"
#include "shops/catalog_import.h"
#include "shops/distance.h"
#include "shops/price_list.h"
#include "shops/suppliers.h"

namespace quilora {

GeoPlace make_demo_place() {
    return {"Lindavista, Gustavo A. Madero, CDMX (ejemplo)", 19.4955, -99.129};
}

std::vector<NearbyShop> make_demo_shops() {
    // Written from nearest to farthest, about 0.3 km to 1.9 km from `make_demo_place`. Nothing
    // here sorts them, so a new shop or a moved place needs the order checked by hand. The last
    // shop has no phone or opening hours, and those fields keep their defaults.
    std::vector<NearbyShop> shops = {
        {.nombre = "Ferretería D (ejemplo)",
         .tipo = "Ferretería",
         .telefono = "55 5555 0101",
         .direccion = "Av. Montevideo 120, Lindavista",
         .horario = "Lu-Sá 08:00-19:00",
         .lat = 19.4981,
         .lon = -99.1302},
        {.nombre = "Tlapalería La Tuerca (ejemplo)",
         .tipo = "Ferretería",
         .telefono = "55 5555 0102",
         .direccion = "Calle Ticomán 45, Lindavista",
         .horario = "Lu-Do 09:00-20:00",
         .lat = 19.4912,
         .lon = -99.1251},
        {.nombre = "Materiales El Constructor (ejemplo)",
         .tipo = "Materiales",
         .telefono = "55 5555 0103",
         .direccion = "Av. Instituto Politécnico 300",
         .horario = "Lu-Sá 07:00-18:00",
         .lat = 19.5031,
         .lon = -99.1388},
        {.nombre = "Tienda en línea A · sucursal (ejemplo)",
         .tipo = "Mejoras para el hogar",
         .telefono = "55 5555 0104",
         .direccion = "Av. Insurgentes Norte 1500",
         .horario = "Lu-Do 07:00-22:00",
         .lat = 19.487,
         .lon = -99.142},
        {.nombre = "Pinturas y Ferretería Norte (ejemplo)",
         .tipo = "Pinturas",
         .direccion = "Calz. Ticomán 820",
         .lat = 19.5102,
         .lon = -99.1199},
    };
    const GeoPlace place = make_demo_place();
    for (NearbyShop& shop : shops) {
        shop.fuente = "Ejemplo";
        shop.example = true;
        // Measured from the same place that the example shows, so moving that place moves these
        // figures with it.
        shop.distancia_km = haversine_km(place.lat, place.lon, shop.lat, shop.lon);
    }
    return shops;
}

std::vector<Proveedor> make_demo_suppliers() {
    Proveedor materials = new_proveedor();
    materials.nombre = "Materiales Don Beto (ejemplo)";
    materials.telefono = "55 5555 0199";
    materials.direccion = "Av. Ticomán 410, GAM";
    materials.notas = "Entrega martes y viernes";
    materials.formas = {"tienda", "surtido", "menudeo", "mayoreo"};
    materials.example = true;
    // One product on each line, its price after the `$`; the line breaks inside the text are what
    // separates the products.
    materials.productos = parse_price_list(
        "Tornillo para madera 1 1/2 caja 100 piezas $92\n"
        "Cemento gris 50 kg $238\n"
        "Varilla 3/8 $185.50");

    Proveedor tortillas = new_proveedor();
    tortillas.nombre = "Tortillería La Güera (ejemplo)";
    tortillas.telefono = "55 5555 0198";
    tortillas.formas = {"tienda", "menudeo"};
    tortillas.example = true;
    tortillas.productos = parse_price_list("Tortilla de maíz 10 kg $220");
    return {materials, tortillas};
}

std::vector<Proveedor> make_demo_locales(const Services& services) {
    // The header and the row have ten cells each and have to stay in step. The address is quoted
    // because it holds a comma, and the price list because it holds a line break, which would
    // otherwise end the row.
    const std::string sheet = fmt::format(
        "Marca temporal,Nombre del negocio,WhatsApp,Dirección,Liga de Google Maps,¿Qué vendes?,"
        "Lista de precios,Verificado,Estrellas,Reseñas\n"
        "25/11/2026 10:00,Tlapalería Lupita (ejemplo),55 5555 0177,"
        "\"Av. Montevideo 120, Lindavista\",{}/maps/search/Lindavista,Ferretería,"
        "\"Tornillo para madera 1 1/2 caja 100 piezas $88\nCemento gris 50 kg $240\",sí,4.6,120\n",
        services.maps);
    std::vector<Proveedor> shops = add_google_ratings(services, *import_catalog_csv(sheet), "");
    // The entries come out of the ordinary import, so the mark is put on them here, once the list
    // is complete.
    for (Proveedor& shop : shops) shop.example = true;
    return shops;
}

}  // namespace quilora
