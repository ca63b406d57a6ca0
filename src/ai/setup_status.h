#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quilora {

// In bytes; a total of 0 was not announced.
struct DownloadProgress {
    std::uint64_t done = 0;
    std::uint64_t total = 0;

    bool operator==(const DownloadProgress&) const = default;
};

// What is known of the free AI on this computer.
struct AiSetupStatus {
    std::optional<DownloadProgress> progress;
    std::optional<std::uint64_t> installer_size;
    // What the local Ollama server has, in its order.
    std::vector<std::string> models;
    // The download sizes that the registry gave for the recommended models.
    std::vector<std::pair<std::string, std::uint64_t>> model_sizes;
    // The step in course.
    std::optional<std::string> busy;
    std::optional<std::string> error;
    std::optional<std::string> notice;
    bool claude_desktop_found = false;
    bool claude_desktop_connected = false;
    bool lmstudio_running = false;
    // Nothing until the first probe decides.
    std::optional<bool> ollama_installed;
    std::optional<bool> ollama_running;

    bool operator==(const AiSetupStatus&) const = default;
};

// A handle to one status behind a lock, for any thread. Its copies share the status.
class SharedAiSetup {
public:
    // `on_change` runs after every update, on the thread that made it and outside the lock.
    explicit SharedAiSetup(std::function<void()> on_change = {});

    AiSetupStatus snapshot() const;
    // `change` runs under the lock, so it only assigns.
    void update(const std::function<void(AiSetupStatus&)>& change) const;

    // Starts a step with a clean slate: the last error goes.
    void begin_step(std::string busy, std::optional<DownloadProgress> progress = {}) const;
    // Leaves nothing in course.
    void end_step(std::optional<std::string> error = {}) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace quilora
