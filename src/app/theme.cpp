/*
 * Holds the day and night colours and the flag that chooses between them. Both palettes are built
 * at compile time, so switching only changes the flag, and code that asks for palette() or
 * widget_style() afterwards gets the other set.
 */
#include "app/theme.h"

namespace quilora {
namespace {

// Each role names its two colours side by side, day first: page_fill is rgb(244, 245, 241) by day
// and rgb(11, 15, 13) by night. The roles must keep the order in which Palette declares them, as
// designated initialisers require. Photo backgrounds stay pale at night too, which is why
// photo_text needs only one grey.
constexpr Palette make_palette(bool light) {
    const auto pick = [light](Color day, Color night) { return light ? day : night; };
    return {
        .page_fill = pick(rgb(244, 245, 241), rgb(11, 15, 13)),
        .card_fill = pick(rgb(255, 255, 255), rgb(18, 24, 21)),
        .field_fill = pick(rgb(238, 240, 234), rgb(29, 38, 34)),
        .hover_fill = pick(rgb(227, 241, 233), rgb(24, 46, 33)),
        .pressed_fill = pick(rgb(190, 228, 206), rgb(28, 92, 58)),
        .tint_fill = pick(rgb(227, 241, 233), rgb(15, 36, 24)),
        .notice_fill = pick(rgb(253, 241, 211), rgb(42, 36, 16)),
        .faint_fill = pick(rgb(248, 249, 246), rgb(21, 28, 24)),
        .input_fill = pick(rgb(255, 255, 255), rgb(14, 19, 16)),
        .border = pick(rgb(225, 227, 220), rgb(34, 43, 38)),
        .text = pick(rgb(22, 24, 21), rgb(232, 236, 233)),
        .text_secondary = pick(rgb(94, 98, 92), rgb(147, 161, 153)),
        .text_muted = pick(rgb(138, 140, 133), rgb(110, 123, 115)),
        .accent = pick(rgb(15, 122, 74), rgb(61, 220, 132)),
        .on_accent = pick(rgb(255, 255, 255), rgb(6, 18, 11)),
        .warning = pick(rgb(150, 100, 0), rgb(255, 209, 102)),
        .danger = pick(rgb(192, 57, 43), rgb(255, 107, 94)),
        .info = pick(rgb(29, 78, 216), rgb(91, 141, 239)),
        .rail_fill = pick(rgb(255, 255, 255), rgb(7, 10, 9)),
        .rail_border = pick(rgb(225, 227, 220), rgb(27, 34, 30)),
        .rail_selected = pick(rgb(227, 241, 233), rgb(18, 48, 31)),
        .photo_fill = pick(rgb(244, 245, 241), rgb(236, 238, 233)),
        .photo_text = rgb(120, 125, 120),
        .plot_fill = pick(rgb(233, 238, 230), rgb(15, 21, 18)),
        .map_lines = pick(rgb(222, 228, 218), rgb(24, 32, 28)),
        .map_ring = pick(rgb(190, 200, 188), rgb(47, 61, 54)),
        .map_tint = pick(rgb(255, 255, 255), rgb(140, 140, 140)),
        .marker_border = pick(rgb(205, 210, 200), rgb(44, 56, 50)),
        .whatsapp = rgb(37, 211, 102),
        .white = rgb(255, 255, 255),
    };
}

constexpr Palette DAY = make_palette(true);
constexpr Palette NIGHT = make_palette(false);

// Night is in force until apply_theme is first called.
bool light_theme = false;

}  // namespace

void apply_theme(bool light) {
    light_theme = light;
}

bool is_light_theme() {
    return light_theme;
}

// The reference stays valid for the whole run, but one kept across a switch still shows the former
// theme. Fetch it anew for each drawing.
const Palette& palette() {
    return light_theme ? DAY : NIGHT;
}

// Maps the app's roles onto the fewer ones that the widgets know: cards give the window fill,
// faint_fill the stripes and text_muted the weak text. The colours are copied, so a style made
// before a switch keeps the old ones.
Style widget_style() {
    const Palette& colors = palette();
    return {.page_fill = colors.page_fill,
            .window_fill = colors.card_fill,
            .field_fill = colors.field_fill,
            .hover_fill = colors.hover_fill,
            .pressed_fill = colors.pressed_fill,
            .input_fill = colors.input_fill,
            .stripe_fill = colors.faint_fill,
            .border = colors.border,
            .text = colors.text,
            .weak_text = colors.text_muted,
            .accent = colors.accent,
            .on_accent = colors.on_accent};
}

}  // namespace quilora
