#pragma once

#include <span>

#include "app/app.h"

namespace quilora {

// Notes today's prices in the history. The file follows in the background, so that a large one
// never holds up a frame.
void record_offers(App& app, std::span<const Offer> offers);

}  // namespace quilora
