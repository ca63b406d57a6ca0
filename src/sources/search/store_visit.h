#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/offer.h"
#include "settings/config.h"
#include "sources/search/store_interfaces.h"
#include "sources/store_page.h"

namespace quilora {

enum class FetchWay { Request, HeadlessBrowser, KeptBrowser };

// Holds at least one offer, or else says why not.
using Attempt = Result<std::vector<Offer>, StoreFailure>;

// One search of one store, over however many pages it takes.
class StoreVisit {
public:
    StoreVisit(const Fuente& store, std::string_view query) : store_(store), query_(query) {}

    const Fuente& store() const { return store_; }
    std::string_view query() const { return query_; }

    PageResult fetch(FetchWay way, std::string_view url) const;
    // The offers on a page, by the store's link filter.
    std::vector<Offer> read_offers(const StorePage& page) const;
    // Fills in a search address, fetches it and reads the answer.
    Attempt search(FetchWay way, std::string_view address, AnswerFormat format);

    // The page that best shows why the visit gave nothing.
    std::optional<StorePage> empty_page;

private:
    const Fuente& store_;
    std::string_view query_;
};

// Trimmed; empty when the store has none.
std::string get_store_token(const Fuente& store);

}  // namespace quilora
