#pragma once

#include <string_view>

#include "base/json.h"
#include "net/services.h"

namespace quilora {

// Runs a tool to its end and gives the protocol's tool result, which also tells of a failure.
Json call_mcp_tool(const Services& services, std::string_view name, const Json& arguments);

}  // namespace quilora
