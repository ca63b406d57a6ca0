#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "net/services.h"
#include "support/loopback_server.h"
#include "support/sandbox.h"
#include "window/ui_driver.h"

namespace quilora::test {

inline constexpr Vec2 USUAL_WINDOW = {1440, 900};
inline constexpr Vec2 SMALLEST_WINDOW = {980, 600};

// The real window's state and frames, without a display, in a sandbox and with every service on
// one loopback server. Declare it after the fake stores that it uses.
class AppDriver : public UiDriver {
public:
    AppDriver();
    ~AppDriver();

    // Writes `config` as the settings file, opens the window and draws its first frame.
    void start(StartOptions options = {});
    // Closes the window and opens it again, on the files it left.
    void restart(StartOptions options = {});
    void close();

    App& app() { return *app_; }
    // Draws frames until the condition holds; fails the test when it never does.
    void run_until(const std::function<bool()>& condition);
    // Draws frames until every job has ended and its messages are applied.
    void finish_jobs();
    // The status line's text, or the empty text.
    std::string status() const;
    // No layout faults in the smallest window, also at 150%, or in the usual one, which it is left
    // at.
    void expect_sound_layout();

    Sandbox sandbox;
    LoopbackServer services;
    // Where the window finds every service: by default on `services`.
    Services addresses;
    // No stores, no browser and an AI service that is not there, until a test says otherwise.
    Config config;
    System system = current_system();
    // What was handed to the desktop.
    std::vector<std::string> opened_addresses;
    std::vector<Path> opened_paths;

private:
    std::unique_ptr<App> app_;
};

}  // namespace quilora::test
