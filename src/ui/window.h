#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/image.h"
#include "base/result.h"
#include "ui/ui.h"

namespace quilora {

struct WindowOptions {
    std::string title;
    std::string app_id;
    // Both give way to a smaller screen.
    Vec2 size;
    Vec2 min_size;
    std::optional<Image> icon;
    bool take_focus = true;
    // A window drawn for a picture alone leaves out where the pointer happens to rest.
    bool follows_pointer = true;
};

// The native window. There is one at a time, used from the main thread.
class Window {
public:
    static Result<Window> open(const WindowOptions& options);

    Window(Window&&) noexcept;
    ~Window();

    // Draws frames until the window is closed, and then hides it. Sleeps while there is no input,
    // no wake-up and no repaint due.
    void run(FunctionRef<void(Ui&)> draw);

    // Causes a frame. Any thread may call it while the window exists.
    static void wake();

private:
    struct State;
    explicit Window(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace quilora
