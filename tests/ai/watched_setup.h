#pragma once

#include <gmock/gmock.h>

#include "ai/setup_status.h"
#include "support/fake_services.h"
#include "support/sandbox.h"

namespace quilora::test {

// For the set-up jobs: their services on loopback, and what the window would have seen of them.
class WatchedSetup : public testing::Test {
protected:
    AiSetupStatus status() const { return setup.snapshot(); }

    void list_models(std::string_view json_list) {
        server.on("/ollama/api/tags", json_reply(fmt::format(R"({{"models": {}}})", json_list)));
    }

    Sandbox sandbox;
    LoopbackServer server;
    Services services = loopback_services(server);
    // Without repeats.
    std::vector<std::string> steps;
    std::vector<DownloadProgress> progress;
    const SharedAiSetup setup{[this] {
        note(steps, status().busy);
        note(progress, status().progress);
    }};

private:
    template <class T>
    static void note(std::vector<T>& seen, const std::optional<T>& value) {
        if (value && (seen.empty() || seen.back() != *value)) seen.push_back(*value);
    }
};

}  // namespace quilora::test
