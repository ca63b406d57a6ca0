/*
 * Keeps the one message on screen, held in app.status with its expiry time. Ordinary messages and
 * failures go through set_status, while report_save writes directly, so a newer save failure
 * replaces an older one.
 */
#include "app/status.h"

namespace quilora {
namespace {

constexpr double STATUS_SECONDS = 3.5;

void set_status(App& app, std::string text, bool failure) {
    // A save that failed at 10 s holds its place up to and including 13.5 s.
    if (app.status && app.status->failed_file && app.now <= app.status->expires_at) return;
    app.status = {std::move(text), app.now + STATUS_SECONDS, failure};
}

}  // namespace

void show_status(App& app, std::string text) {
    set_status(app, std::move(text), false);
}

void show_failure(App& app, std::string text) {
    set_status(app, std::move(text), true);
}

void report_save(App& app, const Path& file, const Result<void>& outcome) {
    if (!outcome) {
        app.status = {outcome.error().text, app.now + STATUS_SECONDS, true, file};
    } else if (app.status && app.status->failed_file == file) {
        app.status.reset();
    }
}

}  // namespace quilora
