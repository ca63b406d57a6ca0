#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ai/setup_status.h"
#include "base/result.h"
#include "net/services.h"
#include "platform/environment.h"
#include "platform/files.h"

// These block. Those that take the status leave their progress and outcome in it.
namespace quilora {

// Runs a downloaded installer only if Ollama is its verified signer. The file, and the folder that
// it is alone in, stay only when it is genuine and did not finish, for the user to run by hand.
Result<void> run_ollama_installer(const Path& installer, const std::optional<std::string>& signer);

// Downloads and runs the Windows installer, then probes. Elsewhere it only says where to get
// Ollama.
void install_ollama(const SharedAiSetup& setup, std::string_view ollama_url,
                    const Services& services, System system = current_system());

// Installs, and downloads the model once the server answers. True when the model is there.
bool run_ollama_install_job(const SharedAiSetup& setup, std::string_view ollama_url,
                            std::string_view model, const Services& services,
                            System system = current_system());

}  // namespace quilora
