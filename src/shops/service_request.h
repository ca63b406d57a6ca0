#pragma once

#include <string>
#include <string_view>

#include "base/json.h"
#include "base/result.h"
#include "net/http.h"

// Asking the place, directory and catalogue services. The error of a request that got no answer
// begins with `failure_prefix`; that of an answer that could not be read stands alone.
namespace quilora {

Result<std::string> request_text(const HttpRequest& request, std::string_view failure_prefix = "");
// An answer that is no JSON reads as null.
Result<Json> request_json(const HttpRequest& request, std::string_view failure_prefix = "");

}  // namespace quilora
