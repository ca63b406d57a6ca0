#pragma once

#include <vector>

#include "base/dates.h"
#include "model/history.h"

// The price history of a long-standing user: 20,000 addresses with a point on each of 10 days.
namespace quilora::test {

inline constexpr int HISTORY_ADDRESSES = 20'000;
inline constexpr int HISTORY_POINTS = 10;

// `count` offers spread over all the addresses, at prices that depend on the day.
inline std::vector<Offer> make_history_offers(int count, Day day) {
    std::vector<Offer> offers;
    for (int number = 0; number < HISTORY_ADDRESSES; number += HISTORY_ADDRESSES / count) {
        offers.push_back(
            {.name = fmt::format("Tornillo para madera 1 1/2\" cabeza cónica {}", number),
             .price = (1000 + number * 37 + day) / 100.0,
             .url = fmt::format("https://tienda.example/p/tornillo-madera-{}", number),
             .image = fmt::format("https://fotos.tienda.example/{}.jpg", number),
             .store = "Ferretería del Centro"});
    }
    return offers;
}

// Its points end on `last_day`, as a save leaves them.
inline History make_long_history(Day last_day) {
    History history;
    for (Day day = last_day - HISTORY_POINTS + 1; day <= last_day; ++day) {
        record_prices(history, format_day(day), make_history_offers(HISTORY_ADDRESSES, day));
    }
    settle_history(history);
    return history;
}

}  // namespace quilora::test
