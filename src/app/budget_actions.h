#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "app/app.h"

namespace quilora {

// The wanted pieces of the search panel; 1 when the text is no count.
std::uint32_t parse_piece_count(const App& app);
// Raises or lowers them, by steps that grow with the count, and saves.
void step_piece_count(App& app, bool up);

// Appends the line that buys the wanted pieces, by default the search panel's, and saves.
void add_offer_to_budget(App& app, const Offer& offer,
                         std::optional<std::uint32_t> wanted = std::nullopt);

struct Purchase {
    const Offer* offer = nullptr;
    std::uint32_t quantity = 1;
};

// Appends a line for each, saves once and says how many they were.
void add_purchases_to_budget(App& app, std::span<const Purchase> purchases);

}  // namespace quilora
