/*
 * Runs a small HTTP server on cpp-httplib for tests, at a free loopback port. Each connection has
 * its own thread, where the request is turned into a `Received`, recorded, matched against the
 * routes from newest to oldest and answered by the handler found. The `Reply` then goes out whole,
 * in chunks or deliberately cut short. The constructor returns once the server is running, and the
 * destructor waits for its threads to end.
 */
#include "support/loopback_server.h"

#include <httplib.h>

#include <mutex>
#include <stdexcept>
#include <thread>

#include "base/text.h"

namespace quilora::test {
namespace {

constexpr const char* HOST = "127.0.0.1";

// So that handlers which wait for one another never starve.
class ThreadPerConnection : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> serve) override { threads_.emplace_back(std::move(serve)); }
    // Destroying a `jthread` joins it, so this returns when the last handler has ended. A handler
    // that waits for something must be released before the server stops.
    void shutdown() override { threads_.clear(); }

private:
    std::vector<std::jthread> threads_;
};

class Listener : public httplib::Server {
public:
    int bind_to_free_port() {
        // The library's own options would let two tests share a port.
        set_socket_options([](socket_t) {});
        const int port = bind_to_any_port(HOST);
        if (port < 0) throw std::runtime_error("no free loopback port");
        // Its short backlog makes a burst of connections wait a second.
        ::listen(svr_sock_, SOMAXCONN);
        return port;
    }
};

Received to_received(const httplib::Request& request) {
    Received received{.method = request.method,
                      .target = request.target,
                      .path = request.path,
                      .body = request.body};
    // Parsed from the raw target, because the library's own parameters also take in the fields of
    // a posted form. A name given twice keeps its first value.
    if (const auto mark = request.target.find('?'); mark != std::string::npos) {
        httplib::Params query;
        httplib::detail::parse_query_text(request.target.substr(mark + 1), query);
        received.query.insert(query.begin(), query.end());
    }
    for (const auto& [name, value] : request.headers) {
        const bool added_by_library = name.starts_with("REMOTE_") || name.starts_with("LOCAL_");
        // Names are stored in lower case, so tests look up "authorization" however the client
        // wrote it. What the library adds about the connection is left out, as the client did not
        // send it.
        if (!added_by_library) received.headers[to_ascii_lower(name)] = value;
    }
    return received;
}

// The library calls the provider after the handler has returned, so the lambda holds its own copy
// of the reply. Without `done`, and with false returned, the connection closes before the final
// chunk and the client sees a broken transfer.
void send_chunks(const Reply& reply, httplib::Response& response) {
    response.set_chunked_content_provider(reply.content_type,
                                          [reply](std::size_t, httplib::DataSink& sink) {
                                              for (const std::string& chunk : reply.chunks) {
                                                  // In chunked coding a chunk of length zero marks the
                                                  // end of the body, so an empty one must not be
                                                  // written.
                                                  if (!chunk.empty())
                                                      sink.write(chunk.data(), chunk.size());
                                              }
                                              if (!reply.break_off) sink.done();
                                              return !reply.break_off;
                                          });
}

// Announces one byte more than it sends: a body of 10 bytes is declared as 11, and the connection
// then closes. Even an empty body is seen as cut off.
void send_cut_body(const Reply& reply, httplib::Response& response) {
    response.set_content_provider(
        reply.body.size() + 1, reply.content_type,
        [body = reply.body](std::size_t, std::size_t, httplib::DataSink& sink) {
            sink.write(body.data(), body.size());
            return false;
        });
}

void send_reply(const Reply& reply, httplib::Response& response) {
    response.status = reply.status;
    response.headers.insert(reply.headers.begin(), reply.headers.end());
    // Chunks come first: a reply that has them does not send its `body`.
    if (!reply.chunks.empty()) {
        send_chunks(reply, response);
    } else if (reply.break_off) {
        send_cut_body(reply, response);
    } else {
        response.set_content(reply.body, reply.content_type);
    }
}

bool route_matches(std::string_view route, std::string_view path) {
    return route.ends_with('*') ? path.starts_with(route.substr(0, route.size() - 1))
                                : path == route;
}

}  // namespace

Reply json_reply(std::string body, int status) {
    return {.body = std::move(body), .status = status, .content_type = "application/json"};
}

// The mutex guards the routes and the requests, which tests and connection threads share. The port
// is set before the listening thread starts and does not change afterwards.
struct LoopbackServer::State {
    Listener listener;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    // The newest first.
    std::vector<std::pair<std::string, Handler>> routes;
    std::vector<Received> requests;

    Reply answer(const Received& received) {
        std::unique_lock lock(mutex);
        // Recorded before a route is sought, so requests that end in a 404 are in the list as
        // well.
        requests.push_back(received);
        for (const auto& [route, handler] : routes) {
            if (!route_matches(route, received.path)) continue;
            // Copied so that the lock can be let go before the call. A handler may wait for long
            // or register another route, which changes the vector being walked here.
            const Handler chosen = handler;
            lock.unlock();
            return chosen(received);
        }
        return {.status = 404};
    }
};

LoopbackServer::LoopbackServer() : state_(std::make_unique<State>()) {
    const auto serve = [this](const httplib::Request& request, httplib::Response& response) {
        send_reply(state_->answer(to_received(request)), response);
        // The reply goes out as written; seeing this header, the library would compress it.
        const_cast<httplib::Request&>(request).headers.erase("Accept-Encoding");
    };
    Listener& listener = state_->listener;
    listener.Get(".*", serve).Post(".*", serve).Put(".*", serve).Delete(".*", serve);
    // The library takes ownership of the queue and deletes it when listening ends.
    listener.new_task_queue = [] { return new ThreadPerConnection; };
    // One request per connection lets its thread end with the reply, and an idle connection is
    // dropped after 2 seconds, so neither holds up the stop for long.
    listener.set_keep_alive_max_count(1).set_keep_alive_timeout(2).set_tcp_nodelay(true);
    // Bound before the thread starts, so `url` is right from the beginning and a failure throws
    // while there is no thread to join.
    state_->port = listener.bind_to_free_port();
    state_->thread = std::thread([&listener] { listener.listen_after_bind(); });
    // Until it runs, it cannot be stopped.
    while (!listener.is_running()) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
    state_->listener.stop();
    // Listening ends after the connection threads have been joined, so no handler runs once this
    // returns.
    state_->thread.join();
}

void LoopbackServer::on(std::string path, Handler handler) {
    // Shared, so that a handler which counts its calls keeps its count.
    const auto shared = std::make_shared<Handler>(std::move(handler));
    const std::lock_guard lock(state_->mutex);
    // Put in front, so the newest route wins; older ones for the same path stay behind it.
    // Connections may call the shared handler at the same time, so one that keeps state must guard
    // it.
    state_->routes.emplace(state_->routes.begin(), std::move(path),
                           [shared](const Received& received) { return (*shared)(received); });
}

void LoopbackServer::on(std::string path, Reply reply) {
    on(std::move(path), [fixed = std::move(reply)](const Received&) { return fixed; });
}

// The path is appended as it is and needs its leading slash; an empty one gives the bare address.
std::string LoopbackServer::url(std::string_view path) const {
    return fmt::format("http://{}:{}{}", HOST, state_->port, path);
}

std::vector<Received> LoopbackServer::requests() const {
    const std::lock_guard lock(state_->mutex);
    return state_->requests;
}

std::string dead_url() {
    // Below the range that free ports are taken from, so no other test can be listening there.
    return fmt::format("http://{}:4", HOST);
}

}  // namespace quilora::test
