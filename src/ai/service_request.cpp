/*
 * Builds the requests that go to the AI services and turns their answers into JSON or a
 * ServiceError. The request builders take their argument by value and return the changed copy, so
 * they can be nested around one another.
 */
#include "ai/service_request.h"

#include "base/text.h"
#include "net/url.h"

namespace quilora {

using namespace std::chrono_literals;

std::string endpoint(std::string_view base_url, std::string_view path) {
    return fmt::format("{}{}", without_final_slashes(base_url), path);
}

HttpHeaders bearer_headers(std::string_view key) {
    if (key.empty()) return {};
    return {{"Authorization", fmt::format("Bearer {}", key)}};
}

HttpRequest json_post(std::string url, const Json& body, HttpHeaders headers) {
    headers.emplace_back("Content-Type", "application/json");
    return {.method = "POST",
            .url = std::move(url),
            .headers = std::move(headers),
            .body = to_json_text(body)};
}

HttpRequest as_probe(HttpRequest request) {
    request.connect_timeout = 3s;
    request.timeout = 6s;
    return request;
}

HttpRequest as_long_transfer(HttpRequest request) {
    request.connect_timeout = 10s;
    // Zero lifts the limit on the whole transfer, so a long download is not cut off; the stall
    // limit below still ends one that goes silent.
    request.timeout = Milliseconds::zero();
    request.stall_timeout = 120s;
    return request;
}

Error ServiceError::after(std::string_view prefix) const {
    return fail("{}{}", prefix, text);
}

Result<Json, ServiceError> ask_service(const HttpRequest& request, std::string_view key) {
    const HttpResult answer = send_request(request);
    if (!answer) {
        const HttpError& error = answer.error();
        // The key is looked for without the spaces around it, which the error's text may not
        // carry.
        return ServiceError{.text = mask_secret(error.text, trim(key)),
                            .status = error.response.status,
                            .unreadable = error.in_body};
    }
    Result<Json> body = parse_json_value(answer->body);
    if (!body) {
        return ServiceError{.text = fmt::format("Failed to read JSON: {}", body.error().text),
                            .unreadable = true};
    }
    return *std::move(body);
}

std::vector<std::string> collect_texts(const Json& list, std::string_view key) {
    std::vector<std::string> texts;
    for (const Json& element : list.array()) {
        // Elements without such a text are skipped, so positions in the result need not match
        // those in the list.
        if (const auto text = element[key].string()) texts.emplace_back(*text);
    }
    return texts;
}

}  // namespace quilora
