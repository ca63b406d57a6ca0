#pragma once

#include "settings/config.h"
#include "ui/ui.h"

namespace quilora {

// Nothing for a store that is not certified.
void show_certified_badge(Ui& ui, const Fuente& store);

}  // namespace quilora
