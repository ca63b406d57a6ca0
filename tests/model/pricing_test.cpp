#include "model/pricing.h"

#include <gmock/gmock.h>

#include <cmath>

#include "model/budget.h"

namespace quilora::test {
namespace {

using testing::ElementsAre;

TEST(Pricing, BuysWholePacksWithoutWrappingAround) {
    const struct {
        std::uint32_t quantity, pieces, packs;
    } cases[] = {{0, 0, 1},
                 {7, 0, 7},
                 {100, 100, 1},
                 {101, 100, 2},
                 {1, 50, 1},
                 {UINT32_MAX, 2, 2147483648u},
                 {UINT32_MAX, UINT32_MAX, 1}};
    for (const auto& [quantity, pieces, packs] : cases) {
        const Offer offer{.price = 2.5, .pieces = pieces};
        const BudgetLine line = budget_line_from_offer(offer, quantity);
        EXPECT_EQ(line.packs, packs) << quantity << " in packs of " << pieces;
        EXPECT_EQ(line.pack, std::max(pieces, 1u));
        EXPECT_EQ(cost_for_quantity(offer, quantity), 2.5 * packs);
        EXPECT_EQ(line_subtotal(line), 2.5 * packs);
        EXPECT_GE(line_pieces(line), quantity);
    }
}

TEST(Pricing, TheCheapestOfferDependsOnTheQuantity) {
    const std::vector<Offer> offers = {
        {.name = "Tornillo sin precio", .price = NAN, .store = "A"},
        {.name = "Tornillo agotado", .price = 0.1, .store = "C", .in_stock = false},
        {.name = "Tornillo suelto", .price = 2, .store = "A"},
        {.name = "Tornillos caja", .price = 100, .pieces = 100, .store = "B", .in_stock = true},
        {.name = "Taquete", .price = 0.5, .store = "B"},
    };
    EXPECT_EQ(cheapest_matching_offer(offers, "tornillo", 10), &offers[2]);
    EXPECT_EQ(cheapest_matching_offer(offers, "tornillo", 50), &offers[2]) << "first of equals";
    EXPECT_EQ(cheapest_matching_offer(offers, "tornillo", 51), &offers[3]);
    EXPECT_EQ(cheapest_matching_offer(offers, "martillo", 1), nullptr);
    const std::vector<const Offer*> rows = {&offers[1], &offers[2], &offers[3], &offers[4]};
    EXPECT_EQ(cheapest_offer_of_store(rows, "B", 10), &offers[4]);
    EXPECT_EQ(cheapest_offer_of_store(rows, "C", 10), nullptr);

    std::vector<const Offer*> order = {&offers[0], &offers[3], &offers[2], &offers[4]};
    order_cost_for_quantity(order, 50);
    EXPECT_THAT(order, ElementsAre(&offers[4], &offers[3], &offers[2], &offers[0]));
}

TEST(Pricing, PrefersTheProductToCheaperThingsThatMentionIt) {
    const struct {
        std::string query, side_product, product;
    } cases[] = {
        {"engrapadora", "Grapas para engrapadora", "Engrapadora de tira completa"},
        {"limon", "Gelatina de limón 25 g", "Limón sin semilla por kg"},
        {"monitor 27", "Soporte monitor 27 pulgadas", "Samsung Monitor 27 pulgadas"},
        {"cemento", "Cuchara para cemento", "Bulto de cemento"},
    };
    for (const auto& [query, side_product, product] : cases) {
        const std::vector<Offer> offers = {{.name = side_product, .price = 9},
                                           {.name = product, .price = 90}};
        EXPECT_EQ(cheapest_matching_offer(offers, query, 1), &offers[1]) << query;
        EXPECT_EQ(cheapest_matching_offer(std::span(offers).first(1), query, 1), &offers[0]);
    }
}

TEST(Pricing, APromotionIsARealDiscountOrSaysSo) {
    const Offer rounding{.name = "Pala", .price = 100, .list_price = 100.005};
    const Offer worded{.name = "Pala en LIQUIDACIÓN", .price = 100, .list_price = 80};
    const Offer tenth{.name = "Pala", .price = 900, .list_price = 1000};
    const Offer half{.name = "Pala", .price = 10, .list_price = 20};
    EXPECT_FALSE(is_promotion(rounding));
    EXPECT_TRUE(is_promotion(worded));
    EXPECT_TRUE(is_promotion(tenth));

    std::vector<const Offer*> order = {&worded, &tenth, &rounding, &half};
    order_discount_desc(order);
    EXPECT_THAT(order, ElementsAre(&half, &tenth, &worded, &rounding));
}

TEST(Budget, AddsUpInAllAndByStore) {
    const std::vector<BudgetLine> lines = {{.store = "A", .packs = 2, .price_pack = 45.5},
                                           {.store = "a", .packs = 1, .price_pack = 7},
                                           {.store = "A", .packs = 3, .price_pack = 10}};
    EXPECT_EQ(budget_total(lines), 128);
    EXPECT_EQ(store_subtotal(lines, "A"), 121);
}

}  // namespace
}  // namespace quilora::test
