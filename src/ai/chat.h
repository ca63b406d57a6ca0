#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"
#include "base/result.h"
#include "net/services.h"
#include "settings/config.h"

namespace quilora {

struct ChatImage {
    std::string data_base64;
    std::string mime;
};

struct ChatRequest {
    IaConfig config;
    std::string system_text;
    std::string user_text;
    std::optional<ChatImage> image;
    // For the whole exchange.
    std::uint32_t timeout_secs = 0;
};

// The one way to ask the chosen AI. Blocks; no error text holds a key.
Result<std::string> ask_ai(const ChatRequest& request, const Services& services);

// From the first "{" through the last "}", since models wrap their answer in prose or fences.
std::optional<std::string_view> find_json_object(std::string_view reply);
std::optional<Json> extract_json_object(std::string_view reply);

// The object in the AI's reply.
Result<Json> ask_ai_for_object(const ChatRequest& request, const Services& services);

}  // namespace quilora
