#pragma once

#include <string>

namespace quilora {

struct GeoPlace {
    std::string nombre;
    double lat = 0;
    double lon = 0;

    bool operator==(const GeoPlace&) const = default;
};

struct NearbyShop {
    std::string nombre;
    std::string tipo;
    std::string telefono;
    std::string pagina;
    std::string direccion;
    std::string horario;
    // The directory that lists it.
    std::string fuente;
    double lat = 0;
    double lon = 0;
    double distancia_km = 0;
    // Made up by the example; never stored.
    bool example = false;

    bool operator==(const NearbyShop&) const = default;
};

}  // namespace quilora
