/*
 * Rates hand-made offers against a query and checks which rows are listed, in what order, and what
 * advice is drawn from them: the cheapest mark, kit hints, larger quantities and the cost at
 * nearby shops. No search runs; the tests write the query, offers, filters and suppliers straight
 * into the app's state. The rows are collected from that state on each call, so a test can change
 * one field and ask again.
 */
#include <gmock/gmock.h>

#include "app/result_advice.h"
#include "window/app_driver.h"

namespace quilora::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::UnorderedElementsAre;

// One piece from the store "Norte" unless stated otherwise; the stock is left at its default.
Offer offer(std::string name, double price, std::uint32_t pieces = 1) {
    return {.name = std::move(name), .price = price, .pieces = pieces, .store = "Norte"};
}

Offer sold_out(Offer offer) {
    offer.in_stock = false;
    return offer;
}

class Results : public testing::Test {
protected:
    Results() { window.start(); }

    App& app() { return window.app(); }

    // Replaces the app's offers before rating them. Rows point to offers, so use the rows of one
    // call before making the next.
    std::vector<ResultRow> rows_for(std::string query, std::vector<Offer> offers) {
        app().searched_query = std::move(query);
        app().offers = std::move(offers);
        return collect_rated_rows(app());
    }

    // Collects the rows anew, in their listed order and after the filters, so each call reflects
    // the state of that moment.
    std::vector<std::string> names() {
        std::vector<std::string> listed;
        for (const Offer* row : collect_result_rows(app())) listed.push_back(row->name);
        return listed;
    }

    AppDriver window;
};

// Each step changes one input in place and announces it to nobody. A result remembered from an
// earlier step would therefore fail the next expectation.
TEST_F(Results, FollowEveryChangeOfWhatTheyAreRatedBy) {
    rows_for("martillo", {offer("Martillo", 90), offer("Mazo", 50)});
    EXPECT_THAT(names(), ElementsAre("Martillo"));
    app().searched_query = "mazo";
    EXPECT_THAT(names(), ElementsAre("Mazo"));
    // The interpretation takes over from the searched text, which is still "mazo". With the
    // alternative both match and the cheaper one, at 50, leads; without it only the product
    // "martillo" counts.
    app().interpretation = {.producto = "martillo", .alternativas = {"mazo"}};
    EXPECT_THAT(names(), ElementsAre("Mazo", "Martillo"));
    app().interpretation->alternativas.clear();
    EXPECT_THAT(names(), ElementsAre("Martillo"));
    app().offers[1].name = "Martillo chico";
    EXPECT_THAT(names(), ElementsAre("Martillo chico", "Martillo"));

    app().filters.promociones = true;
    EXPECT_THAT(names(), IsEmpty());
    // A list price of 120 over a price of 90 makes this offer a promotion. The other one still has
    // no list price and stays out.
    app().offers[0].list_price = 120;
    EXPECT_THAT(names(), ElementsAre("Martillo"));
    app().hidden_names = {"martillo"};
    EXPECT_THAT(names(), IsEmpty());
}

TEST_F(Results, ExactMatchesLeadAndEqualCostsKeepTheirOrder) {
    // The fibre handle costs just 10 but lacks the word "madera", so it comes last. The two full
    // matches both cost 90 and stay in the order in which they were given.
    rows_for("martillo truper mango madera", {offer("Martillo Truper mango de fibra", 10),
                                              offer("Martillo Truper mango madera rojo", 90),
                                              offer("Martillo Truper mango madera azul", 90)});
    EXPECT_THAT(names(),
                ElementsAre("Martillo Truper mango madera rojo",
                            "Martillo Truper mango madera azul", "Martillo Truper mango de fibra"));
}

TEST_F(Results, TheCheapestIsTheProductItselfAndInStockWhileThereIsOne) {
    const Offer stapler = offer("Engrapadora Pilot metálica negra", 90);
    // Contains all the words of the query and costs less, but is an accessory of the product and
    // not the product itself.
    const Offer staples = offer("Grapas para engrapadora Pilot metálica negra", 20);
    const Offer similar = offer("Engrapadora Pilot metálica", 70);
    const Offer gone = sold_out(offer("Engrapadora Pilot metálica negra mini", 40));
    const auto at = [](Offer offer, double price) {
        offer.price = price;
        return offer;
    };
    // The cases remove the better candidates one by one: the full match in stock at 90, then the
    // near match at 70, then the sold out one at 40, and the staples at 20 when nothing else is
    // left. In the third case 90.003 shares the mark with 90, while 90.01 does not.
    const struct {
        std::vector<Offer> offers;
        std::vector<double> marked;
    } cases[] = {{{staples, gone, similar, stapler}, {90}},
                 {{at(staples, 90), at(gone, 90), stapler}, {90}},
                 {{stapler, at(stapler, 90.003), at(stapler, 90.01)}, {90, 90.003}},
                 {{staples, gone, similar}, {70}},
                 {{staples, gone}, {40}},
                 {{staples}, {20}}};
    for (const auto& [offers, expected] : cases) {
        const auto rows = rows_for("engrapadora pilot metalica negra", offers);
        // Even the staples and the sold out offer keep a row. They are thus passed over when
        // marking, not filtered out beforehand.
        ASSERT_EQ(rows.size(), offers.size());
        const ResultsSummary summary = summarize_results(rows, 1);
        std::vector<double> marked;
        for (const ResultRow& row : rows) {
            if (is_cheapest(summary, row, 1)) marked.push_back(row.offer->price);
        }
        EXPECT_EQ(marked, expected);
        EXPECT_EQ(summary.lowest_per_piece->offer->price, expected.front());
    }
}

TEST_F(Results, AKitIsHintedOnlyWhenItHoldsEnoughForClearlyLess) {
    // Ten single pieces cost 100. A kit at 95 is clearly cheaper and one at 98.5 is not, nine
    // pieces are too few, and a sold out kit is no help. Whoever wants one piece gets no hint,
    // even though the kit at 5 costs less than the single at 10.
    const struct {
        std::uint32_t wanted;
        Offer kit;
        bool hinted;
    } cases[] = {{10, offer("Juego de brocas", 95, 12), true},
                 {10, offer("Juego de brocas", 98.5, 12), false},
                 {10, offer("Juego de brocas", 30, 9), false},
                 {10, sold_out(offer("Juego de brocas", 30, 12)), false},
                 {1, offer("Juego de brocas", 5, 12), false}};
    for (const auto& [wanted, kit, hinted] : cases) {
        const auto rows = rows_for("broca", {offer("Broca", 10), kit});
        EXPECT_EQ(find_kit_hint(rows, wanted).has_value(), hinted) << kit.price;
    }
}

TEST_F(Results, BiggerQuantitiesAreThoseOfTheBoxes) {
    // For 40 pieces the box of 50 is too close to be a step of its own, so alone it leads to 80,
    // twice the wanted number, while for 60 the box of 90 is offered as it is. Repeated sizes
    // count once and the list ends after 200. Doubling 4,000,000,000 would not fit in 32 bits, so
    // the largest value stands in.
    const struct {
        std::uint32_t wanted;
        std::vector<std::uint32_t> boxes;
        std::vector<std::uint32_t> quantities;
    } cases[] = {{40, {}, {}},
                 {40, {500, 50, 100, 200, 100}, {40, 100, 200}},
                 {40, {50}, {40, 80}},
                 {60, {90}, {60, 90}},
                 {4'000'000'000, {50}, {4'000'000'000, UINT32_MAX}}};
    for (const auto& [wanted, boxes, expected] : cases) {
        // The sold out box of 70 is present in each case and must not count: with no other box, 40
        // pieces get no suggestion at all.
        std::vector<Offer> offers = {offer("Clavo", 1), sold_out(offer("Clavo", 1, 70))};
        for (const std::uint32_t pieces : boxes) offers.push_back(offer("Clavo", 30, pieces));
        std::vector<std::uint32_t> quantities;
        for (const QuantityOption& option : suggest_quantities(rows_for("clavo", offers), wanted)) {
            quantities.push_back(option.quantity);
        }
        EXPECT_EQ(quantities, expected);
    }
}

TEST_F(Results, ASuppliersOfferIsWholesaleWhenTheFirstSupplierOfItsNameSellsSo) {
    Offer own = offer("Clavo", 5);
    own.store = "Don Beto";
    // This text marks the offer as a supplier's. It says "Menudeo", yet the offer passes the
    // wholesale filter below, because the supplier's own formas decide.
    own.seller = "Proveedor local · Menudeo";
    rows_for("clavo", {own});
    app().filters.mayoreo = true;
    app().locales = {{.nombre = "Don Beto", .formas = {"mayoreo"}}};
    EXPECT_THAT(names(), ElementsAre("Clavo"));
    app().proveedores = {{.nombre = "Don Beto", .formas = {"menudeo"}}};
    EXPECT_THAT(names(), IsEmpty()) << "the own supplier hides the local shop";
    app().proveedores.clear();
    app().offers[0].seller = "Don Beto";
    EXPECT_THAT(names(), IsEmpty()) << "a store's offer is not a supplier's";
}

TEST_F(Results, ANearbyShopCostsWhatItsStoreAsksForTheProduct) {
    // Has to match "PAPELERIA LOPEZ centro" in spite of case, accents, brackets and the extra
    // words around the name. "Papelería López Norte" is another branch, and "La Tienda" is not "La
    // Tienda en Línea".
    const std::string store = "Tienda Oficial Papelería López (Sucursal Centro)";
    rows_for("engrapadora",
             {offer("Engrapadora", 90), offer("Engrapadora", 80),
              sold_out(offer("Engrapadora", 40)), offer("Grapas para engrapadora", 20)});
    for (Offer& found : app().offers) found.store = store;
    app().cantidad = "2";
    app().store_status = {{store}, {"La Tienda en Línea"}};
    app().nearby_shops = {{"Papelería López Norte"}, {"PAPELERIA LOPEZ centro"}, {"La Tienda"}};
    app().presupuesto = {
        {.store = "Don Beto", .canal = Canal::EnPersona, .packs = 3, .price_pack = 10}};

    EXPECT_THAT(match_nearby_shops(app()), ElementsAre(Pair(store, &app().nearby_shops[1])));
    // Two pieces at 80 make 160: the offer at 40 is sold out and the one at 20 is not the product.
    // "Don Beto" comes from the budget line bought in person, with 3 packs at 10.
    EXPECT_THAT(cost_by_nearby_shop(app(), collect_result_rows(app())),
                UnorderedElementsAre(Pair("PAPELERIA LOPEZ centro", 160), Pair("Don Beto", 30)));
}

}  // namespace
}  // namespace quilora::test
