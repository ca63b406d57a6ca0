#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "net/services.h"
#include "support/loopback_server.h"

namespace quilora::test {

// Every address on the one server, each service under a path named as its member: "/nominatim",
// "/map_tiles", and for the lists "/overpass/1" to "/overpass/3", "/ip_location/1" and "/2".
Services loopback_services(const LoopbackServer& server);
// The same paths after another address, such as one where nothing listens.
Services services_at(std::string_view base);

// A shop as Overpass lists it.
struct MappedShop {
    std::string name;
    double lat = 0;
    double lon = 0;
    std::string phone;
};

Reply overpass_reply(const std::vector<MappedShop>& shops);

// Answers for a small world at 19.4326, -99.1332. Any typed place is "06000, Centro, Ciudad de
// México", the connection is in "06000, Cuauhtémoc, CDMX (aproximada)", and the shops are
// "Ferretería El Clavo" (0.3 km, phone 55 1234 5678) and "Tlapalería Lupita" (1.1 km, no phone).
void serve_places(LoopbackServer& server);

}  // namespace quilora::test
