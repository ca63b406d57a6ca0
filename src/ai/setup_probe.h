#pragma once

#include <optional>
#include <string_view>

#include "ai/setup_status.h"
#include "net/services.h"
#include "platform/environment.h"
#include "platform/files.h"

namespace quilora {

// Looks for Claude Desktop, LM Studio and Ollama, starts an Ollama that is installed but off, and
// measures the downloads while there is no model. Blocks; the findings are in the status.
void probe_ai_setup(const SharedAiSetup& setup, std::string_view ollama_url,
                    const Services& services, System system = current_system());

// Where the file would be; nothing when the user has no folder for it.
std::optional<Path> claude_desktop_config_path();

}  // namespace quilora
