#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/app.h"
#include "ui/ui.h"

// What the panels of the AI services have in common.
namespace quilora {

void show_setting_row(Ui& ui, std::string_view label, Content controls);

// Saves the settings once one of the names is chosen as the `model`.
void show_model_combo(Ui& ui, App& app, std::string_view id, std::string& model,
                      std::span<const std::string> names, std::string_view when_empty = "");

}  // namespace quilora
