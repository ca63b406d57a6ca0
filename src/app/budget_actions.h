#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/app.h"

namespace quilora {

// Why a line that the budget's total could not take was not added.
inline constexpr std::string_view PRICE_TOO_LARGE =
    "con ese precio el total del presupuesto no se puede calcular";

// A typed count; 1 when the text is none, or 0.
std::uint32_t count_or_one(std::string_view text);
// A typed limit to spending; nothing unless the text is an amount above 0.
std::optional<double> parse_cap_text(std::string_view text);

// The wanted pieces of the search panel.
std::uint32_t parse_piece_count(const App& app);
// Raises or lowers them, by steps that grow with the count, and saves.
void step_piece_count(App& app, bool up);

// Appends the line that buys that many pieces, with the phone of a nearby shop of the store, and
// does not save. False, and nothing appended, when its cost would leave the total without a number.
bool append_offer_line(App& app, const Offer& offer, std::uint32_t quantity);
// Appends the line that buys the wanted pieces, by default the search panel's, and saves. False,
// with the reason on the status line, when its cost would leave the total without a number.
bool add_offer_to_budget(App& app, const Offer& offer,
                         std::optional<std::uint32_t> wanted = std::nullopt);

struct Purchase {
    const Offer* offer = nullptr;
    std::uint32_t quantity = 1;
};

// Appends a line for each, saves once and says how many they were.
void add_purchases_to_budget(App& app, std::span<const Purchase> purchases);

// Tells of lines just added, and that they go with the example when they or the project shown are
// its: the text alone would say that they are kept.
void show_added_status(App& app, bool example, std::string text);

// What a status line adds when only `joined` of `asked` lines could join a budget, whose total
// would otherwise be left without a number: nothing when all did.
std::string describe_unjoined(std::size_t joined, std::size_t asked);

}  // namespace quilora
