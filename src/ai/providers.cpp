/*
 * Answers which AI the configuration selects, which key it uses and whether it is ready, and lists
 * the models of a service with an OpenAI-style address. A key comes from the configuration first
 * and from the environment second, by the same path for Claude and for the other providers. Only
 * list_ai_models goes to the network.
 */
#include "ai/providers.h"

#include <algorithm>

#include "ai/service_request.h"
#include "base/lists.h"
#include "base/text.h"
#include "platform/environment.h"

namespace quilora {
namespace {

// By provider, in the order tried.
constexpr std::pair<std::string_view, std::string_view> KEY_VARIABLES[] = {
    {"gemini", "GEMINI_API_KEY"}, {"gemini", "GOOGLE_API_KEY"},    {"deepseek", "DEEPSEEK_API_KEY"},
    {"groq", "GROQ_API_KEY"},     {"claude", "ANTHROPIC_API_KEY"}, {"claude", "CLAUDE_API_KEY"},
    {"openai", "OPENAI_API_KEY"},
};

// Gemini lists its models under this, and takes them without it.
constexpr std::string_view MODEL_PREFIX = "models/";

// A stored key is trimmed, so spaces pasted with it do no harm. An empty result means that there
// is no key in either place, and callers test for that.
std::string get_api_key(std::string_view stored, std::string_view provider_id) {
    if (!is_blank(stored)) return std::string(trim(stored));
    return get_env_api_key(provider_id).value_or("");
}

}  // namespace

// A value that is not recognised, a blank one included, selects Ollama.
AiProvider get_ai_provider(const IaConfig& config) {
    if (config.proveedor == "claude") return AiProvider::Claude;
    return config.proveedor == "otra" ? AiProvider::Otra : AiProvider::Ollama;
}

std::string_view get_otra_label(const IaConfig& config) {
    const ProviderPreset* preset = find_first(
        PROVIDER_PRESETS, [&](const ProviderPreset& row) { return row.id == config.otra_id; });
    return preset ? preset->label : "Otra IA";
}

// A variable that is unset, blank or not valid UTF-8 does not end the search: with GEMINI_API_KEY
// blank, "gemini" still gets the value of GOOGLE_API_KEY.
std::optional<std::string> get_env_api_key(std::string_view provider_id) {
    for (const auto& [id, variable] : KEY_VARIABLES) {
        if (id != provider_id) continue;
        std::optional<std::string> key = get_env(variable);
        if (key && is_valid_utf8(*key) && !is_blank(*key)) return key;
    }
    return std::nullopt;
}

std::string get_claude_api_key(const IaConfig& config) {
    return get_api_key(config.claude_api_key, "claude");
}

std::string get_otra_api_key(const IaConfig& config) {
    return get_api_key(config.otra_clave, config.otra_id);
}

// Says that a key is present, not that the service accepts it. For Ollama it relies on the last
// status, which must show a running server with at least one model.
bool check_ai_ready(const IaConfig& config, const AiSetupStatus& status) {
    switch (get_ai_provider(config)) {
        case AiProvider::Claude:
            return !get_claude_api_key(config).empty();
        case AiProvider::Otra:
            return config.otra_id == LMSTUDIO_ID || !get_otra_api_key(config).empty();
        case AiProvider::Ollama:
            break;
    }
    return status.ollama_running == true && !status.models.empty();
}

Result<std::vector<std::string>> list_ai_models(std::string_view base_url, std::string_view key) {
    const auto answer =
        ask_service({.url = endpoint(base_url, "/models"), .headers = bearer_headers(key)}, key);
    if (!answer) return answer.error().after("no respondió: ");

    std::vector<std::string> names = collect_texts((*answer)["data"], "id");
    // The prefix goes before the sort, so that the order is that of the names as shown and sent.
    for (std::string& name : names) {
        while (name.starts_with(MODEL_PREFIX)) name.erase(0, MODEL_PREFIX.size());
    }
    std::ranges::sort(names);
    return names;
}

}  // namespace quilora
