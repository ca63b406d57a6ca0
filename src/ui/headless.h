#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/seen.h"
#include "ui/ui.h"

namespace quilora {

enum class Key { Enter, Escape, Tab, Backspace, Delete, Left, End, A, V, X, Z };

struct Modifiers {
    bool control = false;
    bool shift = false;
};

// The same frames as `Window`'s, without a display and on a clock that only moves when told. Input
// is queued and reaches the following frames.
class HeadlessWindow {
public:
    explicit HeadlessWindow(Vec2 size);
    ~HeadlessWindow();

    // In points; `scale` is the pixels per point of the monitor.
    void resize(Vec2 size, float scale = 1);
    void advance_time(double seconds);
    // Benchmarks switch off the notes that `seen` gives.
    void set_observed(bool observed);

    void frame(FunctionRef<void(Ui&)> draw);

    // Of the last frame, in drawing order.
    const std::vector<Seen>& seen() const;
    // Whether its layout came to rest.
    bool settled() const;
    // In how many seconds it wants another.
    std::optional<double> repaint_delay() const;
    bool has_queued_input() const;

    void move_pointer(Vec2 position);
    void set_button(bool down, bool right = false);
    // Positive is up.
    void turn_wheel(float notches);
    void press(Key key, Modifiers modifiers = {});
    void type(std::string_view text);
    void drop_files(std::vector<std::string> paths);
    // Has the next frame scroll `seen()[index]` into view.
    void reveal(std::size_t index);

    std::string& clipboard();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace quilora
