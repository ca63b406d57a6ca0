/*
 * Opens the window first and builds the app's state only once that has worked, so a failed open
 * ends with status 1 and a line on the error output. After that the window's loop calls update for
 * its frames, and the state lives until the loop returns.
 */
#include "app/shell/window.h"

#include "app/shell/frame.h"
#include "base/product.h"
#include "platform/console.h"
#include "ui/window.h"

namespace quilora::embedded {
std::string_view icon();
}

namespace quilora {

int run_window(StartOptions options) {
    // A window without its icon is better than none.
    Result<Image> icon = decode_image(embedded::icon());
    Result<Window> window =
        Window::open({.title = "Morvane Quilora",
                      .app_id = std::string(APP_ID),
                      .size = {1440, 900},
                      .min_size = {980, 600},
                      .icon = icon ? std::optional(*std::move(icon)) : std::nullopt,
                      .take_focus = !options.screenshot,
                      .follows_pointer = !options.screenshot});
    if (!window) {
        write_error_output(window.error().text + "\n");
        return 1;
    }
    // The options are moved away here, so the window's settings must be read from them before
    // this.
    App app(std::move(options), {.wake = Window::wake});
    window->run([&](Ui& ui) { update(ui, app); });
    return 0;
}

}  // namespace quilora
