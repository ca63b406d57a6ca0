#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/http.h"

namespace quilora::test {

struct Received {
    std::string method;
    // As sent: the path with its query, not decoded.
    std::string target;
    std::string path;
    // Decoded query parameters.
    std::map<std::string, std::string> query;
    // Names are in lower case.
    std::map<std::string, std::string> headers;
    std::string body;
};

struct Reply {
    std::string body;
    int status = 200;
    std::string content_type = "text/html; charset=utf-8";
    HttpHeaders headers;
    // Sent one by one, chunked, in place of `body`.
    std::vector<std::string> chunks;
    // Drops the connection before the announced end of the body.
    bool break_off = false;
};

Reply json_reply(std::string body, int status = 200);

// A real HTTP server on a free loopback port. Handlers run on its threads.
class LoopbackServer {
public:
    using Handler = std::function<Reply(const Received&)>;

    LoopbackServer();
    ~LoopbackServer();

    // Answers every method for the path; one ending in "*" stands for all that begin so. A later
    // route replaces an earlier one, and a path without a route is 404.
    void on(std::string path, Handler handler);
    void on(std::string path, Reply reply);

    // "http://127.0.0.1:<port>" followed by the path.
    std::string url(std::string_view path = "") const;
    std::vector<Received> requests() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// A loopback address that refuses connections.
std::string dead_url();

}  // namespace quilora::test
