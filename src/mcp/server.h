#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/services.h"

// The Model Context Protocol: JSON-RPC 2.0, one message per line, with no state between messages.
namespace quilora {

// The answer, without a line feed, to one line of input; nothing when the line is no request.
std::optional<std::string> answer_mcp_line(const Services& services, std::string_view line);

// The whole of `--mcp`: answers on standard output until standard input ends, and leaves no
// browser.
void run_mcp_server(const Services& services);

}  // namespace quilora
