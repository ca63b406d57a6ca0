#pragma once

#include <cstdint>
#include <optional>

#include "app/app.h"

namespace quilora {

// The wanted pieces of the search panel; 1 when the text is no count.
std::uint32_t parse_piece_count(const App& app);
// Raises or lowers them, by steps that grow with the count, and saves.
void step_piece_count(App& app, bool up);

// Appends the line that buys the wanted pieces, by default the search panel's, and saves.
void add_offer_to_budget(App& app, const Offer& offer,
                         std::optional<std::uint32_t> wanted = std::nullopt);

}  // namespace quilora
