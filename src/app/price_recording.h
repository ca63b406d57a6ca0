#pragma once

#include <span>

#include "app/app.h"

namespace quilora {

// Notes today's prices in the history. The file follows in the background, so that a large one
// never holds up a frame.
void record_offers(App& app, std::span<const Offer> offers);
// The day's first recording walks the whole history to drop its old prices. This does that ahead,
// so that it does not fall in the frame that lays out the first results.
void prune_before_recording(App& app);

}  // namespace quilora
