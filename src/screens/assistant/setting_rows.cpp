/*
 * Draws the small pieces that settings panels share: a labelled row, and a drop-down that writes
 * the chosen name straight into the caller's string and saves the configuration.
 */
#include "screens/assistant/setting_rows.h"

#include "app/saving.h"
#include "app/widgets.h"
#include "base/text.h"

namespace quilora {

void show_setting_row(Ui& ui, std::string_view label, Content controls) {
    ui.row({.gap = 6}, [&] {
        ui.column({.min_width = 56}, [&] { ui.label(label, secondary_text(12)); });
        controls();
    });
}

void show_model_combo(Ui& ui, App& app, std::string_view id, std::string& model,
                      std::span<const std::string> names, std::string_view when_empty) {
    ui.combo(model.empty() ? "(automático)" : truncate_text(model, 26), {.id = id}, [&] {
        // The hint shows only in an empty list, and only if the caller gave one.
        if (names.empty() && !when_empty.empty()) ui.label(when_empty, secondary_text(12.5f));
        for (const std::string& name : names) {
            // Picking the name already in use is a click too, so it saves again.
            if (!ui.entry(name, name == model).clicked) continue;
            model = name;
            save_config(app);
        }
    });
}

}  // namespace quilora
