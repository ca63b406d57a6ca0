#pragma once

#include <string_view>

#include "app/app.h"
#include "ui/ui.h"

namespace quilora {

// Opens the address when clicked. Without an address there is no button.
void show_link_button(Ui& ui, App& app, std::string_view text, std::string_view address,
                      const Button& style = {.size = 12.5f}, std::string_view tooltip = "");

}  // namespace quilora
