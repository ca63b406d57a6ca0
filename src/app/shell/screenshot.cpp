/*
 * Counts frames to decide when to ask for the picture, when to save it and when to give up. The
 * flag in `app` keeps the request to a single one.
 */
#include "app/shell/screenshot.h"

#include "app/photo_cache.h"
#include "base/image.h"
#include "platform/console.h"

namespace quilora {
namespace {

// The picture is asked for at frame 40 at the earliest. Loading photos can put that off until
// frame 390, which leaves ten frames for it to arrive before the forced close.
constexpr std::uint32_t PICTURE_FRAME = 40;
constexpr std::uint32_t LAST_FRAME = 400;
constexpr std::uint32_t LAST_WAITING_FRAME = LAST_FRAME - 10;
constexpr double WAITING_FRAME_SECONDS = 0.02;

Result<void> save_picture(const Image& picture, const Path& path) {
    const Result<std::string> png = encode_png(picture);
    if (!png) return png.error();
    return write_file(path, *png);
}

}  // namespace

void run_screenshot_step(Ui& ui, App& app) {
    ++app.frame_count;
    const bool awaits_photos = app.images->loading() && app.frame_count < LAST_WAITING_FRAME;
    ui.repaint_after(awaits_photos ? WAITING_FRAME_SECONDS : 0);
    if (app.frame_count >= PICTURE_FRAME && !awaits_photos && !app.screenshot_requested) {
        app.screenshot_requested = true;
        ui.request_screenshot();
    }
    // Null until the picture is ready. The window closes even if saving fails, so an unattended
    // run still ends.
    if (const Image* picture = ui.screenshot()) {
        if (const Result<void> saved = save_picture(*picture, *app.screenshot_path); !saved) {
            write_error_output(
                fmt::format("no se pudo guardar la captura: {}\n", saved.error().text));
        }
        ui.request_close();
    }
    // Ends the run if no picture ever came.
    if (app.frame_count > LAST_FRAME) ui.request_close();
}

}  // namespace quilora
