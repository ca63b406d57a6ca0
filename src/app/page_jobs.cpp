#include "app/page_jobs.h"

#include <algorithm>

#include "app/demo.h"
#include "app/jobs.h"
#include "app/links.h"
#include "app/price_recording.h"
#include "app/results.h"
#include "app/status.h"
#include "base/lists.h"
#include "base/stop.h"
#include "settings/store_scope.h"
#include "sources/store_search.h"

namespace quilora {
namespace {

constexpr std::size_t CHECKS_PER_STORE = 5;
constexpr Milliseconds PAGE_PAUSE{400};

// The store's own search for the product, while the store is known.
std::string address_if_gone(const App& app, const Offer& offer) {
    const Fuente* store = find_store(app.config, offer.store);
    return store ? build_store_search_link(app.services, *store, offer.name) : offer.url;
}

void update_offer(const App& app, Offer& offer, const PageCheck& check) {
    if (const auto* page = std::get_if<ProductReading>(&check)) {
        if (page->price <= 0) return;
        offer.price = page->price;
        if (page->list_price > page->price) {
            offer.list_price = page->list_price;
        } else if (offer.list_price <= page->price) {
            offer.list_price.reset();
        }
        if (page->in_stock) offer.in_stock = page->in_stock;
        if (!offer.image) offer.image = page->image;
    } else if (const auto* priceless = std::get_if<PageWithoutPrice>(&check)) {
        if (!offer.image) offer.image = priceless->image;
    } else {
        offer.url = address_if_gone(app, offer);
    }
}

}  // namespace

bool is_product_page(const App& app, std::string_view address) {
    return address.starts_with("http") && !address.starts_with(app.services.whatsapp + "/");
}

bool is_price_confirmed(const App& app, const std::string& address) {
    const auto check = app.page_checks.find(address);
    return check != app.page_checks.end() && check->second;
}

void start_link_check(App& app, const std::string& address) {
    if (is_price_confirmed(app, address) || app.demo_mode || !is_product_page(app, address)) {
        return open_link(app, address);
    }

    show_status(app, "Revisando que la página exista…");
    // Found now: another check may have changed the offer's address before this one answers.
    const Offer* offer =
        find_first(app.offers, [&](const Offer& one) { return one.url == address; });
    app.jobs->start(
        [address, if_gone = offer ? address_if_gone(app, *offer) : address](Jobs& jobs) {
            jobs.send(PageChecked{address, check_product_page(address), if_gone});
        });
}

void start_page_checks(App& app, std::vector<std::string> addresses) {
    if (addresses.empty() || app.demo_mode) return;
    for (const std::string& address : addresses) app.page_checks[address].reset();
    app.jobs->start([pages = std::move(addresses)](Jobs& jobs) {
        for (const std::string& address : pages) {
            if (stop_requested()) return;
            jobs.send(PageChecked{address, check_product_page(address)});
            pause_for(PAGE_PAUSE);
        }
    });
}

void forget_outdated_checks(App& app, std::span<const Offer> offers) {
    for (const Offer& offer : offers) {
        if (is_price_confirmed(app, offer.url) && app.page_checks[offer.url] != offer.price) {
            app.page_checks.erase(offer.url);
        }
    }
}

void check_cheapest_pages(App& app, std::string_view store, std::span<const Offer> offers) {
    const Fuente* source = find_store(app.config, store);
    if (!source || source->navegador || (source->tipo != "web" && source->tipo != "auto")) return;

    std::vector<const Offer*> unchecked;
    for (const Offer& offer : offers) {
        if (is_product_page(app, offer.url) && !app.page_checks.contains(offer.url) &&
            result_relevance(app, offer) >= ResultFilters::relevancia_minima) {
            unchecked.push_back(&offer);
        }
    }
    std::ranges::stable_sort(unchecked, {}, &Offer::price);
    unchecked.resize(std::min(unchecked.size(), CHECKS_PER_STORE));

    std::vector<std::string> addresses;
    for (const Offer* offer : unchecked) addresses.push_back(offer->url);
    start_page_checks(app, std::move(addresses));
}

void apply_message(App& app, PageChecked message) {
    const auto* found = std::get_if<ProductReading>(&message.result);
    app.page_checks[message.address] = found ? std::optional(found->price) : std::nullopt;

    // No page is checked while the example shows: one that answers then is of the user's search,
    // whose offers must not stay at the listing's price beside a confirmation.
    apply_to_own_work(app, [&] {
        std::vector<Offer> updated;
        for (Offer& offer : app.offers) {
            if (offer.url != message.address) continue;
            update_offer(app, offer, message.result);
            updated.push_back(offer);
        }
        // A page without a price confirmed nothing, so no price of the day is noted.
        if (found && found->price > 0) record_offers(app, updated);
        if (app.detail_offer && app.detail_offer->url == message.address) {
            update_offer(app, *app.detail_offer, message.result);
        }
    });
    if (message.open_if_gone) {
        const bool gone = std::holds_alternative<PageGone>(message.result);
        open_link(app, gone ? *message.open_if_gone : message.address);
    }
}

}  // namespace quilora
