#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/result.h"
#include "model/offer.h"
#include "platform/files.h"

namespace quilora {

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
};

struct PreviousPrice {
    std::string day;
    double price = 0;
    // As a fraction of `price`; positive when it rose.
    double change = 0;
};

void record_prices(History& history, std::string_view day, std::span<const Offer> offers);
void record_prices_today(History& history, std::span<const Offer> offers);
void prune_history(History& history, std::string_view day);
std::optional<PreviousPrice> find_previous_price(const History& history, const std::string& url,
                                                 double current_price, std::string_view day);

Path history_path();
History load_history(const Path& path);
// Under the file's lock, first takes in the points another process saved meanwhile.
Result<void> save_history(History& history, const Path& path);

}  // namespace quilora
