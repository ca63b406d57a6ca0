#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ai/setup_status.h"
#include "net/services.h"

namespace quilora {

struct RecommendedModel {
    std::string_view name;
    std::string_view description;
    // Bytes, until the registry gives the real size.
    std::uint64_t approx_size = 0;
};

inline constexpr std::array<RecommendedModel, 4> RECOMMENDED_MODELS = {{
    {"qwen3:4b", "Ligero · cualquier PC con 8 GB de RAM", 2'500'000'000},
    {"qwen3:8b", "Recomendado · 16 GB de RAM o tarjeta de video", 5'200'000'000},
    {"gemma3:4b", "Alternativa ligera de Google", 3'300'000'000},
    {"llama3.2:3b", "El más chico · PCs modestas", 2'000'000'000},
}};

// Reads photos while the settings name no other.
inline constexpr std::string_view DEFAULT_VISION_MODEL = "qwen2.5vl:7b";

struct ModelSize {
    std::uint64_t bytes = 0;
    bool measured = false;

    bool operator==(const ModelSize&) const = default;
};

ModelSize get_model_size(const AiSetupStatus& status, std::string_view model);
// "2.5 GB", "850 MB"
std::string format_model_size(std::uint64_t bytes);

// These block.

// Nothing when the server does not answer.
std::optional<std::vector<std::string>> list_local_models(std::string_view ollama_url);
std::optional<std::uint64_t> get_registry_model_size(std::string_view model,
                                                     const Services& services);
// Has the server download a model. The progress and the outcome are in the status; true when the
// download ended well and the server lists the model.
bool pull_ollama_model(const SharedAiSetup& setup, std::string_view ollama_url,
                       std::string_view model);

}  // namespace quilora
