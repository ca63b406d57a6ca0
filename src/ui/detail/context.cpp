/*
 * Runs an immediate-mode interface on Dear ImGui, drawing it repeatedly within one frame until
 * positions stop moving. Each pass places children at the slots computed in the previous pass,
 * measures them, and sets `unsettled` when the new slots differ, which makes run_frame draw again.
 * Regions, scopes, clips and layers are swapped in around a content callback and put back after
 * it, so calls can nest. Ids, focus order and seen texts are gathered afresh in each pass, while
 * box memory outlives it.
 */
#include "ui/detail/context.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "ui/detail/text_layout.h"

namespace quilora::detail {
namespace {

constexpr int MAX_PASSES = 16;
constexpr float POINTS_PER_NOTCH = 60;
// Passes after which the measures of a box that is no longer drawn are dropped.
constexpr std::uint64_t MEMORY_SPAN = 256;

// Differences under 0.05 points count as rest, so rounding noise does not ask for more passes.
bool is_near(float a, float b) {
    return std::abs(a - b) < 0.05f;
}
bool is_near(Vec2 a, Vec2 b) {
    return is_near(a.x, b.x) && is_near(a.y, b.y);
}

Slot slot_or_default(const std::vector<Slot>& slots, std::size_t index) {
    return index < slots.size() ? slots[index] : Slot{};
}

ImGuiContext* create_toolkit() {
    ImGuiContext* toolkit = ImGui::CreateContext();
    // CreateContext leaves an earlier context current if there is one, and the settings below
    // would then land there.
    ImGui::SetCurrentContext(toolkit);
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetIO().LogFilename = nullptr;
    ImGui::GetIO().BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    toolkit->ConfigNavWindowingKeyNext = toolkit->ConfigNavWindowingKeyPrev = ImGuiKey_None;
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowPadding = style.DisplaySafeAreaPadding = {0, 0};
    style.WindowMinSize = {1, 1};
    style.WindowBorderSize = style.PopupBorderSize = 0;
    style.CircleTessellationMaxError = 0.1f;
    return toolkit;
}

// Where each layer stands on the screen, 0 for the page: a window opened or clicked last is in
// front of the others, whichever is drawn last, and tooltips are in front of all. Only known once
// every window of the pass has begun, as one that appears is brought to the front.
std::vector<std::uint32_t> stack_layers(const Context& ui) {
    std::vector<std::pair<bool, int>> places;
    for (const Id id : ui.layer_windows) {
        ImGuiWindow* const window = ImGui::FindWindowByID(id);
        places.emplace_back((window->Flags & ImGuiWindowFlags_Tooltip) != 0,
                            ImGui::FindWindowDisplayIndex(window));
    }
    // Tooltips sort last, as false comes before true, and layers of one window share a rank.
    // Display places 0, 2, 1 and a tooltip at 3 give the ranks 0, 2, 1, 3.
    std::vector<std::pair<bool, int>> stack = places;
    std::ranges::sort(stack);
    stack.erase(std::ranges::unique(stack).begin(), stack.end());
    std::vector<std::uint32_t> ranks;
    for (const auto& place : places) {
        ranks.push_back(
            static_cast<std::uint32_t>(std::ranges::lower_bound(stack, place) - stack.begin()));
    }
    return ranks;
}

void move_focus(Context& ui, std::span<const std::uint32_t> ranks) {
    ui.focus_arrived = false;
    std::uint32_t front = 0;
    for (const auto& [id, layer] : ui.focus_order) front = std::max(front, ranks[layer]);
    std::vector<Id> order;
    for (const auto& [id, layer] : ui.focus_order) {
        if (ranks[layer] == front) order.push_back(id);
    }
    // Looked up before the focus may be cleared. If the focused widget is not in the front layer,
    // this is the end: Tab then goes to the first widget and Shift+Tab to the last.
    const auto current = std::ranges::find(order, ui.focus);
    if (std::ranges::find(ui.focusable, ui.focus) == ui.focusable.end()) ui.focus = 0;
    if (!ImGui::IsKeyPressed(ImGuiKey_Tab) || ImGui::GetIO().KeyAlt || order.empty()) return;

    if (ImGui::GetIO().KeyShift) {
        ui.focus = current == order.begin() ? order.back() : *(current - 1);
    } else {
        ui.focus = current == order.end() || current + 1 == order.end() ? order[0] : *(current + 1);
    }
    ui.focus_by_key = ui.focus_arrived = ui.unsettled = true;
}

void begin_pass(Context& ui) {
    ImGui::NewFrame();
    const ImGuiIO& io = ImGui::GetIO();
    ++ui.pass;
    ui.unsettled = false;
    ui.output.cursor = Cursor::Arrow;
    ui.id_uses.clear();
    ui.focus_order.clear();
    ui.focusable.clear();
    ui.seen.clear();
    ui.layer_windows.clear();
    ui.reveal.reset();
    ui.wheel = (io.KeyShift ? Vec2{io.MouseWheel, 0} : Vec2{io.MouseWheelH, io.MouseWheel}) *
               POINTS_PER_NOTCH;
    if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
        // Cleared before drawing, so a click on nothing focusable drops the focus, while a clicked
        // widget can still take it.
        ui.focus = 0;
        ui.focus_by_key = false;
    }
}

void run_pass(Context& ui, FunctionRef<void(Ui&)> draw) {
    begin_pass(ui);
    const Rect screen{{}, ui.input.size};
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({std::ceil(screen.width()), std::ceil(screen.height())});
    ImGui::Begin("page", nullptr, BARE_WINDOW | ImGuiWindowFlags_NoBringToFrontOnFocus);
    ui.run_layer([&] {
        Ui widgets(ui);
        ui.run_region(0, {.gap = {}}, screen, [&] { draw(widgets); });
    });
    ImGui::End();
    const std::vector<std::uint32_t> ranks = stack_layers(ui);
    for (Seen& seen : ui.seen) seen.layer = ranks[seen.layer];
    move_focus(ui, ranks);
    if (ui.edited != ui.focus) ui.edited = 0;
    // Text drawn before the atlas ran over points at pixels since reused, so the pass has to be
    // repeated.
    ui.unsettled |= ui.atlas.take_overflow();
    ImGui::EndFrame();
}

}  // namespace

// Seeded with parent + 1, and with parent + 2 for numbers, so equal bytes of the two kinds give
// different ids.
Id make_id(Id parent, std::string_view name) {
    return ImHashData(name.data(), name.size(), parent + 1);
}

Id make_id(Id parent, std::uint64_t number) {
    return ImHashData(&number, sizeof number, parent + 2);
}

// Keeps the alpha of `from`. Adding 0.5 rounds to nearest: halfway from 0 to 255 is 127.5, which
// gives 128.
Color mix(Color from, Color to, float share) {
    const auto channel = [&](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lerp(static_cast<float>(a), b, share) + 0.5f);
    };
    return {channel(from.red, to.red), channel(from.green, to.green), channel(from.blue, to.blue),
            from.alpha};
}

Color faded(Color color) {
    color.alpha = static_cast<std::uint8_t>(color.alpha * 0.45f);
    return color;
}

float resolve_length(float length, float content, float room) {
    if (length == FIT) return content;
    return length == FILL ? room : length;
}

// `toolkit` is declared ahead of `atlas`, so the context is current when GetIO is read, and
// outlives the atlas.
Context::Context()
    : toolkit(create_toolkit(), ImGui::DestroyContext), atlas(*ImGui::GetIO().Fonts) {}

void Context::run_frame(FrameInput frame, FunctionRef<void(Ui&)> draw) {
    // The toolkit wants time to pass between any two passes.
    constexpr float INSTANT = 1e-5f;
    ImGui::SetCurrentContext(toolkit.get());
    ImGuiIO& io = ImGui::GetIO();
    frame_seconds = frame.time - input.time;
    input = std::move(frame);
    output = {};
    io.DisplaySize = to_toolkit(input.size);
    io.DisplayFramebufferScale = {input.scale, input.scale};
    io.DeltaTime = std::max(static_cast<float>(frame_seconds), INSTANT);
    run_pass(*this, draw);

    // Further input waits until the layout it would land on is the one on the screen.
    ImVector<ImGuiInputEvent> waiting;
    // NewFrame consumes the queue, so what the first pass left in it is set aside until the last
    // pass is done.
    waiting.swap(toolkit->InputEventsQueue);
    // Files, screenshot and elapsed time belong to the first pass alone; a repeated pass could
    // otherwise handle a file twice.
    input.dropped_files.clear();
    input.screenshot.reset();
    seen_to_reveal.reset();
    frame_seconds = 0;
    io.DeltaTime = INSTANT;
    for (int passes = 1; unsettled && passes < MAX_PASSES; ++passes) run_pass(*this, draw);
    waiting.swap(toolkit->InputEventsQueue);

    ImGui::Render();
    // A box last used in pass 10 is kept through pass 266. Dropping waits until here because
    // regions hold references into the map.
    std::erase_if(boxes, [&](const auto& box) { return box.second.pass + MEMORY_SPAN < pass; });
}

bool Context::has_queued_input() const {
    return !toolkit->InputEventsQueue.empty();
}

void Context::repaint_after(double seconds) {
    output.repaint_delay = std::max(std::min(output.repaint_delay.value_or(seconds), seconds), 0.0);
}

// Takes the slot that the last pass computed for the child of this index, or a default one for a
// new child. The cursor only moves in a column: at 30 points down, an offset of 2 gives 32. Room
// is never below 0, even with the cursor past the end.
Place Context::next_place() const {
    const Slot slot = slot_or_default(region->memory.slots, region->memory.children.size());
    const Vec2 passed = {0, region->cursor};
    const Vec2 left = region->room - passed;
    return {region->origin + passed + slot.offset,
            {std::max(slot.limit.x == NO_LIMIT ? left.x : slot.limit.x, 0.0f),
             std::max(slot.limit.y == NO_LIMIT ? left.y : slot.limit.y, 0.0f)},
            slot.stretch};
}

// Built from the child's index, so ask for it before add_child. A box keeps its memory while the
// number of siblings ahead of it stays the same.
Id Context::next_box_id() const {
    return make_id(region->id, region->memory.children.size());
}

void Context::add_child(const Demand& demand) {
    region->memory.children.push_back(demand);
    if (region->flow.kind == Flow::Kind::Column)
        region->cursor += demand.size.y + region->flow.gap.y;
}

// The place is read first, as add_child moves on to the next slot. Only the corner is snapped.
Rect Context::allocate(const Demand& demand) {
    const Vec2 corner = next_place().corner;
    add_child(demand);
    return Rect::at({snap(corner.x), snap(corner.y)}, demand.size);
}

// Stamping the pass keeps the entry from being dropped. References into an unordered_map survive
// insertions, so a Region can hold one while nested boxes add theirs.
BoxMemory& Context::box_memory(Id id) {
    BoxMemory& memory = boxes[id];
    memory.pass = pass;
    return memory;
}

// Clears the last pass's children but keeps its slots, which next_place reads while the content
// runs. The fresh demands are then arranged and the result compared with the slots just used.
Demand Context::run_region(Id id, const Flow& flow, Rect area, Content content) {
    Region inner{id, flow, area.min, area.size(), box_memory(id)};
    inner.memory.children.clear();
    Region* const outer = std::exchange(region, &inner);
    content();
    region = outer;

    // `new_slots` is shared by all regions, which works because nested ones are done with it when
    // the content returns.
    const Demand demand = arrange(flow, inner.room, inner.memory.children, new_slots);
    for (std::size_t i = 0; i < new_slots.size() && !unsettled; ++i) {
        const Slot used = slot_or_default(inner.memory.slots, i);
        unsettled = !is_near(used.offset, new_slots[i].offset) ||
                    !is_near(used.limit, new_slots[i].limit) ||
                    !is_near(used.stretch, new_slots[i].stretch);
    }
    inner.memory.slots = new_slots;
    return demand;
}

void Context::correct(Vec2& kept, Vec2 measured) {
    unsettled |= !is_near(std::exchange(kept, measured), measured);
}

void Context::correct(float& kept, float measured) {
    unsettled |= !is_near(std::exchange(kept, measured), measured);
}

// Two widgets named alike in one scope get the numbers 0 and 1. Counts restart in each pass, so
// ids last while that order does.
Id Context::widget_id(std::string_view name) {
    const Id named = make_id(scope, name);
    return make_id(named, id_uses[named]++);
}

void Context::with_scope(Id inner, Content content) {
    const Id outer = std::exchange(scope, inner);
    content();
    scope = outer;
}

bool Context::is_hovered(Rect rect) const {
    return layer_hovered && rect.intersection(clip()).contains(from_toolkit(ImGui::GetMousePos()));
}

Response Context::sense(Rect rect) {
    return {.rect = rect, .hovered = is_hovered(rect), .context = this};
}

// ItemAdd is false for a widget that is clipped away and not in use, which then stays neither
// hovered nor held.
Interaction Context::grab(Id id, Rect rect) {
    Interaction widget{{.rect = rect, .context = this}};
    const ImRect box(to_toolkit(rect.min), to_toolkit(rect.max));
    if (ImGui::ItemAdd(box, id, nullptr, ImGuiItemFlags_NoNav)) {
        widget.clicked = ImGui::ButtonBehavior(box, id, &widget.hovered, &widget.held);
    }
    // What a click changes shows in the same picture.
    unsettled |= widget.clicked;
    return widget;
}

// A disabled widget reports hovering only and stays out of the focus order. Holding Enter or Space
// does not repeat the click.
Interaction Context::interact(Id id, Rect rect, bool enabled) {
    if (!enabled) return {sense(rect)};
    Interaction widget = grab(id, rect);
    widget.focused = join_focus_order(id, rect);
    if (widget.focused && (ImGui::IsKeyPressed(ImGuiKey_Enter, false) ||
                           ImGui::IsKeyPressed(ImGuiKey_Space, false))) {
        widget.clicked = unsettled = true;
    }
    if (widget.hovered) output.cursor = Cursor::Hand;
    return widget;
}

bool Context::join_focus_order(Id id, Rect rect) {
    focus_order.emplace_back(id, focus_layer);
    focusable.push_back(id);
    // `focus_arrived` lasts for one pass, so the widget is revealed once and can be scrolled away
    // again.
    if (focus == id && focus_arrived) reveal = rect;
    return focus == id;
}

// To the nearest whole pixel: at a scale of 1.5, 10.4 points are 15.6 pixels, rounded to 16, or
// 10.67 points.
float Context::snap(float points) const {
    return std::round(points * input.scale) / input.scale;
}

Rect Context::snap(Rect rect) const {
    return {{snap(rect.min.x), snap(rect.min.y)}, {snap(rect.max.x), snap(rect.max.y)}};
}

Rect Context::clip() const {
    const ImDrawList& list = *ImGui::GetWindowDrawList();
    return {from_toolkit(list.GetClipRectMin()), from_toolkit(list.GetClipRectMax())};
}

void Context::with_clip(Rect rect, std::optional<Rect> extent, Content content) {
    const Rect outer_reach = std::exchange(reach, extent.value_or(reach.intersection(rect)));
    ImGui::PushClipRect(to_toolkit(snap(rect).min), to_toolkit(snap(rect).max), true);
    content();
    ImGui::PopClipRect();
    reach = outer_reach;
}

// Call it between Begin and End, as hovering, draw list and id are read from the current window.
void Context::run_layer(Content content) {
    ImGui::GetWindowDrawList()->_FringeScale = 1 / input.scale;
    const bool outer_hovered = std::exchange(
        layer_hovered, ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem));
    const auto outer_layer = std::exchange(layer, static_cast<std::uint32_t>(layer_windows.size()));
    layer_windows.push_back(ImGui::GetCurrentWindow()->ID);
    const Rect outer_reach = std::exchange(reach, Rect{{}, input.size});
    // Shadows reach beyond the toolkit's window.
    ImGui::PushClipRect({0, 0}, to_toolkit(input.size), false);
    content();
    ImGui::PopClipRect();
    reach = outer_reach;
    layer = outer_layer;
    layer_hovered = outer_hovered;
}

void Context::draw_line(Vec2 corner, std::string_view line, const Text& text, Color color) {
    const Rect visible = clip();
    if (corner.y > visible.max.y || corner.y + line_height(text) < visible.min.y) return;
    atlas.draw(*ImGui::GetWindowDrawList(), corner, line, text, to_toolkit(color), input.scale);
    const auto rule = [&](float below_baseline) {
        const Vec2 start = corner + Vec2{0, baseline(text) + below_baseline};
        painter().fill(Rect::at(start, {text_width(line, text), 1}), color);
    };
    // Offsets count downwards from the baseline, so a negative one puts the rule through the
    // letters.
    if (text.struck) rule(-0.36f * em_size(text));
    if (text.underlined) rule(1.5f);
}

void Context::draw_focus(const Interaction& widget, float radius) {
    if (widget.focused && focus_by_key) painter().outline(widget.rect, style.text, radius, 2);
}

void Context::note(std::string_view text, const Text& look, Rect rect,
                   FunctionRef<void(Seen&)> describe) {
    if (!observed) return;
    // Compared before the entry is added, so it matches the index this text is about to get; an
    // empty optional matches none.
    if (seen_to_reveal == seen.size()) reveal = rect;
    describe(seen.emplace_back(Seen{.text = std::string(text),
                                    .rect = rect,
                                    .clip = clip(),
                                    .reach = reach,
                                    .color = look.color.or_else(style.text),
                                    .missing_glyph = has_missing_glyph(text, look),
                                    .layer = layer}));
}

}  // namespace quilora::detail
