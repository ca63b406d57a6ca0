#pragma once

#include "base/json.h"

namespace quilora {

// Every tool's name, its description for the AI model and the JSON Schema of its arguments.
Json::Array list_mcp_tools();

}  // namespace quilora
