#pragma once

#include <span>
#include <string>
#include <variant>

#include "app/start_options.h"
#include "platform/files.h"

namespace quilora {

struct OrdersMode {
    bool operator==(const OrdersMode&) const = default;
};

struct SavedPageMode {
    Path file;

    bool operator==(const SavedPageMode&) const = default;
};

struct AddressMode {
    std::string url;
    bool visible = false;

    bool operator==(const AddressMode&) const = default;
};

struct McpMode {
    bool operator==(const McpMode&) const = default;
};

// In order of precedence; the options are those of the window.
using Mode = std::variant<OrdersMode, SavedPageMode, AddressMode, McpMode, StartOptions>;

// Unknown arguments are ignored, and so is a switch that lacks its value.
Mode read_command_line(std::span<const std::string> arguments);

}  // namespace quilora
