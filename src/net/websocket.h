#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace quilora {

// A WebSocket client for a program on this machine: no proxy and no extensions. Every wait fails
// once this thread is asked to stop.
class WebSocket {
public:
    using Deadline = std::chrono::steady_clock::time_point;

    // The address is written with "http" in place of "ws".
    static Result<WebSocket> connect(std::string_view url);

    WebSocket(WebSocket&&) noexcept;
    WebSocket& operator=(WebSocket&&) noexcept;
    ~WebSocket();

    Result<void> send(std::string_view text);
    // The next whole message; nothing when the deadline comes first, and then none of it is lost.
    Result<std::optional<std::string>> receive(Deadline deadline);

private:
    struct Connection;
    explicit WebSocket(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> connection_;
};

}  // namespace quilora
