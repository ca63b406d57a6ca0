/*
 * Runs the interface's frames on a context of its own, with input, clock and clipboard supplied by
 * the caller. Pointer, wheel, keys and text go into the toolkit's event queue, while size, time
 * and dropped files wait in `FrameInput`; `frame` hands both to the context, and the getters then
 * read what that frame left behind.
 */
#include "ui/headless.h"

#include <array>
#include <utility>

#include "ui/detail/context.h"

namespace quilora {

using namespace detail;

namespace {

// In the order of `Key`.
constexpr std::array TOOLKIT_KEYS = {ImGuiKey_Enter,     ImGuiKey_Escape, ImGuiKey_Tab,
                                     ImGuiKey_Backspace, ImGuiKey_Delete, ImGuiKey_LeftArrow,
                                     ImGuiKey_End,       ImGuiKey_A,      ImGuiKey_V,
                                     ImGuiKey_X,         ImGuiKey_Z};

}  // namespace

// The toolkit keeps a pointer to `clipboard`, so a state must stay at its address; the window
// holds it by `unique_ptr`.
struct HeadlessWindow::State {
    Context context;
    FrameInput input;
    std::string clipboard;

    ImGuiIO& io() {
        // The toolkit's current context is global, so it is set before its input is touched;
        // otherwise events could land in another window.
        ImGui::SetCurrentContext(context.toolkit.get());
        return ImGui::GetIO();
    }
};

HeadlessWindow::HeadlessWindow(Vec2 size) : state_(std::make_unique<State>()) {
    state_->input.size = size;
    state_->context.observed = true;
    // No image is uploaded; they share one handle that is not zero.
    state_->context.upload_texture = [](const Image&) { return std::uintptr_t{1}; };
    ImGuiIO& io = state_->io();
    io.ClipboardUserData = &state_->clipboard;
    // Functions without captures, since the toolkit takes plain function pointers; the clipboard
    // reaches them through the user data.
    io.GetClipboardTextFn = [](void* kept) { return static_cast<std::string*>(kept)->c_str(); };
    io.SetClipboardTextFn = [](void* kept, const char* text) {
        *static_cast<std::string*>(kept) = text;
    };
}

// Defined here, where `State` is complete, as `unique_ptr` needs for deleting it.
HeadlessWindow::~HeadlessWindow() = default;

void HeadlessWindow::resize(Vec2 size, float scale) {
    state_->input.size = size;
    // A call without a scale sets it back to 1.
    state_->input.scale = scale;
}

void HeadlessWindow::advance_time(double seconds) {
    state_->input.time += seconds;
}

void HeadlessWindow::set_observed(bool observed) {
    state_->context.observed = observed;
}

void HeadlessWindow::frame(FunctionRef<void(Ui&)> draw) {
    state_->context.run_frame(state_->input, draw);
    // Dropped files reach one frame, not the ones after it.
    state_->input.dropped_files.clear();
}

const std::vector<Seen>& HeadlessWindow::seen() const {
    return state_->context.seen;
}

bool HeadlessWindow::settled() const {
    return !state_->context.unsettled;
}

std::optional<double> HeadlessWindow::repaint_delay() const {
    return state_->context.output.repaint_delay;
}

bool HeadlessWindow::has_queued_input() const {
    return state_->context.has_queued_input();
}

void HeadlessWindow::move_pointer(Vec2 position) {
    state_->io().AddMousePosEvent(position.x, position.y);
}

void HeadlessWindow::set_button(bool down, bool right) {
    state_->io().AddMouseButtonEvent(right ? ImGuiMouseButton_Right : ImGuiMouseButton_Left, down);
}

void HeadlessWindow::turn_wheel(float notches) {
    state_->io().AddMouseWheelEvent(0, notches);
}

void HeadlessWindow::press(Key key, Modifiers modifiers) {
    ImGuiIO& io = state_->io();
    // The first round presses and the second releases. The toolkit by default spreads the two
    // changes of a key over separate frames, so one `frame` may leave events in the queue.
    for (const bool down : {true, false}) {
        io.AddKeyEvent(TOOLKIT_KEYS.at(static_cast<std::size_t>(key)), down);
        io.AddKeyEvent(ImGuiMod_Ctrl, down && modifiers.control);
        io.AddKeyEvent(ImGuiMod_Shift, down && modifiers.shift);
    }
}

void HeadlessWindow::type(std::string_view text) {
    // The copy adds the closing zero that a view may lack; a zero inside the text ends it early.
    state_->io().AddInputCharactersUTF8(std::string(text).c_str());
}

void HeadlessWindow::drop_files(std::vector<std::string> paths) {
    // Replaces paths that no frame has taken yet.
    state_->input.dropped_files = std::move(paths);
}

void HeadlessWindow::reveal(std::size_t index) {
    state_->context.seen_to_reveal = index;
}

std::string& HeadlessWindow::clipboard() {
    return state_->clipboard;
}

}  // namespace quilora
