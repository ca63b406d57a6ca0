/*
 * Runs the whole App in the driver's window, on a sandboxed disk and with loopback services. start
 * writes the settings and leaves the rest to restart, which builds the App; run_until then draws
 * frames until background work shows. Each frame uses app_, so none may be drawn before start or
 * after close.
 */
#include "window/app_driver.h"

#include <gtest/gtest.h>

#include "app/jobs.h"
#include "app/shell/frame.h"
#include "settings/config_file.h"
#include "support/fake_services.h"
#include "support/waiting.h"

namespace quilora::test {

AppDriver::AppDriver()
    : UiDriver(USUAL_WINDOW, [this](Ui& ui) { update(ui, *app_); }),
      addresses(loopback_services(services)),
      config{.version = 5, .ia = {.ollama_url = dead_url()}, .navegador_auto = false} {}

AppDriver::~AppDriver() = default;

void AppDriver::start(StartOptions options) {
    // Only start writes `config`. A plain restart reads what the last App left on disk.
    sandbox.write(config_path(), serialize_config(config));
    restart(std::move(options));
}

void AppDriver::restart(StartOptions options) {
    // Assigning alone would build the new App while the old one is still alive.
    close();
    const auto note_address = [this](std::string_view address) -> Result<void> {
        // A rejected address goes to the real open_address, so that the App gets its genuine
        // answer.
        if (!is_openable_address(address)) return open_address(address);
        opened_addresses.emplace_back(address);
        return {};
    };
    const auto note_path = [this](const Path& path) -> Result<void> {
        opened_paths.push_back(path);
        return {};
    };
    app_ = std::make_unique<App>(std::move(options), Surroundings{.services = addresses,
                                                                  .system = system,
                                                                  .open_address = note_address,
                                                                  .open_in_shell = note_path});
    frame();
}

void AppDriver::close() {
    app_.reset();
}

void AppDriver::run_until(const std::function<bool()>& condition) {
    // Queued input is used up before the condition is asked, so it never judges a half-typed
    // state.
    const bool came = eventually([&] {
        // The clock stands still, so that no status line runs out during a slow wait.
        do window.frame([&](Ui& ui) { update(ui, *app_); });
        while (window.has_queued_input());
        return condition();
    });
    EXPECT_TRUE(came) << "it never came to that; the window shows:\n" << texts();
}

void AppDriver::finish_jobs() {
    run_until([&] { return app_->jobs->idle(); });
    // A job that writes the AI's status may have ended after the last frame.
    frame();
}

std::string AppDriver::status() const {
    return app_->status ? app_->status->text : "";
}

void AppDriver::expect_sound_layout() {
    // At 150% the fonts are drawn from other pixels, and may come out wider.
    for (const auto& [size, scale] :
         {std::pair{SMALLEST_WINDOW, 1.5f}, std::pair{SMALLEST_WINDOW, 1.0f},
          std::pair{USUAL_WINDOW, 1.5f}, std::pair{USUAL_WINDOW, 1.0f}}) {
        // The usual window at 100% comes last, and the test goes on in that size.
        resize(size, scale);
        EXPECT_EQ(layout_faults(), std::vector<std::string>())
            << "at a width of " << size.x << " and a scale of " << scale;
    }
}

}  // namespace quilora::test
