#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/app.h"
#include "orders/quoting.h"
#include "sources/page_check.h"

namespace quilora {

// What the jobs send to the window. Each is applied next to the launcher of its job.

struct StoreResult {
    std::uint64_t generation;
    std::string store;
    StoreSearchResult result;
};

struct Located {
    std::uint64_t generation;
    Result<GeoPlace> place;
};

struct NearbyShops {
    std::uint64_t generation;
    Result<std::vector<NearbyShop>> shops;
};

struct RoleItemQuote {
    std::uint64_t generation;
    std::size_t row;
    StoreSearchResult result;
};

struct RoleQuoteDone {
    std::uint64_t generation;
};

struct BudgetLineRefreshed {
    std::uint64_t ticket;
    // Both as they were when the refresh started.
    std::size_t project;
    std::size_t line;
    std::optional<Offer> offer;
};

struct BudgetRefreshDone {
    std::uint64_t ticket;
};

struct PlanReady {
    std::uint64_t generation;
    Result<Plan> plan;
};

struct PlanItemQuote {
    std::uint64_t generation;
    std::size_t row;
    StoreSearchResult result;
};

struct PlanQuoteDone {
    std::uint64_t generation;
};

struct ModelList {
    // A list asked of a service that the user has since left is not that of the one now chosen.
    std::uint64_t generation;
    Result<std::vector<std::string>> models;
};

struct PageChecked {
    std::string address;
    PageCheck result;
    // Of a click that waits for this answer: what to open instead when the page is gone.
    std::optional<std::string> open_if_gone;
};

struct Interpretation {
    std::uint64_t generation;
    std::string query;
    Result<Interpretacion> result;
};

struct ReviewVerdict {
    std::uint64_t generation;
    std::vector<std::string> names;
};

struct PhotoRead {
    std::uint64_t ticket;
    Result<std::string> result;
};

struct CatalogRefreshed {
    Result<std::vector<Proveedor>> result;
};

struct StoreTestResult {
    std::uint64_t ticket;
    StoreSearchResult result;
};

struct OrderQuoted {
    std::uint64_t ticket;
    Result<OrderOffers> offers;
    bool automatico;
};

// A local model was asked for, and the server now has it.
struct ModelReady {
    std::string model;
};

using WorkerMessage =
    std::variant<StoreResult, Located, NearbyShops, RoleItemQuote, RoleQuoteDone,
                 BudgetLineRefreshed, BudgetRefreshDone, PlanReady, PlanItemQuote, PlanQuoteDone,
                 ModelList, PageChecked, Interpretation, ReviewVerdict, PhotoRead, CatalogRefreshed,
                 StoreTestResult, OrderQuoted, ModelReady>;

void apply_message(App& app, StoreResult message);
void apply_message(App& app, Located message);
void apply_message(App& app, NearbyShops message);
void apply_message(App& app, RoleItemQuote message);
void apply_message(App& app, RoleQuoteDone message);
void apply_message(App& app, BudgetLineRefreshed message);
void apply_message(App& app, BudgetRefreshDone message);
void apply_message(App& app, PlanReady message);
void apply_message(App& app, PlanItemQuote message);
void apply_message(App& app, PlanQuoteDone message);
void apply_message(App& app, ModelList message);
void apply_message(App& app, PageChecked message);
void apply_message(App& app, Interpretation message);
void apply_message(App& app, ReviewVerdict message);
void apply_message(App& app, PhotoRead message);
void apply_message(App& app, CatalogRefreshed message);
void apply_message(App& app, StoreTestResult message);
void apply_message(App& app, OrderQuoted message);
void apply_message(App& app, ModelReady message);

}  // namespace quilora
