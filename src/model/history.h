#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/dates.h"
#include "base/result.h"
#include "model/offer.h"
#include "platform/files.h"

namespace quilora {

inline constexpr Day DAYS_KEPT = 30;

struct Point {
    std::string day;
    double price = 0;

    bool operator==(const Point&) const = default;
};

struct Entry {
    std::string title;
    std::string source;
    std::string image;
    std::vector<Point> points;

    bool operator==(const Entry&) const = default;
};

// The last 30 days of prices, by offer address.
struct History {
    std::unordered_map<std::string, Entry> items;
    // Not stored: the file as this copy last read or wrote it.
    std::optional<FileStamp> stamp;
    // Not stored: the last day all of it was pruned against, which holds for merged points too.
    std::optional<Day> pruned_on;
    // Not stored: while known, every entry has points, all dated this day or later (so every day
    // reads as a date), and pruning need not look at them until this one expires.
    std::optional<Day> oldest_day;
    // Not stored: a day whose pruning the entries that recordings did not touch still owe. What it
    // drops is still in `items`, entries left with nothing too: `find_previous_price` and
    // `kept_points` pass over it, and whatever reads `items` whole settles it first.
    std::optional<Day> prune_owed;
};

struct PreviousPrice {
    std::string day;
    double price = 0;
    // As a fraction of `price`; positive when it rose.
    double change = 0;

    // Under half a percent is not worth telling.
    bool is_same() const { return change > -0.005 && change < 0.005; }
};

// Prunes the entries that it records into, and leaves the others owing (`prune_owed`).
void record_prices(History& history, std::string_view day, std::span<const Offer> offers);
void record_prices_today(History& history, std::span<const Offer> offers);
void prune_history(History& history, std::string_view day);
// Does the pruning still owed, if any; true when it did, since entries may then be gone.
bool settle_history(History& history);
// An entry's points, without those that the pruning still owed drops.
std::vector<Point> kept_points(const History& history, const Entry& entry);
std::optional<PreviousPrice> find_previous_price(const History& history, const std::string& url,
                                                 double current_price, std::string_view day);

Result<History> parse_history(std::string_view text);
Result<std::string> serialize_history(const History& history);

Path history_path();
// Empty when the file is missing or does not read.
History load_history(const Path& path);
// Under the file's lock, first takes in the points another process saved meanwhile. The new stamp
// belongs with those points: a copy that lacks them must keep its old stamp.
Result<void> save_history(History& history, const Path& path);

}  // namespace quilora
