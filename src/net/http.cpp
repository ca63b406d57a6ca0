#include "net/http.h"

#include <algorithm>

#include "base/lists.h"
#include "base/text.h"
#include "net/exchange.h"
#include "net/url.h"

namespace quilora {
namespace {

using Kind = HttpError::Kind;
using Steady = std::chrono::steady_clock;

constexpr int MAX_REDIRECTS = 10;

// Services name their key headers as they please, so it is the harmless ones that are listed.
constexpr std::string_view HARMLESS_HEADERS[] = {"accept", "accept-language", "content-type",
                                                 "referer", "user-agent"};

bool may_ask(const std::optional<Url>& url, const HttpRequest& request) {
    return url && (!request.https_only || url->scheme == "https");
}

// Turns the request into the one that a redirect to `next` asks for.
void follow_redirect(HttpRequest& request, int status, const Url& from, const Url& next) {
    request.url = next.text();
    const bool becomes_get = status <= 303 && request.method != "HEAD";
    if (becomes_get) request.method = "GET";
    std::erase_if(request.headers, [&](const auto& header) {
        const std::string name = to_ascii_lower(header.first);
        return (becomes_get && name == "content-type") ||
               (next.origin() != from.origin() && !holds(HARMLESS_HEADERS, name));
    });
}

// Leaves `request` as the last one that was made.
HttpResult follow_redirects(HttpRequest& request) {
    const auto deadline = Steady::now() + request.timeout;
    std::optional<Url> url = parse_url(request.url);
    if (!may_ask(url, request)) return HttpError{Kind::BadAddress, "la dirección no es válida"};

    for (int redirects = 0; redirects <= MAX_REDIRECTS; ++redirects) {
        HttpResult answer = exchange_once(request, *url);
        if (!answer || !is_redirect(*answer)) return answer;

        const auto next = resolve_url(*url, answer->header("location"));
        if (!may_ask(next, request)) {
            return HttpError{Kind::BadAddress, "redirige a una dirección no permitida"};
        }
        follow_redirect(request, answer->status, *url, *next);
        url = next;
        if (request.timeout != Milliseconds::zero()) {
            request.timeout = std::max(Milliseconds(1),
                                       std::chrono::ceil<Milliseconds>(deadline - Steady::now()));
        }
    }
    return HttpError{Kind::Transfer, "demasiadas redirecciones"};
}

}  // namespace

std::string_view HttpResponse::header(std::string_view lower_case_name) const {
    for (const auto& [name, value] : headers) {
        if (name == lower_case_name) return value;
    }
    return {};
}

HttpResult send_request(const HttpRequest& request) {
    HttpRequest last = request;
    // The caller's own function, not a copy, since it may keep count of what it was given.
    if (request.on_body) last.on_body = std::ref(request.on_body);

    HttpResult answer = follow_redirects(last);
    if (!answer) {
        HttpError error = answer.error();
        // The server alone: a whole address would push the cause out of the status line.
        const std::optional<Url> url = parse_url(request.url);
        error.text = fmt::format("{}: {}", url ? url->origin() : request.url, error.text);
        return error;
    }
    if (answer->status < 400) return answer;

    std::string text = fmt::format("{}: status code {}", last.url, answer->status);
    if (last.url != request.url) text += fmt::format(" (redirected from {})", request.url);
    return HttpError{Kind::Status, std::move(text), *std::move(answer)};
}

}  // namespace quilora
