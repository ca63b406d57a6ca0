/*
 * Plays an online store whose pages carry their products as schema.org linked data. Search and
 * product requests both enter through `answer`, which counts them, waits while the store is held,
 * and then gives the failure set by the test or builds the page from the current products. The
 * same link function serves the pages, the addresses handed to tests and the lookup by path, so
 * the three agree. One mutex guards what tests change while requests are being served.
 */
#include "support/fake_store.h"

#include <algorithm>

#include "base/json.h"
#include "base/text.h"

namespace quilora::test {
namespace {

// Spent in full only when the requests do not come; a wait that succeeds ends as soon as they do.
constexpr std::chrono::seconds GENEROUS_TIME{30};

// "Caja de 100 tornillos" after "/p/" becomes "/p/caja-de-100-tornillos". Each byte that is not a
// letter or digit turns into a hyphen, so names that differ only in such signs share a link, and
// `product_page` serves the first of them.
std::string product_link(std::string_view prefix, std::string_view name) {
    std::string link(prefix);
    for (const char c : fold_accents_lower(name)) {
        link += is_ascii_digit(c) || (c >= 'a' && c <= 'z') ? c : '-';
    }
    return link;
}

// Short words such as "de" count only in a query that has no longer one.
bool matches_query(const FakeProduct& product, std::string_view query) {
    const std::string name = fold_accents_lower(product.name);
    const std::string folded = fold_accents_lower(query);
    // "de cemento" does not find "Caja de 100 tornillos", although both have "de": the whole query
    // is not in the name, and of its words only "cemento" is long enough to count.
    return contains(name, folded) ||
           std::ranges::any_of(split_words(folded), [&](std::string_view word) {
               return word.size() > 2 && contains(name, word);
           });
}

Json product_json(const FakeProduct& product, std::string_view link_prefix) {
    Json offer =
        Json::Object{{"@type", "Offer"}, {"price", product.price}, {"priceCurrency", "MXN"}};
    // Tests whether the stock is known, not whether there is any. A product that does not say
    // leaves the field out of the page.
    if (product.in_stock) {
        offer.set("availability", *product.in_stock ? "https://schema.org/InStock"
                                                    : "https://schema.org/OutOfStock");
    }
    if (product.list_price) {
        offer.set("priceSpecification", Json::Object{{"@type", "UnitPriceSpecification"},
                                                     {"priceType", "https://schema.org/ListPrice"},
                                                     {"price", *product.list_price}});
    }
    Json json = Json::Object{{"@type", "Product"},
                             {"name", product.name},
                             {"url", product_link(link_prefix, product.name)},
                             {"offers", offer}};
    if (product.image) json.set("image", *product.image);
    return json;
}

std::string page_with(const Json& linked_data) {
    return fmt::format(
        R"(<html><head><script type="application/ld+json">{}</script></head><body></body></html>)",
        to_json_text(linked_data));
}

}  // namespace

std::string results_page(const std::vector<FakeProduct>& products, std::string_view link_prefix) {
    // A store that finds nothing says so in words, and the search relies on that to tell an empty
    // result from a page it cannot read.
    if (products.empty()) return "<html><body><h1>No se encontraron resultados</h1></body></html>";
    Json::Array items;
    for (const FakeProduct& product : products) {
        items.push_back(
            Json::Object{{"@type", "ListItem"}, {"item", product_json(product, link_prefix)}});
    }
    return page_with(Json::Object{{"@type", "ItemList"}, {"itemListElement", items}});
}

FakeStore::FakeStore(std::string name, std::vector<FakeProduct> products)
    : name_(std::move(name)), products_(std::move(products)) {
    for (const char* path : {"/buscar", "/p/*"}) {
        server_.on(path, [this](const Received& request) { return answer(request); });
    }
}

FakeStore::~FakeStore() {
    // Requests still held must be let go first, because the server's destructor waits for their
    // threads.
    release();
}

Fuente FakeStore::fuente() const {
    return {.nombre = name_, .tipo = "web", .url = server_.url("/buscar?q={q}")};
}

std::string FakeStore::product_url(std::string_view product_name) const {
    return server_.url(product_link("/p/", product_name));
}

// Changes each product with exactly this name, and none when the name is unknown. Pages are built
// per request, so the next one shows the new price.
void FakeStore::set_price(std::string_view product_name, double price) {
    const std::lock_guard lock(mutex_);
    for (FakeProduct& product : products_) {
        if (product.name == product_name) product.price = price;
    }
}

void FakeStore::fail_with(std::optional<int> status) {
    const std::lock_guard lock(mutex_);
    failure_ = status;
}

void FakeStore::hold() {
    const std::lock_guard lock(mutex_);
    held_ = true;
}

void FakeStore::release() {
    const std::lock_guard lock(mutex_);
    held_ = false;
    changed_.notify_all();
}

std::size_t FakeStore::request_count() const {
    const std::lock_guard lock(mutex_);
    return request_count_;
}

std::vector<std::string> FakeStore::queries() const {
    const std::lock_guard lock(mutex_);
    return queries_;
}

bool FakeStore::wait_for_requests(std::size_t count) const {
    std::unique_lock lock(mutex_);
    // The condition is checked before any waiting, so requests that came earlier count. They are
    // counted from the store's start, not from this call.
    return changed_.wait_for(lock, GENEROUS_TIME, [&] { return request_count_ >= count; });
}

Reply FakeStore::answer(const Received& request) {
    std::unique_lock lock(mutex_);
    const auto query = request.query.find("q");
    // The parameter decides, not the path: a request with "q" is a search wherever it arrives.
    const bool is_search = query != request.query.end();
    if (is_search) queries_.push_back(query->second);
    ++request_count_;
    // The same condition variable reports arrivals and the end of a hold. Its waiters look for
    // different things, so waking just one could wake the wrong one.
    changed_.notify_all();
    changed_.wait(lock, [&] { return !held_; });

    // Read after the wait, so a failure set during the hold applies to the held requests. The lock
    // lasts until the page is built; the two page methods read the products under it and must not
    // lock again.
    if (failure_) return {.body = "<html><body>Error</body></html>", .status = *failure_};
    return is_search ? search_page(query->second) : product_page(request.path);
}

Reply FakeStore::search_page(std::string_view query) const {
    std::vector<FakeProduct> found = products_;
    std::erase_if(found,
                  [&](const FakeProduct& product) { return !matches_query(product, query); });
    return {.body = results_page(found)};
}

Reply FakeStore::product_page(std::string_view path) const {
    for (const FakeProduct& product : products_) {
        if (product_link("/p/", product.name) == path) {
            return {.body = page_with(product_json(product, "/p/"))};
        }
    }
    return {.status = 404};
}

}  // namespace quilora::test
