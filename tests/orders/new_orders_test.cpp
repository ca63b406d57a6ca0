/*
 * Checks how an offer or a budget line becomes an article of an order, and how the quantity wanted
 * follows from packs and pieces.
 */
#include "orders/new_orders.h"

#include <gtest/gtest.h>

namespace quilora::test {
namespace {

TEST(NewArticle, SearchesForTheFirstWordsAndRemembersTheProduct) {
    const Offer offer{.name = "Tornillo para  madera 1 1/2 pulgadas caja con 100 piezas",
                      .url = "https://t.example/p/1",
                      .image = "foto",
                      .store = "Tienda"};
    const Articulo article{"Tornillo para madera 1 1/2 pulgadas caja", 1, offer.url, "Tienda",
                           "foto"};

    // Asking for 0 still gives an article with a quantity of 1.
    EXPECT_EQ(articulo_from_offer(offer, 0), article);
    EXPECT_EQ(articulo_from_budget_line(budget_line_from_offer(offer, 1)), article);
}

TEST(NewArticle, WantsAllThePiecesOfABudgetLineWithoutWrappingAround) {
    EXPECT_EQ(articulo_from_budget_line({.pack = 12, .packs = 3}).cantidad, 36U);
    EXPECT_EQ(articulo_from_budget_line({.pack = 0, .packs = 3}).cantidad, 3U);
    // 65,536 × 65,536 is 2^32, which would wrap to 0 in 32 bits, so the quantity stops at the
    // largest value.
    EXPECT_EQ(articulo_from_budget_line({.pack = 65'536, .packs = 65'536}).cantidad, UINT32_MAX);
}

}  // namespace
}  // namespace quilora::test
