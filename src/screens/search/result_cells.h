/*
 * Declares the cells of a result row, each drawn by its own call.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "app/results.h"
#include "ui/ui.h"

namespace quilora {

// True when the name was clicked.
bool show_result_product_cell(Ui& ui, const App& app, const Offer& offer, bool cheapest,
                              std::string_view today);
void show_result_store_cell(Ui& ui, const App& app, const Offer& offer,
                            const NearbyMatches& matches);
void show_result_sale_mode_cell(Ui& ui, Pack pack);
// max_piece_price sets the scale of the bar: pass the highest piece price among the rows, or 0 for
// the shortest bar.
void show_result_piece_price_cell(Ui& ui, const ResultRow& row, double max_piece_price);
void show_result_quantity_cost_cell(Ui& ui, const ResultRow& row, std::uint32_t wanted,
                                    bool cheapest);

}  // namespace quilora
