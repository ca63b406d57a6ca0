#pragma once

#include <chrono>
#include <thread>

namespace quilora::test {

// Waits for what another thread or process brings about. The limit only ends a test that failed.
template <class Condition>
bool eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace quilora::test
