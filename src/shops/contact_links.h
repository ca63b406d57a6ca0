#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/places.h"
#include "model/proveedor.h"
#include "net/services.h"

namespace quilora {

// Every link made from a phone text dials its first number: the text up to the first ",", "/" or
// ";".

// A chat with a prepared message. Ten digits get Mexico's country code; with no digits WhatsApp
// lets the user pick the contact.
std::string whatsapp_chat_link(const Services& services, std::string_view phone,
                               std::string_view message);

std::string proveedor_whatsapp_link(const Services& services, const Proveedor& supplier,
                                    std::string_view message);
std::optional<std::string> proveedor_phone_link(const Proveedor& supplier);

// For a shop of the directories: none when its number is too short to reach.
std::optional<std::string> whatsapp_link(const Services& services, const NearbyShop& shop,
                                         std::string_view message);
std::optional<std::string> phone_link(const NearbyShop& shop);

std::string maps_link(const Services& services, const NearbyShop& shop);
// The map service's own search for hardware shops around a place.
std::string maps_area_link(const Services& services, const GeoPlace& place);

}  // namespace quilora
