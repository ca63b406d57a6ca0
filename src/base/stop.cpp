#include "base/stop.h"

#include <utility>

namespace quilora {
namespace {

// A plain pointer: MinGW frees a thread's storage before it runs the destructors of what is in it.
thread_local const std::stop_token* thread_token = nullptr;

}  // namespace

StopScope::StopScope(std::stop_token token)
    : token_(std::move(token)), outer_(std::exchange(thread_token, &token_)) {}

StopScope::~StopScope() {
    thread_token = outer_;
}

std::stop_token current_stop_token() {
    return thread_token ? *thread_token : std::stop_token();
}

bool stop_requested() {
    return thread_token && thread_token->stop_requested();
}

}  // namespace quilora
