#pragma once

#include <span>
#include <string>
#include <utility>

#include "app/app.h"

namespace quilora {

// An offer's address and its prices.
using HistoryItem = std::pair<const std::string, Entry>;

// The products that pass the page's filter, those seen last first and then by title. They point
// into `app.history`, and are only worked out again when it or the filter has changed.
std::span<const HistoryItem* const> collect_history_rows(App& app);

// Raises the history's revision once these offers are recorded, so that only their rows move.
void note_recorded_offers(App& app, std::span<const Offer> offers);

// No day and no price for an entry without points.
const Point& last_point(const Entry& entry);

}  // namespace quilora
