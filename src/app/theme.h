#pragma once

#include "ui/options.h"

namespace quilora {

// Every colour of the screens, by its role.
struct Palette {
    Color page_fill;
    Color card_fill;
    Color field_fill;
    Color hover_fill;
    Color pressed_fill;
    // Soft green, for what is selected.
    Color tint_fill;
    // Soft amber, for notices.
    Color notice_fill;
    Color faint_fill;
    Color input_fill;
    Color border;
    Color text;
    Color text_secondary;
    Color text_muted;
    Color accent;
    Color on_accent;
    Color warning;
    Color danger;
    Color info;

    Color rail_fill;
    Color rail_border;
    Color rail_selected;
    Color photo_fill;
    Color photo_text;
    // Behind charts and the map.
    Color plot_fill;
    Color map_lines;
    Color map_ring;
    Color map_tint;
    Color marker_border;
    Color whatsapp;
    Color white;
};

// "Día" when true, "Noche" otherwise. Only the window's thread uses the theme.
void apply_theme(bool light);
bool is_light_theme();

// Of the current theme.
const Palette& palette();
Style widget_style();

}  // namespace quilora
