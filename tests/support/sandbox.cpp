/*
 * Gives a test its own home folder, environment, clock and record of pauses, and undoes them at
 * the end of the scope. The constructor makes the folder first, then points the home variables
 * into it, then installs a clock whose callbacks read the shared state. The time moves only
 * through advance_days.
 */
#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <list>
#include <mutex>
#include <stdexcept>

#include "platform/environment.h"

namespace quilora::test {
namespace {

using TimePoint = std::chrono::system_clock::time_point;

// By the calendar, so that a change to summer time does not move the hour.
TimePoint morning_after(int days) {
    // mktime carries days past the end of March into the next month: 30 days on is the 40th of
    // March, which becomes 9 April.
    std::tm local{.tm_min = 30,
                  .tm_hour = 9,
                  .tm_mday = 10 + days,
                  .tm_mon = 2,
                  .tm_year = 2025 - 1900,
                  .tm_isdst = -1};
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

}  // namespace

ScopedEnv::ScopedEnv(std::string name, std::optional<std::string_view> value)
    : name_(std::move(name)), before_(get_env(name_)) {
    set_env(name_, value);
}

ScopedEnv::~ScopedEnv() {
    set_env(name_, before_);
}

struct Sandbox::State {
    Path root;
    // A list never relocates its elements. A vector would copy them as it grows, and the
    // destructor of each old copy would put its variable back too early.
    std::list<ScopedEnv> variables;
    int days = 0;
    std::atomic<TimePoint> now = morning_after(0);
    std::mutex mutex;
    std::vector<Milliseconds> pauses;
};

Sandbox::Sandbox() : state_(std::make_unique<State>()) {
    const auto folder = make_private_temp_dir("José Ñúñez ");
    // Going on would let the test loose on the real data folder.
    if (!folder) throw std::runtime_error("no sandbox: " + folder.error().text);
    state_->root = *folder;

    state_->variables.emplace_back("HOME", path_text(root()));
    state_->variables.emplace_back("USERPROFILE", path_text(root()));
    state_->variables.emplace_back("APPDATA", path_text(root() / "AppData" / "Roaming"));
    state_->variables.emplace_back("LOCALAPPDATA", path_text(root() / "AppData" / "Local"));

    set_clock({.now = [this] { return state_->now.load(); },
               .pause =
                   [this](Milliseconds duration) {
                       const std::lock_guard lock(state_->mutex);
                       state_->pauses.push_back(duration);
                   }});
}

Sandbox::~Sandbox() {
    // The callbacks reach into state_, so they have to be replaced before it is destroyed.
    set_clock({});
    std::error_code ignored;
    // With an error code, a folder that cannot be removed does not throw out of the destructor.
    std::filesystem::remove_all(root(), ignored);
}

const Path& Sandbox::root() const {
    return state_->root;
}

Path Sandbox::data(std::string_view name) const {
    return get_data_dir() / to_path(name);
}

void Sandbox::write(const Path& path, std::string_view bytes) const {
    const auto written = write_file(path, bytes);
    ASSERT_TRUE(written) << path_text(path) << ": " << written.error().text;
}

std::string Sandbox::read(const Path& path) const {
    return read_file(path).value_or("");
}

void Sandbox::advance_days(int days) {
    // Days add up from the first morning: two calls with 1 lead to 12 March, 09:30.
    state_->days += days;
    state_->now = morning_after(state_->days);
}

std::vector<Milliseconds> Sandbox::pauses() const {
    const std::lock_guard lock(state_->mutex);
    return state_->pauses;
}

}  // namespace quilora::test
