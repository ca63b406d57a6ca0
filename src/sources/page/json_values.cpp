#include "sources/page/json_values.h"

#include "base/text.h"
#include "sources/page/sighting.h"

namespace quilora {

std::span<const Json> values_of(const Json& property) {
    if (property.is_array()) return property.array();
    return {&property, property.is_null() ? 0u : 1u};
}

double json_price(const Json& value) {
    if (const auto text = value.string()) return parse_stated_price(*text);
    return std::max(value.number().value_or(0), 0.0);
}

std::optional<std::string> json_picture(const Json& value, const Url& base) {
    if (value.is_array()) return json_picture(value[0], base);
    if (value.is_object()) {
        for (const std::string_view key :
             {"url", "contentUrl", "imageUrl", "thumbnailUrl", "src"}) {
            if (auto picture = json_picture(value[key], base)) return picture;
        }
    }
    // A bare file name or identifier is relative to some server that the page does not name.
    const std::string link = value.text();
    return contains(link, "/") ? resolve_picture(base, link) : std::nullopt;
}

}  // namespace quilora
