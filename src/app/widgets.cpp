/*
 * Builds the shared look from small parts: text styles feed the labels, and frames feed the cards.
 * Colours are taken from palette() at each call, so widgets follow a theme switch the next time
 * they are drawn. Styles and frames are returned by value, which lets a caller change a member
 * without touching other users.
 */
#include "app/widgets.h"

#include "base/text.h"

namespace quilora {
namespace {

// Shared by the drawing and the measuring of badges, which must agree or the width given would be
// wrong.
constexpr float BADGE_SIZE = 10.5f;

}  // namespace

Text secondary_text(float size) {
    return {.size = size, .color = palette().text_secondary};
}

Text muted_text(float size) {
    return {.size = size, .color = palette().text_muted};
}

// Takes and returns a copy, as strong does, so styles can be nested:
// strong(one_line(muted_text(12))).
Text one_line(Text style) {
    style.overflow = Overflow::Ellipsis;
    return style;
}

Text money_text(float size, Color color) {
    return {.size = size, .color = color, .font = Font::Mono, .overflow = Overflow::Extend};
}

Text strong(Text style) {
    style.strong = true;
    return style;
}

void show_page_title(Ui& ui, std::string_view title) {
    ui.label(title, {.size = 22, .strong = true});
}

void show_muted_label(Ui& ui, std::string_view text) {
    ui.label(to_upper(text),
             one_line({.size = 10.5f, .color = palette().text_muted, .spacing = 0.8f}));
}

Response show_badge_label(Ui& ui, std::string_view text, Color color, Color background) {
    return ui.label(text, {.size = BADGE_SIZE,
                           .color = color,
                           .overflow = Overflow::Extend,
                           .background = background});
}

// The width of the text plus the padding on its left and right, for layouts that must reserve room
// before the badge is drawn.
float badge_width(const Ui& ui, std::string_view text) {
    return ui.measure(text, {.size = BADGE_SIZE}).x + 2 * BADGE_PADDING.x;
}

Response show_notice_badge(Ui& ui, std::string_view text) {
    return show_badge_label(ui, text, palette().warning, palette().notice_fill);
}

// Only the very start of the text counts: "✔ Listo" is green, but a space before the mark turns it
// amber.
void show_readiness(Ui& ui, std::string_view text, float size) {
    const bool ready = text.starts_with("✔");
    ui.label(text, {.size = size, .color = ready ? palette().accent : palette().warning});
}

// The canvas leaves one point around the circle on each side: a radius of 4 takes a square of 10.
void show_dot(Ui& ui, Color color, float radius) {
    ui.canvas({.size = {2 * radius + 2, 2 * radius + 2}}, [&](const Painter& painter) {
        painter.circle(painter.area.center(), radius, color);
    });
}

// A corner radius of 15 on a square of 30 makes a full circle. The letter and the fill swap roles
// when active, so that they keep their contrast.
void show_initial_badge(Ui& ui, std::string_view name, bool active) {
    const Palette& colors = palette();
    ui.canvas({.size = {30, 30}}, [&](const Painter& painter) {
        painter.fill(painter.area, active ? colors.accent : colors.field_fill, 15);
        painter.text(painter.area.center(), first_chars(name, 1),
                     {.size = 15, .color = active ? colors.on_accent : colors.accent});
    });
}

void show_empty_state(Ui& ui, float top, std::string_view title,
                      std::initializer_list<std::string_view> lines, float lines_size) {
    ui.column({.align = Align::Center, .padding = {0, top, 0, 0}}, [&] {
        ui.label(title, {.size = 18, .strong = true, .align = Align::Center});
        for (const std::string_view line : lines) {
            ui.label(
                line,
                {.size = lines_size, .color = palette().text_secondary, .align = Align::Center});
        }
    });
}

// The default fill in the header is evaluated at each call, so it follows the current theme as the
// border does.
Box show_card_frame(Margin padding, Color fill) {
    return {
        .width = FILL, .padding = padding, .fill = fill, .stroke = palette().border, .radius = 14};
}

// Starts from the card frame and changes only what differs. Selection shows in both the fill and
// the border, and the frame takes clicks whether selected or not.
Box choice_card_frame(bool selected, Margin padding) {
    Box frame = show_card_frame(padding, selected ? palette().tint_fill : palette().card_fill);
    if (selected) frame.stroke = palette().accent;
    frame.radius = 12;
    frame.clickable = true;
    return frame;
}

Box notice_frame(Margin padding) {
    return {.width = FILL, .padding = padding, .fill = palette().notice_fill, .radius = 8};
}

void show_card(Ui& ui, Content content) {
    ui.column(show_card_frame(), content);
}

void show_table_card(Ui& ui, Content content) {
    ui.column(show_card_frame({10, 6}), content);
}

void show_stat_card(Ui& ui, std::string_view title, std::string_view value, std::string_view note,
                    bool highlight) {
    // The frame is a local copy, so the tighter gap applies to this card alone.
    Box frame = show_card_frame({14, 10});
    frame.gap = 3;
    ui.column(frame, [&] {
        show_muted_label(ui, title);
        // A long amount is set smaller rather than cut.
        Text style{.size = 24,
                   .color = highlight ? palette().accent : palette().text,
                   .strong = true,
                   .overflow = Overflow::Extend};
        // The fixed height keeps cards level with each other when one amount shrinks. Measuring
        // has to happen inside the row, where the available width is that of the card's content.
        // The size falls a point at a time from 24 and stops at 11, so a value that first fits at
        // 19 takes five steps.
        ui.row({.width = FILL, .height = 30}, [&] {
            while (style.size > 11 && ui.measure(value, style).x > ui.available().x) --style.size;
            // A value still too wide at 11 is drawn whole and runs past its room.
            ui.label(value, style);
        });
        ui.label(note, one_line(secondary_text(11.5f)));
    });
}

// Separate from primary_button so that a caller can adjust the style, such as its size, and pass
// it to ui.button itself.
Button primary_style(bool enabled) {
    return {.color = palette().on_accent,
            .strong = true,
            .fill = palette().accent,
            .outlined = false,
            .enabled = enabled};
}

Response primary_button(Ui& ui, std::string_view text, bool enabled) {
    return ui.button(text, primary_style(enabled));
}

Response secondary_button(Ui& ui, std::string_view text, bool enabled) {
    return ui.button(text, {.enabled = enabled});
}

Response pill_button(Ui& ui, std::string_view text) {
    return ui.button(text, {.size = 12,
                            .color = palette().accent,
                            .fill = palette().tint_fill,
                            .outlined = false,
                            .radius = 20});
}

// Only draws the state it is given: the caller must flip its own value when the response reports a
// click.
Response chip_button(Ui& ui, std::string_view text, bool on) {
    return ui.button(text, {.size = 12.5f,
                            .color = on ? palette().on_accent : palette().text,
                            .fill = on ? palette().accent : palette().field_fill,
                            .radius = 20});
}

// The field edits the caller's variable in place. Only the upper limit is set here; the lower one
// is the number field's default.
Response price_field(Ui& ui, double& price, double speed) {
    return ui.number(
        price,
        {.max = MOST_FIELD_PRICE, .speed = speed, .decimals = 2, .prefix = "$", .min_width = 84});
}

// The minimum of 1 keeps a count from being set to zero by hand. A suffix needs room beside the
// digits, so the field widens from 64 to 80.
Response count_field(Ui& ui, std::uint32_t& count, std::string_view suffix) {
    return ui.number(count, {.min = 1,
                             .max = MOST_FIELD_COUNT,
                             .speed = 0.25,
                             .suffix = suffix,
                             .min_width = suffix.empty() ? 64.0f : 80.0f});
}

}  // namespace quilora
