#pragma once

#include <string_view>

#include "ai/setup_status.h"
#include "net/services.h"
#include "platform/environment.h"

// These block; the progress and the outcome are in the status.
namespace quilora {

// Downloads and runs the Windows installer, then probes. Elsewhere it only says where to get
// Ollama.
void install_ollama(const SharedAiSetup& setup, std::string_view ollama_url,
                    const Services& services, System system = current_system());

// Installs, and downloads the model once the server answers.
void run_ollama_install_job(const SharedAiSetup& setup, std::string_view ollama_url,
                            std::string_view model, const Services& services,
                            System system = current_system());

}  // namespace quilora
