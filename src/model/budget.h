#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/offer.h"

namespace quilora {

enum class Canal { EnLinea, EnPersona };

struct BudgetLine {
    std::string item;
    std::string store;
    Canal canal = Canal::EnLinea;
    // Pieces per pack.
    std::uint32_t pack = 0;
    std::uint32_t packs = 0;
    double price_pack = 0;
    std::string url;
    std::string phone;
    // When the price was read.
    std::string fetched;
    std::string note;
    std::string image;
    // Made up by the example; never stored, so in no field table.
    bool example = false;

    bool operator==(const BudgetLine&) const = default;
};

struct Proyecto {
    std::string nombre;
    // The spending cap, in pesos.
    std::optional<double> tope;
    std::vector<BudgetLine> lineas;
    // Made up by the example; never stored, so in no field table.
    bool example = false;
    // The user's own under the example's name and cap, which the example's end gives back unless
    // the user changed them meanwhile. Never stored either.
    bool renamed_by_example = false;

    bool operator==(const Proyecto&) const = default;
};

// "En línea" or "En persona".
std::string_view canal_label(Canal canal);

// The online line that buys enough packs of the offer for the wanted pieces.
BudgetLine budget_line_from_offer(const Offer& offer, std::uint32_t quantity);

double line_subtotal(const BudgetLine& line);
std::uint64_t line_pieces(const BudgetLine& line);
double budget_total(std::span<const BudgetLine> lines);
std::uint64_t budget_pieces(std::span<const BudgetLine> lines);
// What is left of the cap, to the cent; negative when the total exceeds it.
double left_of_cap(double total, double cap);
double store_subtotal(std::span<const BudgetLine> lines, std::string_view store);
// Whether the line may be appended to the lines, or take the place of the one at `replaced`: its
// subtotal, the total and every store's total stay finite. Every line that joins a budget or a
// quote, and every new price or count of a line, passes here first.
bool can_join_total(std::span<const BudgetLine> lines, const BudgetLine& line,
                    std::optional<std::size_t> replaced = std::nullopt);

}  // namespace quilora
