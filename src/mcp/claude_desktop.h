#pragma once

#include <string>

#include "base/result.h"

namespace quilora {

// Enters this program as an MCP server in Claude Desktop's configuration, after a backup copy and
// keeping all else in it. Blocks briefly; either outcome is a text for the status line.
Result<std::string> connect_claude_desktop();

}  // namespace quilora
