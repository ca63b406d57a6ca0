#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/config.h"
#include "support/loopback_server.h"

namespace quilora::test {

struct FakeProduct {
    std::string name;
    double price = 0;
    std::optional<double> list_price;
    std::optional<bool> in_stock;
    // The picture's address.
    std::optional<std::string> image;
};

// A small online store on loopback, read by plain requests. Its search lists the products whose
// name holds some word of the query; each product also has a page of its own.
class FakeStore {
public:
    FakeStore(std::string name, std::vector<FakeProduct> products);
    ~FakeStore();

    // Of the kind "web".
    Fuente fuente() const;
    std::string product_url(std::string_view product_name) const;
    // For further routes, and for the requests in full.
    LoopbackServer& server() { return server_; }

    void set_price(std::string_view product_name, double price);
    // Every page answers with this status until it is called with none. A status that blocks, such
    // as 403, sends the search on to a real browser unless the switches forbid it.
    void fail_with(std::optional<int> status);
    // Answers wait from `hold` until `release`, or until the store ends.
    void hold();
    void release();

    // These count a request as it arrives, held or not.
    std::size_t request_count() const;
    std::vector<std::string> queries() const;
    // False when that many have not arrived within a generous time.
    bool wait_for_requests(std::size_t count) const;

private:
    Reply answer(const Received& request);
    Reply search_page(std::string_view query) const;
    Reply product_page(std::string_view path) const;

    const std::string name_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<FakeProduct> products_;
    std::optional<int> failure_;
    bool held_ = false;
    std::size_t request_count_ = 0;
    std::vector<std::string> queries_;
    // Last, so that its handlers have ended before the rest does.
    LoopbackServer server_;
};

// A page of search results as stores write them; `link_prefix` leads each product's link.
std::string results_page(const std::vector<FakeProduct>& products,
                         std::string_view link_prefix = "/p/");

}  // namespace quilora::test
