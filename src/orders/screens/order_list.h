#pragma once

#include <cstddef>
#include <optional>

#include "app/app.h"
#include "ui/ui.h"

namespace quilora {

// The orders' cards and the favourite products. Gives the card that was clicked.
std::optional<std::size_t> show_order_list(Ui& ui, const App& app);

}  // namespace quilora
