#pragma once

#include <stop_token>

namespace quilora {

// Ties the blocking calls of this thread (requests, pauses, child processes, waits for a browser)
// to a stop token: once it is set they give up promptly, so a job can be joined at exit.
class StopScope {
public:
    explicit StopScope(std::stop_token token);
    ~StopScope();
    StopScope(const StopScope&) = delete;
    StopScope& operator=(const StopScope&) = delete;

private:
    std::stop_token token_;
    const std::stop_token* outer_;
};

// This thread's token; outside a scope, one that is never set.
std::stop_token current_stop_token();
bool stop_requested();

}  // namespace quilora
