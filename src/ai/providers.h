#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ai/setup_status.h"
#include "base/result.h"
#include "net/services.h"
#include "settings/config.h"

namespace quilora {

enum class AiProvider { Ollama, Claude, Otra };

// Any `proveedor` but exactly "claude" or "otra" is Ollama.
AiProvider get_ai_provider(const IaConfig& config);

// A chat-completions service that the user can pick.
struct ProviderPreset {
    std::string_view id;
    std::string_view label;
    std::string Services::*base_url;
};

// The one service that needs no key.
inline constexpr std::string_view LMSTUDIO_ID = "lmstudio";

inline constexpr std::array<ProviderPreset, 5> PROVIDER_PRESETS = {{
    {"openai", "ChatGPT (OpenAI)", &Services::openai},
    {"gemini", "Gemini (Google)", &Services::gemini},
    {"groq", "Groq", &Services::groq},
    {"deepseek", "DeepSeek", &Services::deepseek},
    {LMSTUDIO_ID, "LM Studio (en tu PC, gratis)", &Services::lmstudio},
}};

std::string_view get_otra_label(const IaConfig& config);

// For "claude" or the id of a preset.
std::optional<std::string> get_env_api_key(std::string_view provider_id);
// From the settings, else from the environment, else empty.
std::string get_claude_api_key(const IaConfig& config);
std::string get_otra_api_key(const IaConfig& config);

// Whether the chosen AI can be used now. Asks no service.
bool check_ai_ready(const IaConfig& config, const AiSetupStatus& status);

// The models of a chat-completions service, sorted. Blocks.
Result<std::vector<std::string>> list_ai_models(std::string_view base_url, std::string_view key);

}  // namespace quilora
