#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "app/results.h"

// What the search screen recommends among its rows. People buy by it, so side products and what is
// sold out are passed over while there is anything else.
namespace quilora {

struct ResultsSummary {
    // Null without rows.
    const ResultRow* cheapest = nullptr;
    const ResultRow* lowest_per_piece = nullptr;
    double cheapest_cost = 0;
    // Against the dearest comparable offer, in pesos and as a fraction of its cost.
    double saving = 0;
    double saving_fraction = 0;
    // Among all the rows.
    double max_piece_price = 0;
};

// Compares the exact matches, or all the rows when there is none.
ResultsSummary summarize_results(std::span<const ResultRow> rows, std::uint32_t wanted);
// It is the summary's cheapest, or ties with it.
bool is_cheapest(const ResultsSummary& summary, const ResultRow& row, std::uint32_t wanted);

struct KitHint {
    const Offer* kit = nullptr;
    double loose_cost = 0;
};

// A kit that holds the wanted pieces for clearly less than they cost loose.
std::optional<KitHint> find_kit_hint(std::span<const ResultRow> rows, std::uint32_t wanted);

struct QuantityOption {
    std::uint32_t quantity = 0;
    // The cheapest for that quantity.
    const Offer* offer = nullptr;
    double cost = 0;
    double piece_price = 0;
    // Of the price per piece against the wanted quantity's, as a fraction; negative when lower.
    double change = 0;
    // What it costs on top of the wanted quantity, when a piece comes out clearly cheaper.
    std::optional<double> worthwhile_extra;
};

// The wanted quantity, then one or two bigger ones; none when nothing is sold by the box.
std::vector<QuantityOption> suggest_quantities(std::span<const ResultRow> rows,
                                               std::uint32_t wanted);

}  // namespace quilora
