#pragma once

#include "net/http.h"
#include "net/url.h"

namespace quilora {

// One question to one server and its answer, whatever the status: a step of `send_request`. The
// address is `url`, and an error's text is the cause alone.
HttpResult exchange_once(const HttpRequest& request, const Url& url);

bool is_redirect(const HttpResponse& response);

// Readies libcurl, once, for whoever is about to use it.
void start_network_library();

}  // namespace quilora
