#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "net/http.h"

// What the requests to the AI services have in common.
namespace quilora {

// `path` begins with "/"; the base may end in any number of them.
std::string endpoint(std::string_view base_url, std::string_view path);
// None for an empty key.
HttpHeaders bearer_headers(std::string_view key);

HttpRequest json_post(std::string url, const Json& body, HttpHeaders headers = {});
// Short limits, for asking whether something is there.
HttpRequest as_probe(HttpRequest request);
// No limit while bytes keep arriving.
HttpRequest as_long_transfer(HttpRequest request);

struct ServiceError {
    std::string text;
    // Of a refusal; otherwise 0.
    int status = 0;
    // The service answered well, and it is the body that does not read.
    bool unreadable = false;

    // `prefix` says who failed to answer; it goes before every fault, an unreadable body's too.
    Error after(std::string_view prefix) const;
};

// The key is masked in the error. A body that is no JSON fails with "Failed to read JSON: " and
// the reader's fault.
Result<Json, ServiceError> ask_service(const HttpRequest& request, std::string_view key = "");

// The member `key` of each element in which it is a text.
std::vector<std::string> collect_texts(const Json& list, std::string_view key);

}  // namespace quilora
