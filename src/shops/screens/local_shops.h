#pragma once

#include "app/app.h"
#include "ui/ui.h"

namespace quilora {

// Both local shops and the user's suppliers are laid out so.
inline constexpr Columns SUPPLIER_COLUMNS = {.count = 3, .min_width = 270};

// The shared catalogue: the invitation to register, the warning and a card for each shop.
void show_local_shops(Ui& ui, App& app);

}  // namespace quilora
