#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "base/result.h"

namespace quilora {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// The defaults are the program's usual limits; a User-Agent header replaces the program's own.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::string body;
    Milliseconds connect_timeout{8'000};
    // For the whole request, redirects included; zero means none.
    Milliseconds timeout{20'000};
    // Gives up when no byte arrives for this long; zero means never.
    Milliseconds stall_timeout{0};
    // Of the decompressed body held in memory.
    std::size_t max_body_bytes = 32 << 20;
    // Refuses plain http, also after a redirect.
    bool https_only = false;
    // Goes by the HTTP library's name: a paid API has no use for one that looks like a browser's.
    bool plain_user_agent = false;
    // Takes the body of a successful answer piece by piece, with the length announced for it, in
    // place of `HttpResponse::body`. Returning false ends the request.
    std::function<bool(std::string_view piece, std::optional<std::uint64_t> length)> on_body;
};

struct HttpResponse {
    int status = 0;
    // Where the redirects ended.
    std::string url;
    // Names are in lower case.
    HttpHeaders headers;
    std::string body;

    // The empty text when the answer has no such header.
    std::string_view header(std::string_view lower_case_name) const;
};

struct HttpError {
    enum class Kind {
        BadAddress,  // malformed, or not http(s)
        Connection,  // no such host, refused or unreachable
        Tls,
        Timeout,
        Transfer,  // broke off, or too many redirects
        TooLarge,
        Stopped,  // by `on_body` or by the thread's stop token
        Status,   // 400 or above
    };

    Kind kind = Kind::Connection;
    // Holds the address asked for, so mask any secret in it before showing it. For a status it is
    // "<address>: status code <n>", then " (redirected from <first address>)" after a redirect.
    std::string text;
    // What the server said, for `Kind::Status`.
    HttpResponse response;
    // A successful answer had begun, and it is its body that failed.
    bool in_body = false;
};

using HttpResult = Result<HttpResponse, HttpError>;

// The one way to make a request. Blocks; checks certificates, follows redirects without carrying
// keys or tokens to another host, and decompresses.
HttpResult send_request(const HttpRequest& request);

}  // namespace quilora
