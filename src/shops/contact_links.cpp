/*
 * Turns a phone text or a position into an address that opens a chat, a dialler or a map. The
 * public functions pick the fields of a supplier, shop or place and pass them to the builders in
 * the unnamed namespace, so suppliers and directory shops have their phones read in one way.
 * Nothing is kept between calls.
 */
#include "shops/contact_links.h"

#include <fmt/core.h>

#include "base/text.h"
#include "net/url.h"

namespace quilora {
namespace {

constexpr std::size_t NATIONAL_DIGITS = 10;
// The country code "52" and ten national digits.
constexpr std::size_t INTERNATIONAL_DIGITS = 12;
constexpr std::size_t SHORTEST_DIALLED_NUMBER = 8;

// Directories and users alike write several numbers in one phone text, or an extension after a
// comma; every link dials the first number, since their digits run together reach nobody.
std::string_view first_number(std::string_view phone) {
    return phone.substr(0, phone.find_first_of(",/;"));
}

// "55 0000 0000, ext. 9" becomes 5500000000 and then 525500000000. Any other count of digits
// passes unchanged, even none.
std::string whatsapp_number(std::string_view phone) {
    const std::string digits = digits_only(first_number(phone));
    return digits.size() == NATIONAL_DIGITS ? "52" + digits : digits;
}

std::string build_whatsapp_link(const Services& services, std::string_view number,
                                std::string_view encoded_message) {
    return fmt::format("{}/{}?text={}", services.whatsapp, number, encoded_message);
}

// No country code is added here, so a local number of eight digits still gets a link.
std::optional<std::string> build_tel_link(std::string_view phone) {
    const std::string number = phone_digits(first_number(phone));
    if (number.size() < SHORTEST_DIALLED_NUMBER) return std::nullopt;
    return "tel:" + number;
}

std::string build_map_link(const Services& services, std::string_view search) {
    return fmt::format("{}/maps/search/{}", services.maps, search);
}

}  // namespace

std::string whatsapp_chat_link(const Services& services, std::string_view phone,
                               std::string_view message) {
    // Form encoding writes a space as "+" and a typed plus as "%2B", so this replacement touches
    // spaces only.
    return build_whatsapp_link(services, whatsapp_number(phone),
                               replace_all(form_encode(message), "+", "%20"));
}

std::string proveedor_whatsapp_link(const Services& services, const Proveedor& supplier,
                                    std::string_view message) {
    return whatsapp_chat_link(services, supplier.telefono, message);
}

std::optional<std::string> proveedor_phone_link(const Proveedor& supplier) {
    return build_tel_link(supplier.telefono);
}

std::optional<std::string> whatsapp_link(const Services& services, const NearbyShop& shop,
                                         std::string_view message) {
    const std::string number = whatsapp_number(shop.telefono);
    // Ten digits have already grown to twelve here, so this refuses local numbers without an area
    // code, such as eight digits.
    if (number.size() < INTERNATIONAL_DIGITS) return std::nullopt;
    return build_whatsapp_link(services, number, form_encode(message));
}

std::optional<std::string> phone_link(const NearbyShop& shop) {
    return build_tel_link(shop.telefono);
}

std::string maps_link(const Services& services, const NearbyShop& shop) {
    return build_map_link(services, fmt::format("?api=1&query={:.6f},{:.6f}", shop.lat, shop.lon));
}

std::string maps_area_link(const Services& services, const GeoPlace& place) {
    return build_map_link(services,
                          fmt::format("ferreteria/@{:.5f},{:.5f},15z", place.lat, place.lon));
}

}  // namespace quilora
