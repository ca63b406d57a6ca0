#include "app/shell/screenshot.h"

#include "base/image.h"
#include "platform/console.h"

namespace quilora {
namespace {

constexpr std::uint32_t PICTURE_FRAME = 40;
constexpr std::uint32_t LAST_FRAME = 400;

Result<void> save_picture(const Image& picture, const Path& path) {
    const Result<std::string> png = encode_png(picture);
    if (!png) return png.error();
    return write_file(path, *png);
}

}  // namespace

void run_screenshot_step(Ui& ui, App& app) {
    ui.repaint_after(0);
    if (++app.frame_count >= PICTURE_FRAME && !app.screenshot_requested) {
        app.screenshot_requested = true;
        ui.request_screenshot();
    }
    if (const Image* picture = ui.screenshot()) {
        if (const Result<void> saved = save_picture(*picture, *app.screenshot_path); !saved) {
            write_error_output(
                fmt::format("no se pudo guardar la captura: {}\n", saved.error().text));
        }
        ui.request_close();
    }
    if (app.frame_count > LAST_FRAME) ui.request_close();
}

}  // namespace quilora
