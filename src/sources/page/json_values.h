#pragma once

#include <optional>
#include <span>
#include <string>

#include "base/json.h"
#include "net/url.h"

// Values as the JSON in store pages writes them.
namespace quilora {

// The elements of an array, else the value alone, and none for null.
std::span<const Json> values_of(const Json& property);
// A number, or a text that is an amount; else 0.
double json_price(const Json& value);
// An address, an object that has one, or the first of an array of those.
std::optional<std::string> json_picture(const Json& value, const Url& base);

}  // namespace quilora
