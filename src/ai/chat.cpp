/*
 * Puts a system text and a user text, with an optional picture, to the AI that the configuration
 * selects, and returns the reply as text or as a JSON object. ask_ai picks the provider's branch.
 * Each branch settles the model, and the key where one is needed, builds a body in that provider's
 * format, posts it through send_chat and takes the reply out of an answer shaped differently for
 * each. Failures come back as messages in Spanish that can be shown as they are. Nothing is kept
 * between calls.
 */
#include "ai/chat.h"

#include "ai/local_models.h"
#include "ai/providers.h"
#include "ai/service_request.h"
#include "base/text.h"

namespace quilora {
namespace {

// Shared by the three request bodies. A low temperature keeps the replies close to what was asked
// and much the same from one run to the next.
constexpr double TEMPERATURE = 0.1;
// Claude's API requires a limit. A reply that reaches it is cut off there, and a JSON object cut
// that way no longer parses.
constexpr int CLAUDE_MAX_TOKENS = 4000;

constexpr int UNAUTHORIZED = 401;
constexpr int FORBIDDEN = 403;
constexpr int NOT_FOUND = 404;

// The content is a Json value and not a string because providers take either plain text or an
// array of parts when there is a picture.
Json message(std::string_view role, Json content) {
    return Json::Object{{"content", std::move(content)}, {"role", role}};
}

Json text_part(std::string_view text) {
    return Json::Object{{"text", text}, {"type", "text"}};
}

// Each provider's chat request goes through here, so that the caller's timeout applies to all of
// them. The request comes by value since it is changed before it is sent.
Result<Json, ServiceError> send_chat(const ChatRequest& chat, HttpRequest request,
                                     std::string_view key = "") {
    request.timeout = std::chrono::seconds(chat.timeout_secs);
    request.plain_user_agent = true;
    return ask_service(request, key);
}

// With a picture the server is not asked: the vision model is the configured one or the default,
// installed or not. Without one, a configured model wins, and only a blank setting costs a request
// for the list of installed models, of which the first is taken.
Result<std::string> choose_ollama_model(const ChatRequest& chat) {
    const IaConfig& config = chat.config;
    if (chat.image) {
        return is_blank(config.ollama_vision) ? std::string(DEFAULT_VISION_MODEL)
                                              : config.ollama_vision;
    }
    if (!is_blank(config.ollama_modelo)) return config.ollama_modelo;

    const auto answer = ask_service({.url = endpoint(config.ollama_url, "/api/tags")});
    if (!answer) {
        // An answer that could not be read keeps its own error text, since the advice to open
        // Ollama would not fit it.
        if (answer.error().unreadable) return Error{answer.error().text};
        return fail("Ollama no está abierto. Ábrelo o instala Ollama desde ollama.com");
    }
    const std::vector<std::string> names = collect_texts((*answer)["models"], "name");
    if (names.empty()) return fail("Ollama no tiene modelos: descarga uno en Asistente");
    return names.front();
}

// Ollama takes pictures as bare base64 beside the text of the message, so the MIME type is not
// sent. Without "stream" set to false the answer would be a series of JSON values and not the
// single one that ask_ollama reads.
Json ollama_body(const ChatRequest& chat, std::string_view model) {
    Json user = message("user", chat.user_text);
    if (chat.image) user.set("images", Json::Array{chat.image->data_base64});
    return Json::Object{
        {"format", "json"}, {"messages", Json::Array{message("system", chat.system_text), user}},
        {"model", model},   {"options", Json::Object{{"temperature", TEMPERATURE}}},
        {"stream", false},  {"think", false}};
}

Result<std::string> ask_ollama(const ChatRequest& chat) {
    const Result<std::string> model = choose_ollama_model(chat);
    if (!model) return model;

    const auto answer = send_chat(
        chat, json_post(endpoint(chat.config.ollama_url, "/api/chat"), ollama_body(chat, *model)));
    if (!answer) {
        // Ollama answers 404 for a model that it does not have. That is likely with a picture,
        // because choose_ollama_model did not check the vision model against the installed ones.
        if (chat.image && answer.error().status == NOT_FOUND) {
            return fail("Falta el modelo de visión {}: descárgalo en Asistente → + modelo", *model);
        }
        return answer.error().after("Ollama no respondió: ");
    }
    const auto reply = (*answer)["message"]["content"].string();
    if (!reply) return fail("Ollama respondió vacío");
    return std::string(*reply);
}

// Plain text without a picture. With one, an array of blocks: the picture first, then the text
// that asks about it.
Json claude_content(const ChatRequest& chat) {
    if (!chat.image) return chat.user_text;
    const Json::Object source = {
        {"data", chat.image->data_base64}, {"media_type", chat.image->mime}, {"type", "base64"}};
    return Json::Array{Json::Object{{"source", source}, {"type", "image"}},
                       text_part(chat.user_text)};
}

// Claude takes the system text as a field of the body and not as a message, unlike the other two.
Json claude_body(const ChatRequest& chat) {
    return Json::Object{{"max_tokens", CLAUDE_MAX_TOKENS},
                        {"messages", Json::Array{message("user", claude_content(chat))}},
                        {"model", chat.config.claude_modelo},
                        {"system", chat.system_text},
                        {"temperature", TEMPERATURE}};
}

Result<std::string> ask_claude(const ChatRequest& chat, const Services& services) {
    const std::string key = get_claude_api_key(chat.config);
    if (key.empty()) return fail("Falta la clave de la API de Claude (pestaña Asistente → Claude)");

    const HttpHeaders headers = {{"x-api-key", key}, {"anthropic-version", "2023-06-01"}};
    const auto answer = send_chat(
        chat, json_post(endpoint(services.anthropic, "/v1/messages"), claude_body(chat), headers),
        key);
    if (!answer) {
        if (answer.error().status == UNAUTHORIZED) return fail("La clave de Claude no es válida");
        return answer.error().after("Claude no respondió: ");
    }
    // The content is a list of blocks. Their texts are joined with nothing between them, so that
    // JSON split over two blocks is still whole.
    std::string reply = join(collect_texts((*answer)["content"], "text"), "");
    if (reply.empty()) return fail("Claude respondió vacío");
    return reply;
}

// list_ai_models sorts its names, so a blank setting gives the first in that order, not the
// provider's own first.
Result<std::string> choose_otra_model(const IaConfig& config, std::string_view key) {
    if (!is_blank(config.otra_modelo)) return config.otra_modelo;
    const auto names = list_ai_models(config.otra_url, key);
    if (!names) return names.error();
    if (names->empty()) return fail("esa IA no tiene modelos disponibles");
    return names->front();
}

// In this format the picture travels inside a data URL, such as "data:image/jpeg;base64," followed
// by the data.
Json otra_content(const ChatRequest& chat) {
    if (!chat.image) return chat.user_text;
    const Json::Object picture = {
        {"url", fmt::format("data:{};base64,{}", chat.image->mime, chat.image->data_base64)}};
    return Json::Array{text_part(chat.user_text),
                       Json::Object{{"image_url", picture}, {"type", "image_url"}}};
}

Json otra_body(const ChatRequest& chat, std::string_view model) {
    const Json::Array messages = {message("system", chat.system_text),
                                  message("user", otra_content(chat))};
    return Json::Object{{"messages", messages}, {"model", model}, {"temperature", TEMPERATURE}};
}

Result<std::string> ask_otra(const ChatRequest& chat) {
    const IaConfig& config = chat.config;
    const std::string key = get_otra_api_key(config);
    const std::string_view label = get_otra_label(config);
    // LM Studio may go without a key; for the others it is missed here, before any request.
    if (key.empty() && config.otra_id != LMSTUDIO_ID) {
        return fail("Falta la clave de {} (Asistente → Otra IA)", label);
    }
    const Result<std::string> model = choose_otra_model(config, key);
    if (!model) return model;

    const std::string url = endpoint(config.otra_url, "/chat/completions");
    const auto answer =
        send_chat(chat, json_post(url, otra_body(chat, *model), bearer_headers(key)), key);
    if (!answer) {
        const ServiceError& error = answer.error();
        // Both statuses count as a refused key here, while ask_claude does so for 401 alone.
        if (error.status == UNAUTHORIZED || error.status == FORBIDDEN) {
            return fail("La clave de {} no es válida", label);
        }
        return error.after(fmt::format("{} no respondió: ", label));
    }
    const auto reply = (*answer)["choices"][0]["message"]["content"].string();
    if (!reply) return fail("la IA respondió vacío");
    return std::string(*reply);
}

}  // namespace

// There is no default case, so a compiler can warn when a new provider has no branch here.
Result<std::string> ask_ai(const ChatRequest& request, const Services& services) {
    switch (get_ai_provider(request.config)) {
        case AiProvider::Claude:
            return ask_claude(request, services);
        case AiProvider::Otra:
            return ask_otra(request);
        case AiProvider::Ollama:
            break;
    }
    return ask_ollama(request);
}

// In "Claro: {"a":1} listo" the braces are at 7 and 13, which gives the 7 characters of the
// object. Without a "{" the start is npos, greater than any end, so the second test covers that
// too. The result points into the reply and must not outlive it.
std::optional<std::string_view> find_json_object(std::string_view reply) {
    const std::size_t start = reply.find('{');
    const std::size_t end = reply.rfind('}');
    if (end == reply.npos || end < start) return std::nullopt;
    return reply.substr(start, end - start + 1);
}

// The braces only mark a candidate; the parser decides. Two objects with prose between them are
// taken as one span and give nothing.
std::optional<Json> extract_json_object(std::string_view reply) {
    Result<Json> object = parse_json_value(find_json_object(reply).value_or(""));
    if (!object) return std::nullopt;
    return *std::move(object);
}

Result<Json> ask_ai_for_object(const ChatRequest& request, const Services& services) {
    const Result<std::string> reply = ask_ai(request, services);
    if (!reply) return reply.error();
    std::optional<Json> object = extract_json_object(*reply);
    if (!object) return fail("la IA no respondió en JSON");
    return *std::move(object);
}

}  // namespace quilora
