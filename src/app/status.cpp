#include "app/status.h"

namespace quilora {
namespace {

constexpr double STATUS_SECONDS = 3.5;

}  // namespace

void show_status(App& app, std::string text) {
    if (app.status && app.status->failed_file && app.now <= app.status->expires_at) return;
    app.status = {std::move(text), app.now + STATUS_SECONDS};
}

void report_save(App& app, const Path& file, const Result<void>& outcome) {
    if (!outcome) {
        app.status = {outcome.error().text, app.now + STATUS_SECONDS, file};
    } else if (app.status && app.status->failed_file == file) {
        app.status.reset();
    }
}

}  // namespace quilora
