#pragma once

#include <optional>
#include <string>

#include "model/offer.h"
#include "ui/ui.h"

namespace quilora {

// "✔ " and the store's name when it is certified, else the name alone.
std::string certified_store_label(const Offer& offer);

// "-15%" when the offer is below its list price.
std::optional<std::string> discount_label(const Offer& offer);
// False when it has no discount, and nothing was drawn.
bool show_discount_badge(Ui& ui, const Offer& offer);

// Green for a price that fell, red for one that rose.
Color change_color(double change);

}  // namespace quilora
