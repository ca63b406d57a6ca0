#pragma once

#include "ui/ui.h"

namespace quilora {

void show_logo(Ui& ui, float size);

}  // namespace quilora
