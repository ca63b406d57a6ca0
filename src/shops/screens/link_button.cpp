/*
 * Draws a button that opens an address when clicked, and draws nothing when the address is empty.
 */
#include "shops/screens/link_button.h"

#include "app/links.h"

namespace quilora {

void show_link_button(Ui& ui, App& app, std::string_view text, std::string_view address,
                      const Button& style, std::string_view tooltip) {
    if (address.empty()) return;
    if (ui.button(text, style).tooltip(tooltip).clicked) open_link(app, address);
}

}  // namespace quilora
