/*
 * Sends a request and hands back its body as repaired UTF-8 text or as parsed JSON; the JSON call
 * builds on the text call, so both report a failed request alike.
 */
#include "shops/service_request.h"

#include "base/text.h"

namespace quilora {

Result<std::string> request_text(const HttpRequest& request, std::string_view failure_prefix) {
    const HttpResult answer = send_request(request);
    if (answer) return repair_utf8(answer->body);

    const HttpError& error = answer.error();
    return fail("{}{}", error.in_body ? "" : failure_prefix, error.text);
}

Result<Json> request_json(const HttpRequest& request, std::string_view failure_prefix) {
    const Result<std::string> text = request_text(request, failure_prefix);
    if (!text) return text.error();
    return parse_json_value(*text).value_or(Json());
}

}  // namespace quilora
