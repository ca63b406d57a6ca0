#include "sources/search/discovery.h"

#include <algorithm>
#include <set>

#include "base/clock.h"
#include "base/lists.h"
#include "base/text.h"
#include "model/matching.h"
#include "net/url.h"
#include "sources/page/search_hints.h"
#include "sources/search/escalation.h"
#include "sources/store_marks.h"

namespace quilora {
namespace {

using Kind = StoreFailure::Kind;

// Where the common shop programs keep their search, the likeliest first.
constexpr std::string_view USUAL_ADDRESSES[] = {
    "/search?q={q}",
    "/buscar?q={q}",
    "/catalogsearch/result/?q={q}",
    "/search?text={q}",
    "/buscar/{q}",
    "/?s={q}&post_type=product",
    "/index.php?cl=search&searchparam={q}",
    "/index.php?route=product/search&search={q}&filter_name={q}",
    "/advanced_search_result.php?keywords={q}",
    "/sd/{q}",
};
// The same for a shop that lives in a folder of its site, as in "/tienda/es/".
constexpr std::string_view USUAL_ADDRESSES_IN_FOLDER[] = {"/search/?text={q}", "/search?q={q}"};
constexpr Milliseconds PAUSE_BETWEEN_GUESSES{200};

struct HomePage {
    std::string origin;
    std::string folder;
    // The search addresses it points to, the likeliest first.
    std::vector<std::string> addresses;
    std::vector<Offer> featured;
};

// No other address of the store would fare better.
bool ends_the_visit(Kind kind) {
    return kind == Kind::Wall || kind == Kind::TooManyRequests || kind == Kind::Unreachable ||
           kind == Kind::BrowserFault || kind == Kind::Stopped;
}

// A browser does not tell a missing page from one that is not understood.
bool may_have_moved(Kind kind) {
    return kind == Kind::Missing || kind == Kind::MissingOrEmpty || kind == Kind::Unreadable;
}

// Many sites answer any address with their front page, or with their whole catalogue.
bool answers_the_query(const std::vector<Offer>& offers, std::string_view query,
                       const HomePage& home) {
    const auto is_related = [&](const Offer& offer) {
        return name_similarity(query, offer.name) > 0;
    };
    return std::ranges::any_of(offers, is_related) &&
           !std::ranges::equal(offers, home.featured, {}, &Offer::name, &Offer::name);
}

std::vector<std::string> usual_addresses(const HomePage& home) {
    std::vector<std::string> addresses;
    for (const std::string_view path : USUAL_ADDRESSES_IN_FOLDER) {
        if (!home.folder.empty())
            addresses.push_back(home.origin + home.folder + std::string(path));
    }
    for (const std::string_view path : USUAL_ADDRESSES) {
        addresses.push_back(home.origin + std::string(path));
    }
    return addresses;
}

class Discovery {
public:
    explicit Discovery(StoreVisit& visit) : visit_(visit) {}

    Attempt attempt_by(FetchWay way) {
        const Result<HomePage, StoreFailure> home = read_home_page(way);
        if (!home) return home.error();

        std::optional<StoreFailure> failure;
        for (const std::string& address : home->addresses) {
            Attempt attempt = visit_.search(way, address, format_of_address(address));
            if (attempt) return learn(address, std::move(attempt));
            const Kind kind = attempt.error().kind;
            if (ends_the_visit(kind) || kind == Kind::NoResults) return attempt;
            if (kind != Kind::Missing &&
                (!failure || kind == Kind::Blocked || kind == Kind::Unreadable)) {
                failure = attempt.error();
            }
        }
        return guess(way, *home, failure);
    }

private:
    Result<HomePage, StoreFailure> read_home_page(FetchWay way) {
        const PageResult page = visit_.fetch(way, trim(visit_.store().url));
        if (!page) return page.error();
        visit_.empty_page = *page;
        const std::optional<Url> url = parse_url(page->url);
        if (!url) return StoreFailure(Kind::BadAddress);

        const StoreFailure failure = explain_empty_page(*page);
        if (failure.kind == Kind::MissingOrEmpty) return StoreFailure(Kind::Missing);
        HomePage home{.origin = url->origin(), .featured = visit_.read_offers(*page)};
        const bool refused = failure.kind != Kind::Unreadable && failure.kind != Kind::NoResults;
        if (refused && home.featured.empty()) return failure;

        SearchHints hints = read_search_hints(page->body, page->url);
        if (hints.vtex) home.addresses.push_back(vtex_search_address(home.origin));
        if (hints.shopify) home.addresses.push_back(shopify_search_address(home.origin));
        append(home.addresses, std::move(hints.addresses));
        home.folder = std::move(hints.folder);
        return home;
    }

    // Tries the usual addresses. Unless one gives offers, the outcome is how the store's own
    // addresses failed, if it has any.
    Attempt guess(FetchWay way, const HomePage& home, std::optional<StoreFailure> failure) {
        // The store's own page tells more than its answers to addresses it never had.
        const std::optional<StorePage> own_page = visit_.empty_page;
        for (const std::string& address : usual_addresses(home)) {
            if (!is_worth_guessing(way, address) || holds(home.addresses, address)) continue;
            pause_for(PAUSE_BETWEEN_GUESSES);
            Attempt attempt = visit_.search(way, address, AnswerFormat::Page);
            if (attempt && answers_the_query(*attempt, visit_.query(), home)) {
                return learn(address, std::move(attempt));
            }
            const Kind kind = attempt ? Kind::Unreadable : attempt.error().kind;
            if (ends_the_visit(kind)) return attempt;
            if (kind == Kind::NoResults) {
                if (!failure) failure = attempt.error();
            } else {
                note_failed_guess(way, address, kind);
            }
        }
        visit_.empty_page = own_page;
        return failure.value_or(
            StoreFailure(Kind::Unreadable, "no encontré su buscador: indica su dirección con {q}"));
    }

    // A browser takes seconds over each address, so it is spared those that have failed lately.
    bool is_worth_guessing(FetchWay way, const std::string& address) const {
        return way == FetchWay::Request ||
               (!missing_.contains(address) && !was_tried_in_vain(visit_.store(), address));
    }

    void note_failed_guess(FetchWay way, const std::string& address, Kind kind) {
        if (kind == Kind::Missing || kind == Kind::MissingOrEmpty) missing_.insert(address);
        // One browser may be let in where the other is blocked.
        if (way != FetchWay::Request && kind != Kind::Blocked) {
            note_tried_in_vain(visit_.store(), address);
        }
    }

    Attempt learn(const std::string& address, Attempt offers) const {
        set_learnt_address(visit_.store(), address);
        return offers;
    }

    StoreVisit& visit_;
    std::set<std::string> missing_;
};

Attempt discover(StoreVisit& visit) {
    Discovery discovery(visit);
    return escalate(visit.store(), [&](FetchWay way) { return discovery.attempt_by(way); });
}

}  // namespace

Attempt search_from_home_page(StoreVisit& visit) {
    const std::optional<std::string> learnt = get_learnt_address(visit.store());
    if (!learnt) return discover(visit);

    const Attempt known = escalate(visit.store(), [&](FetchWay way) {
        return visit.search(way, *learnt, format_of_address(*learnt));
    });
    if (known || !may_have_moved(known.error().kind)) return known;
    if (known.error().kind == Kind::Missing) {
        set_learnt_address(visit.store(), std::nullopt);
        return discover(visit);
    }

    // In doubt the address is kept, unless another one gives offers.
    const std::optional<StorePage> known_page = visit.empty_page;
    Attempt found = discover(visit);
    if (found || found.error().kind == Kind::Wall) return found;
    visit.empty_page = known_page;
    return known;
}

}  // namespace quilora
