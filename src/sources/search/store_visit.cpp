/*
 * Fetches a store's search address and turns the answer into either offers or a failure with a
 * kind. `search` fills in the query, gets the page with `fetch`, then passes it to `read_results`
 * for a page or to `read_interface` for JSON. Where a reader has nothing to go on, it asks
 * `explain_empty_page` for the reason and corrects that verdict where it knows more. The page
 * behind a failed attempt stays in `empty_page` for the caller.
 */
#include "sources/search/store_visit.h"

#include <algorithm>

#include "base/text.h"
#include "net/url.h"
#include "sources/browser/headless_browser.h"
#include "sources/browser/kept_browser.h"
#include "sources/page_reader.h"
#include "sources/search/search_address.h"

namespace quilora {
namespace {

using Kind = StoreFailure::Kind;

constexpr std::string_view USUAL_LINK_FILTER = "/p/";

// A query or a fragment may carry a search of its own, so "/?q=pan" does not count. An address
// that does not parse is no front page either.
bool is_front_page(std::string_view address) {
    const std::optional<Url> url = parse_url(address);
    return url && url->path == "/" && url->query.empty() && url->fragment.empty();
}

StoreFailure explain_interface_answer(AnswerFormat format, const StorePage& answer) {
    if (format == AnswerFormat::MercadoLibre && (answer.status == 401 || answer.status == 403)) {
        return {Kind::Blocked, "Mercado Libre rechazó el token: revísalo en fuentes.toml"};
    }
    // An interface has its own way to say that it found nothing; a page that says so is not it.
    const StoreFailure failure = explain_empty_page(answer);
    // Both kinds rest on the words of a page, so they are traded for what the status alone
    // supports: a 404 is missing, a good status is unreadable.
    if (failure.kind == Kind::MissingOrEmpty) return StoreFailure(Kind::Missing);
    if (failure.kind == Kind::NoResults) return StoreFailure(Kind::Unreadable);
    return failure;
}

Attempt read_interface(AnswerFormat format, const StorePage& answer) {
    // No list means that the answer was not understood; an empty list is the interface's own word
    // that nothing matched.
    auto offers = answer.status < 400 ? read_interface_answer(format, answer) : std::nullopt;
    if (!offers) return explain_interface_answer(format, answer);
    if (offers->empty()) return StoreFailure(Kind::NoResults);
    return std::move(*offers);
}

Attempt read_results(const StoreVisit& visit, std::string_view asked_url, const StorePage& page) {
    // What the front page shows is not what was searched for.
    if (is_front_page(page.url) && !is_front_page(asked_url) && page.status < 400) {
        const StoreFailure failure = explain_empty_page(page);
        // An unreadable front page only shows that the search address led elsewhere. Stronger
        // verdicts, such as a wall, are kept.
        return failure.kind == Kind::Unreadable ? StoreFailure(Kind::Missing) : failure;
    }
    std::vector<Offer> offers = visit.read_offers(page);
    if (offers.empty()) return explain_empty_page(page);
    return offers;
}

}  // namespace

PageResult StoreVisit::fetch(FetchWay way, std::string_view url) const {
    switch (way) {
        case FetchWay::HeadlessBrowser:
            return read_with_headless_browser(url);
        case FetchWay::KeptBrowser:
            return read_with_kept_browser(url, store_.nombre);
        case FetchWay::Request:
            break;
    }
    // The token is for the store's interface, not for its pages or wherever they point.
    const bool has_interface = store_.tipo != "web" && store_.tipo != "auto";
    return request_store_page(url, has_interface ? get_store_token(store_) : "");
}

std::vector<Offer> StoreVisit::read_offers(const StorePage& page) const {
    if (page.status >= 400) return {};
    // A filter from the settings is final: it applies even when it leaves nothing.
    if (store_.enlace_contiene) {
        return parse_results_page(page.body, page.url, *store_.enlace_contiene);
    }
    // Many stores have no such links, so the usual filter holds only when it keeps something.
    std::vector<Offer> offers = parse_results_page(page.body, page.url, "");
    const auto is_unusual = [](const Offer& offer) {
        return !contains(offer.url, USUAL_LINK_FILTER);
    };
    // With 12 offers of which 9 hold "/p/", the other 3 go; with none that hold it, all 12 stay.
    if (!std::ranges::all_of(offers, is_unusual)) std::erase_if(offers, is_unusual);
    return offers;
}

Attempt StoreVisit::search(FetchWay way, std::string_view address, AnswerFormat format) {
    const std::string url = fill_search_address(address, query_);
    PageResult page = fetch(way, url);
    if (!page) return page.error();
    Attempt attempt = format == AnswerFormat::Page ? read_results(*this, url, *page)
                                                   : read_interface(format, *page);
    // The page is moved out only once the readers are done with it. A fetch that failed has
    // returned above, so the page of an earlier try survives it.
    if (!attempt) empty_page = std::move(*page);
    return attempt;
}

std::string get_store_token(const Fuente& store) {
    return store.token ? std::string(trim(*store.token)) : "";
}

}  // namespace quilora
