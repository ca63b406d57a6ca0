#include "app/page_jobs.h"

#include <algorithm>

#include "app/jobs.h"
#include "app/links.h"
#include "app/price_recording.h"
#include "app/results.h"
#include "app/status.h"
#include "base/stop.h"
#include "settings/store_scope.h"
#include "sources/store_search.h"

namespace quilora {
namespace {

constexpr std::size_t CHECKS_PER_STORE = 5;
constexpr Milliseconds PAGE_PAUSE{400};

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
    } else if (const Fuente* store = find_store(app.config, offer.store)) {
        offer.url = build_store_search_link(app.services, *store, offer.name);
    }
}

}  // namespace

bool is_product_page(const App& app, std::string_view address) {
    return address.starts_with("http") && !address.starts_with(app.services.whatsapp + "/");
}

void start_link_check(App& app, const std::string& address) {
    const auto check = app.page_checks.find(address);
    const bool confirmed = check != app.page_checks.end() && check->second;
    if (confirmed || app.demo_mode || !is_product_page(app, address))
        return open_link(app, address);

    show_status(app, "Revisando que la página exista…");
    app.jobs->start([address](Jobs& jobs) {
        jobs.send(PageChecked{address, check_product_page(address), true});
    });
}

void start_page_checks(App& app, std::vector<std::string> addresses) {
    if (addresses.empty() || app.demo_mode) return;
    for (const std::string& address : addresses) app.page_checks[address] = false;
    app.jobs->start([pages = std::move(addresses)](Jobs& jobs) {
        for (const std::string& address : pages) {
            if (stop_requested()) return;
            jobs.send(PageChecked{address, check_product_page(address), false});
            pause_for(PAGE_PAUSE);
        }
    });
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
    const bool found = std::holds_alternative<ProductReading>(message.result);
    app.page_checks[message.address] = found;

    std::vector<Offer> updated;
    for (Offer& offer : app.offers) {
        if (offer.url != message.address) continue;
        update_offer(app, offer, message.result);
        updated.push_back(offer);
    }
    if (found) record_offers(app, updated);
    if (app.detail_offer && app.detail_offer->url == message.address) {
        update_offer(app, *app.detail_offer, message.result);
        updated.push_back(*app.detail_offer);
    }
    if (message.open_after) open_link(app, updated.empty() ? message.address : updated.front().url);
}

}  // namespace quilora
