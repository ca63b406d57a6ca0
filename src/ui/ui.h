#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/function_ref.h"
#include "ui/options.h"
#include "ui/painter.h"
#include "ui/table.h"

namespace quilora {

struct Image;

using Content = FunctionRef<void()>;

// What the user did to a widget in this frame.
struct Response {
    Rect rect;
    bool hovered = false;
    bool clicked = false;
    bool changed = false;
    // Enter was pressed in a one-line field.
    bool submitted = false;
    detail::Context* context = nullptr;

    // Shown once the pointer rests on the widget, enabled or not.
    const Response& tooltip(std::string_view text) const;
};

// Layout and widgets, in immediate mode: a call draws its widget and answers for it.
//
// A box places its children by what they measured the last time. When that turns out to be out of
// date the frame is run again, without input, before anything is shown; so drawing code may run
// several times for one picture, and no layout is ever seen settling. Texts are only ever drawn:
// no character in them has a meaning.
class Ui {
public:
    explicit Ui(detail::Context& context) : context_(context) {}

    // Boxes. In a row that is too narrow the widest texts and fields give way first.
    Response column(const Box& box, Content content);
    Response row(const Box& box, Content content);
    Response wrap(const Box& box, Content content);
    Response column(Content content) { return column({}, content); }
    Response row(Content content) { return row({}, content); }
    Response wrap(Content content) { return wrap({}, content); }
    void grid(const Grid& grid, Content content);
    void columns(const Columns& columns, Content content);
    // A column at a place of its own, outside the layout: for controls on top of a canvas.
    void place(Rect rect, Content content);
    // Ties the widgets inside to one record, so that a focus or a drag cannot pass to another's.
    void keyed(std::uint64_t key, Content content);

    void space(float points);
    // Pushes what follows to the far end of the box.
    void spacer();
    void separator();
    // The room of the next child.
    Vec2 available() const;
    // For choosing between layouts: unlike the room, it does not change with a scroll bar that the
    // choice itself brings about.
    Vec2 window_size() const;
    // On one line.
    Vec2 measure(std::string_view text, const Text& style) const;

    void scroll(const Scroll& scroll, Content content);
    void list(const List& list, FunctionRef<void(std::size_t row)> show_row);
    void table(const Table& table, FunctionRef<void(const TableRow&)> show_row);

    Response label(std::string_view text, const Text& style = {});
    Response button(std::string_view text, const Button& style = {});
    Response checkbox(std::string_view text, bool& value, bool enabled = true);
    Response radio(std::string_view text, bool selected, float size = 14);
    Response field(std::string& text, const Field& field = {});
    Response number(double& value, const Number& number);
    Response number(std::uint32_t& value, const Number& number);
    void spinner();
    void progress_bar(float fraction, std::string_view text);
    Response canvas(const Canvas& canvas, FunctionRef<void(const Painter&)> paint);

    // Lists that drop down. A click on an `entry` closes them; on any other widget it does not.
    Response combo(std::string_view shown, const Combo& combo, Content entries);
    Response menu(std::string_view text, const Button& style, Content entries);
    // Opens on a right click on the widget just drawn.
    void context_menu(const Response& owner, Content entries);
    Response entry(std::string_view text, bool selected = false);

    // False once its close button is clicked.
    [[nodiscard]] bool dialog(const Dialog& dialog, Content content);
    // Beside the pointer, at once.
    void tooltip(Content content);
    // Over everything, centred this far above the window's lower edge; takes no input.
    void toast(float lift, Content content);

    void set_style(const Style& style);
    Texture load_texture(const Image& image);

    // Seconds since the window opened.
    double time() const;
    // Eases from 0 to 1 as `on` turns true, and back.
    float animate(std::string_view id, bool on);
    std::optional<Vec2> pointer() const;
    // The points scrolled up in this frame, which no scroll area will then see.
    float take_wheel();
    // The UTF-8 paths of the files dropped on the window in this frame.
    std::span<const std::string> dropped_files() const;
    void copy_text(std::string_view text);

    // Without input or a wake-up there is no next frame unless it is asked for.
    void repaint_after(double seconds);
    // The picture of the whole window comes with a later frame.
    void request_screenshot();
    const Image* screenshot() const;
    void request_close();

private:
    detail::Context& context_;
};

}  // namespace quilora
