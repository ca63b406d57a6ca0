/*
 * Hands drawing code what the context and the toolkit know of the window and the frame, and passes
 * on its requests, such as a repaint, a screenshot or closing.
 */
#include "ui/ui.h"

#include <utility>

#include "ui/detail/context.h"

namespace quilora {

using namespace detail;

void Ui::set_style(const Style& style) {
    context_.style = style;
}

Texture Ui::load_texture(const Image& image) {
    return {context_.upload_texture(image),
            {static_cast<float>(image.width), static_cast<float>(image.height)}};
}

Vec2 Ui::window_size() const {
    return context_.input.size;
}

double Ui::time() const {
    return context_.input.time;
}

float Ui::animate(std::string_view id, bool on) {
    constexpr double SECONDS = 0.12;
    const float goal = on ? 1 : 0;
    // An id seen for the first time starts at its goal, so nothing moves when it first appears.
    // Scopes play no part: equal ids anywhere share one value.
    float& value = context_.animations.try_emplace(make_id(0, id), goal).first->second;
    // The first frame after a long sleep must not finish it at once.
    const auto step = static_cast<float>(std::min(context_.frame_seconds, 1.0 / 30) / SECONDS);
    // A step is at most 0.28, so a full change takes four frames or more. The clamp lands on the
    // goal exactly, which ends the repaints.
    value += std::clamp(goal - value, -step, step);
    if (value != goal) repaint_after(0);
    return value * value * (3 - 2 * value);
}

std::optional<Vec2> Ui::pointer() const {
    if (!ImGui::IsMousePosValid()) return std::nullopt;
    return from_toolkit(ImGui::GetMousePos());
}

float Ui::take_wheel() {
    // Noted before the exchange clears the value; a second call in the frame gets 0.
    context_.unsettled |= context_.wheel.y != 0;
    return std::exchange(context_.wheel.y, 0.0f);
}

std::span<const std::string> Ui::dropped_files() const {
    return context_.input.dropped_files;
}

void Ui::copy_text(std::string_view text) {
    ImGui::SetClipboardText(std::string(text).c_str());
}

void Ui::repaint_after(double seconds) {
    context_.repaint_after(seconds);
}

void Ui::request_screenshot() {
    context_.output.screenshot = true;
}

const Image* Ui::screenshot() const {
    return context_.input.screenshot ? &*context_.input.screenshot : nullptr;
}

void Ui::request_close() {
    context_.output.close = true;
}

}  // namespace quilora
