#pragma once

#include <imgui.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/image.h"
#include "ui/detail/arrange.h"
#include "ui/detail/glyph_atlas.h"
#include "ui/detail/text_editor.h"
#include "ui/seen.h"
#include "ui/ui.h"

namespace quilora::detail {

using Id = ImGuiID;

Id make_id(Id parent, std::string_view name);
Id make_id(Id parent, std::uint64_t number);

// What a box measured in the last pass.
struct BoxMemory {
    std::vector<Demand> children;
    std::vector<Slot> slots;
    Vec2 size;
    std::uint64_t pass = 0;
};

// A box while its children are drawn.
struct Region {
    Id id = 0;
    Flow flow;
    Vec2 origin;
    Vec2 room;
    BoxMemory& memory;
    // Where the next child of a column starts.
    float cursor = 0;
};

// Where the next child goes.
struct Place {
    Vec2 corner;
    Vec2 room;
    float stretch = 0;
};

struct ScrollState {
    Vec2 offset;
    Vec2 content;
};

struct TableState {
    // Per column: the width the user dragged it to, or 0, and that of its widest cell in the last
    // pass.
    std::vector<float> dragged;
    std::vector<float> content;
};

struct NumberEdit {
    Id id = 0;
    double original = 0;
    // While it is typed; absent while it is dragged.
    std::optional<std::string> text;
    bool dragged = false;
};

struct Interaction : Response {
    bool held = false;
    bool focused = false;
};

enum class Cursor { Arrow, Text, Hand, Resize };

// What the window tells a frame.
struct FrameInput {
    Vec2 size;
    // Pixels per point.
    float scale = 1;
    double time = 0;
    std::vector<std::string> dropped_files;
    std::optional<Image> screenshot;
};

// What a frame asks of the window.
struct FrameOutput {
    std::optional<double> repaint_delay;
    Cursor cursor = Cursor::Arrow;
    bool screenshot = false;
    bool close = false;
};

// All that the widgets share and keep between frames.
struct Context {
    Context();

    // Runs passes over the drawing code until the layout is at rest.
    void run_frame(FrameInput frame, FunctionRef<void(Ui&)> draw);
    bool has_queued_input() const;
    void repaint_after(double seconds);

    // Layout.
    Place next_place() const;
    Id next_box_id() const;
    void add_child(const Demand& demand);
    Rect allocate(const Demand& demand);
    BoxMemory& box_memory(Id id);
    // Draws the content as the children of a box, and gives their joint demand.
    Demand run_region(Id id, const Flow& flow, Rect area, Content content);
    // Keeps a value that this pass had to take from the last; asks for another pass if it moved.
    void correct(Vec2& kept, Vec2 measured);
    void correct(float& kept, float measured);

    // Input.
    // Tells apart the widgets of one name by their order within the scope.
    Id widget_id(std::string_view name);
    void with_scope(Id inner, Content content);
    bool is_hovered(Rect rect) const;
    Response sense(Rect rect);
    // Pointer only.
    Interaction grab(Id id, Rect rect);
    // Pointer and keyboard.
    Interaction interact(Id id, Rect rect, bool enabled = true);
    bool join_focus_order(Id id, Rect rect);

    // Drawing.
    Painter painter() { return {*this, {}}; }
    float snap(float points) const;
    Rect snap(Rect rect) const;
    Rect clip() const;
    // `extent` is what scrolling can bring into the clip.
    void with_clip(Rect rect, std::optional<Rect> extent, Content content);
    // Draws the content in a toolkit window of its own, which has been begun.
    void run_layer(Content content);
    void draw_line(Vec2 corner, std::string_view line, const Text& text, Color color);
    void draw_focus(const Interaction& widget, float radius);
    // For tests; `describe` is only called while they look.
    void note(std::string_view text, const Text& look, Rect rect,
              FunctionRef<void(Seen&)> describe);

    std::unique_ptr<ImGuiContext, void (*)(ImGuiContext*)> toolkit;
    GlyphAtlas atlas;
    Style style;
    std::function<std::uintptr_t(const Image&)> upload_texture;

    FrameInput input;
    FrameOutput output;
    std::uint64_t pass = 0;
    bool unsettled = false;

    Region* region = nullptr;
    std::vector<Slot> new_slots;
    std::unordered_map<Id, BoxMemory> boxes;
    std::unordered_map<Id, ScrollState> scrolls;
    std::unordered_map<Id, TableState> tables;
    std::unordered_map<Id, Vec2> layer_sizes;
    std::unordered_map<Id, float> animations;
    double frame_seconds = 0;

    Id scope = 0;
    std::unordered_map<Id, std::uint32_t> id_uses;
    bool layer_hovered = false;
    Vec2 wheel;
    // A rectangle that the scroll areas around it are to bring into view.
    std::optional<Rect> reveal;

    Id focus = 0;
    // The focus came by Tab: it is drawn, and in its first pass it is `focus_arrived`.
    bool focus_by_key = false;
    bool focus_arrived = false;
    // Every widget that Tab could walk to, with the layer of the window it is in (a list counts
    // with the window that opened it); Tab walks those of the window in front only.
    std::vector<std::pair<Id, std::uint32_t>> focus_order;
    std::uint32_t focus_layer = 0;
    // Every widget that can hold the focus, wherever it is: a click gives it to one under a window.
    std::vector<Id> focusable;
    Id edited = 0;
    TextEditor editor;
    NumberEdit number_edit;

    // Where and since when the pointer rests, for tooltips.
    Vec2 rest_corner;
    double rest_since = 0;
    std::uint64_t rest_pass = 0;

    bool observed = false;
    std::vector<Seen> seen;
    std::optional<std::size_t> seen_to_reveal;
    Rect reach;
    std::uint32_t layer = 0;
    // The toolkit's window of each layer, in the order they are drawn.
    std::vector<Id> layer_windows;
};

inline ImVec2 to_toolkit(Vec2 point) {
    return {point.x, point.y};
}
inline Vec2 from_toolkit(ImVec2 point) {
    return {point.x, point.y};
}
inline ImU32 to_toolkit(Color color) {
    return IM_COL32(color.red, color.green, color.blue, color.alpha);
}

Color mix(Color from, Color to, float share);
// For what is disabled.
Color faded(Color color);

// A size of the options, FIT or FILL or points, given the content's and the room's.
float resolve_length(float length, float content, float room);

inline constexpr ImGuiWindowFlags BARE_WINDOW =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoBackground |
    ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav;

}  // namespace quilora::detail
