/*
 * Runs a whole search of one store and builds the link for doing it by hand. `search_store` turns
 * away stores marked as manual, lets `search_by_kind` choose address and format by the store's
 * `tipo`, and completes the offers that come back. On failure it saves the last page for
 * diagnosis, marks a store that showed a wall, and reports an empty list or an error text. The
 * mark set by one search thus decides whether the next one contacts the store.
 */
#include "sources/store_search.h"

#include "base/dates.h"
#include "base/numbers.h"
#include "base/text.h"
#include "model/packs.h"
#include "net/url.h"
#include "sources/diagnosis.h"
#include "sources/search/discovery.h"
#include "sources/search/escalation.h"
#include "sources/search/search_address.h"
#include "sources/store_marks.h"

namespace quilora {
namespace {

using Kind = StoreFailure::Kind;

Attempt search_at(StoreVisit& visit, std::string_view address, AnswerFormat format) {
    // Address and format stay the same for every try; only the way of fetching is left to
    // `escalate`.
    return escalate(visit.store(),
                    [&](FetchWay way) { return visit.search(way, address, format); });
}

// Only ever a plain request: a browser could not carry the token.
Attempt search_mercadolibre(StoreVisit& visit) {
    // Checked before any request, so a missing token gets its own message and not the one for a
    // rejected token.
    if (get_store_token(visit.store()).empty()) {
        return StoreFailure(Kind::Blocked, "falta el token de Mercado Libre en fuentes.toml");
    }
    return visit.search(FetchWay::Request, visit.store().url, AnswerFormat::MercadoLibre);
}

Attempt search_by_kind(StoreVisit& visit) {
    const Fuente& store = visit.store();
    // For "web" the configured address is itself the search address, while for "vtex" and
    // "shopify" it is the base from which one is built.
    if (store.tipo == "auto") return search_from_home_page(visit);
    if (store.tipo == "web") return search_at(visit, store.url, AnswerFormat::Page);
    if (store.tipo == "vtex") {
        return search_at(visit, vtex_search_address(store.url), AnswerFormat::Vtex);
    }
    if (store.tipo == "shopify") {
        return search_at(visit, shopify_search_address(store.url), AnswerFormat::Shopify);
    }
    if (store.tipo == "mercadolibre_api") return search_mercadolibre(visit);
    return StoreFailure(Kind::BadAddress,
                        fmt::format("tipo de tienda desconocido: {}", store.tipo));
}

// Every reader's offers pass here. A price that no count of packs can be bought at is a misreading,
// and gives no offer rather than a wrong one.
std::vector<Offer> complete_offers(std::vector<Offer> offers, const Fuente& store) {
    std::erase_if(offers, [](const Offer& offer) { return !is_amount(offer.price); });
    // Read once, so that all offers of one search carry the same label.
    const std::string now = now_label();
    for (Offer& offer : offers) {
        // A bad list price costs only itself; the offer stays, as its selling price has already
        // passed the same test.
        if (offer.list_price && !is_amount(*offer.list_price)) offer.list_price.reset();
        offer.store = store.nombre;
        offer.certified = store.certificada;
        offer.fetched = now;
        offer.pieces = pieces_per_pack(offer.name);
    }
    return offers;
}

}  // namespace

StoreSearchResult search_store(const Fuente& store, std::string_view query) {
    // No request is made for such a store until its marks are forgotten, and the user sees the
    // same text as when the wall was first met.
    if (has_store_mark(store, StoreMark::Manual)) return Error{StoreFailure(Kind::Wall).text};

    // The visit keeps a reference to the store and a view of the query, so it must not outlive
    // either.
    StoreVisit visit(store, query);
    Attempt attempt = search_by_kind(visit);
    if (attempt) return complete_offers(std::move(*attempt), store);

    if (visit.empty_page) {
        save_diagnosis_page(store.nombre, *visit.empty_page, get_store_token(store));
    }
    const StoreFailure& failure = attempt.error();
    if (failure.kind == Kind::Wall) set_store_mark(store, StoreMark::Manual);
    // Finding nothing is a successful search with an empty list. The page has been saved for
    // diagnosis by then, even in this case.
    if (failure.kind == Kind::NoResults || failure.kind == Kind::MissingOrEmpty) {
        return std::vector<Offer>();
    }
    return Error{failure.text};
}

std::string build_store_search_link(const Services& services, const Fuente& store,
                                    std::string_view query) {
    if (store.tipo == "mercadolibre_api") {
        return fill_search_address(services.mercadolibre_listing + "/{q-}", query);
    }
    // An interface answers in JSON, which is no page for a person.
    const std::optional<std::string> learnt = get_learnt_address(store);
    // A learnt address is preferred to the configured one, but only if it leads to a page.
    if (learnt && format_of_address(*learnt) == AnswerFormat::Page) {
        return fill_search_address(*learnt, query);
    }
    if (has_query_placeholder(store.url)) return fill_search_address(store.url, query);

    const std::optional<Url> home = parse_url(get_store_home_page(store));
    // The last resort is a web search limited to the store's host, or one with the store's name
    // where its home page does not parse. An empty query leaves just that first part.
    const std::string site = home ? "site:" + home->host : store.nombre;
    return fill_search_address(services.web_search + "?q={q}", join_non_empty({site, query}, " "));
}

}  // namespace quilora
