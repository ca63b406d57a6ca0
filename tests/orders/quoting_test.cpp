/*
 * Checks the steps that turn an order into a quote: deciding whether it is due, choosing the
 * stores and suppliers to ask, gathering their offers, picking one line per article and storing
 * the result in the order. Offers travel as one list per article, in the order of the articles,
 * and the picking step relies on that position. Storing a quote also moves the earlier total aside
 * for comparison, so its tests depend on what the previous quote left behind.
 */
#include "orders/quoting.h"

#include <gmock/gmock.h>

#include "base/stop.h"
#include "support/fake_store.h"
#include "support/sandbox.h"

namespace quilora::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

using Names = std::vector<std::string>;

template <class Seller>
Names names_of(const std::vector<Seller>& sellers) {
    Names names;
    for (const Seller& seller : sellers) names.push_back(seller.nombre);
    return names;
}

TEST(OrderSchedule, AnOrderIsDueOnceItsIntervalHasPassed) {
    // Against 2026-12-08, seven days have passed since 12-01 but only six since 12-02. A date in
    // the future is not due, and the largest interval must not wrap round into a date already
    // past. An empty or unreadable date counts as never quoted, so the order is due; an interval
    // of 0 or an inactive order is not.
    const struct {
        Pedido order;
        bool due;
    } cases[] = {
        {{.cada_dias = 7, .ultima = "2026-12-01"}, true},
        {{.cada_dias = 7, .ultima = "2026-12-02"}, false},
        {{.cada_dias = 1, .ultima = "2027-01-01"}, false},
        {{.cada_dias = UINT32_MAX, .ultima = "2026-12-08"}, false},
        {{.ultima = ""}, true},
        {{.ultima = "ayer"}, true},
        {{.cada_dias = 0}, false},
        {{.activo = false}, false},
    };
    // The order is copied, not referenced, because each case is first tried without articles and
    // then given one.
    for (auto [order, due] : cases) {
        EXPECT_FALSE(order_is_due(order, "2026-12-08")) << "it has no articles";
        order.articulos = {{"cal", 1}};
        EXPECT_EQ(order_is_due(order, "2026-12-08"), due) << order.cada_dias << " " << order.ultima;
    }
}

TEST(OrderSellers, FollowWhereTheOrderIsToBeQuoted) {
    const Fuente stores[] = {{.nombre = "A"}, {.nombre = "B"}, {.nombre = "Off", .activa = false}};
    const Proveedor suppliers[] = {{.nombre = "Ana"}, {.nombre = "Pepe"}};
    // With "todas" the favourites are ignored. With "favoritas" they narrow both lists, but an
    // empty set of favourites means everyone. With "favorita" only the seller named in the order
    // counts, be it a store or a supplier, and without a name everyone is asked again. The
    // inactive store stays out even when it is a favourite.
    const struct {
        Pedido order;
        Names favourites, stores, suppliers;
    } cases[] = {
        {{.donde = "todas", .tienda_favorita = "A"}, {"A"}, {"A", "B"}, {"Ana", "Pepe"}},
        {{.donde = "favoritas"}, {"Pepe", "Off", "B"}, {"B"}, {"Pepe"}},
        {{.donde = "favoritas"}, {}, {"A", "B"}, {"Ana", "Pepe"}},
        {{.donde = "favorita", .tienda_favorita = "B"}, {"A"}, {"B"}, {}},
        {{.donde = "favorita", .tienda_favorita = "Ana"}, {}, {}, {"Ana"}},
        {{.donde = "favorita"}, {"A"}, {"A", "B"}, {"Ana", "Pepe"}},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(names_of(stores_for_order(row.order, stores, row.favourites)), row.stores);
        EXPECT_EQ(names_of(suppliers_for_order(row.order, suppliers, row.favourites)),
                  row.suppliers);
    }
}

class OrderSearch : public testing::Test {
protected:
    Result<OrderOffers> quote(const std::vector<Fuente>& stores,
                              const std::vector<Proveedor>& suppliers = {}) {
        return quote_order({}, order, stores, suppliers, {});
    }

    // Members are built in this order and destroyed in reverse, so the sandbox is there before the
    // store starts and until after it is gone.
    Sandbox sandbox;
    Pedido order{.articulos = {{"cemento gris", 2}, {"varilla ½", 5}}};
    Proveedor supplier{.nombre = "Pepe",
                       .productos = {{"Cemento gris", 250}, {"Cemento blanco", 9}}};
    FakeStore store{"Tienda", {{"Cemento gris 50 kg", 245}, {"Varilla 1/2 corrugada", 189}}};
    Fuente unreachable{.nombre = "Caída", .tipo = "web", .url = dead_url() + "/?q={q}"};
};

TEST_F(OrderSearch, GathersSuppliersThenStoresAndPausesAfterEveryRequest) {
    const Result<OrderOffers> offers = quote({unreachable, store.fuente()}, {supplier});

    // One list per article. For cement the supplier's 250 comes before the store's 245, so the
    // order is by seller and not by price, and the white cement at 9 is left out as another
    // product.
    EXPECT_THAT(*offers,
                ElementsAre(ElementsAre(Field(&Offer::price, 250), Field(&Offer::price, 245)),
                            ElementsAre(Field(&Offer::price, 189))));
    // The store is asked for "1/2" although the article says "½".
    EXPECT_THAT(store.queries(), ElementsAre("cemento gris", "varilla 1/2"));
    // Two articles asked of two stores make four requests. The unreachable store's failures are
    // followed by a pause too, while the supplier's own list needs none.
    EXPECT_EQ(sandbox.pauses(), std::vector(4, Milliseconds(900)));
}

TEST_F(OrderSearch, IsNoQuoteWhenNobodyAnsweredOrThereWasNobodyToAsk) {
    EXPECT_EQ(quote({unreachable}).error().text, "ninguna tienda respondió");
    EXPECT_TRUE(quote({unreachable}, {supplier}));
    EXPECT_EQ(quote({}).error().text, "no tiene tiendas");

    // The supplier has no drill, so it cannot make up for the store that did not answer, and the
    // blank article must not count as something found either.
    order.articulos = {{"taladro", 1}, {" ", 1}};
    EXPECT_FALSE(quote({unreachable}, {supplier}));
    order.articulos.pop_back();
    // Sellers that were searched but lack the article give it an empty list, which is a valid
    // result and not an error. One store that answers is enough for that, even with another one
    // down.
    EXPECT_THAT(*quote({}, {supplier}), ElementsAre(IsEmpty()));
    EXPECT_THAT(*quote({unreachable, store.fuente()}), ElementsAre(IsEmpty()));
}

TEST_F(OrderSearch, IsNoQuoteWhenItWasCutShort) {
    // The stop is requested before the search begins, so even sellers that could answer must yield
    // an error, not a partial list that would pass for a whole quote.
    std::stop_source stop;
    stop.request_stop();
    const StopScope scope(stop.get_token());

    EXPECT_FALSE(quote({store.fuente()}, {supplier}));
}

TEST(OrderLines, TakeTheChosenProductOrElseTheCheapestSimilarOneForTheQuantity) {
    const std::vector<Offer> offers = {
        {.name = "Broca para madera", .price = 1, .url = ""},
        {.name = "Tornillo para madera", .price = 1, .url = "agotado", .in_stock = false},
        {.name = "Tornillo para madera", .price = 2, .url = "suelto"},
        {.name = "Tornillo para madera", .price = 80, .pieces = 100, .url = "caja"},
        {.name = "Tornillo para madera", .price = 80, .pieces = 100, .url = "otra caja"},
        {.name = "Pija", .price = 9, .url = "elegido"},
    };
    // For 10 pieces the loose screw costs 10 × 2 = 20 against 80 for a box; for 150 it costs 300
    // against two boxes at 160. Of two equal boxes the first wins. A quantity of 0 buys one, and a
    // chosen product that is out of stock gives way to the cheapest similar one. A chosen product
    // in stock is taken even though its name does not resemble the article.
    const struct {
        std::uint32_t quantity;
        const char* chosen;
        const char* picked;
        std::uint32_t packs;
    } cases[] = {
        {10, "", "suelto", 10},
        {150, "", "caja", 2},
        {0, "agotado", "suelto", 1},
        {3, "elegido", "elegido", 3},
    };
    for (const auto& [quantity, chosen, picked, packs] : cases) {
        const Pedido order{
            .articulos = {{"cal", 1}, {"tornillo madera", quantity, chosen}, {"yeso"}}};
        // Only two lists are given for three articles. The third has no list and is reported as
        // not found, like the first, whose list holds nothing similar.
        const OrderQuote quote = pick_order_lines(order, {offers, offers});

        ASSERT_THAT(quote.lines, ElementsAre(Field(&BudgetLine::url, picked)));
        EXPECT_EQ(quote.lines[0].packs, packs);
        EXPECT_THAT(quote.faltantes, ElementsAre("cal", "yeso"));
    }
}

TEST(OrderLines, LeaveOutAnOfferThatWouldTakeTheTotalPastAnyNumber) {
    // A double ends near 1.8e308, so one line of 1e308 fits but a second would make the total
    // infinite. The line already taken stays, and the later articles are reported as not found.
    const std::vector<Offer> offers = {{.name = "Grúa de obra", .price = 1e308, .url = "grua"},
                                       {.name = "Cal hidratada", .price = 1e308, .url = "cal"}};
    const Pedido order{
        .articulos = {{"grua de obra", 1}, {"cal hidratada", 1}, {"grua de obra", 2}}};

    const OrderQuote quote = pick_order_lines(order, {offers, offers, offers});

    EXPECT_THAT(quote.lines, ElementsAre(Field(&BudgetLine::url, "grua")));
    EXPECT_THAT(quote.faltantes, ElementsAre("cal hidratada", "grua de obra"));
}

TEST(OrderQuotes, KeepTheLastOneWhenNothingWasFoundAndCompareTotalsOverTheSameArticles) {
    const Sandbox sandbox;
    Pedido order{.ultima = "2025-03-01"};
    const BudgetLine cheap{.packs = 1, .price_pack = 40};
    const BudgetLine dear{.packs = 2, .price_pack = 50};
    // The cases build on each other, since each quote is applied to the order that the one before
    // it left. The totals are 2 × 50 = 100 for the dear line and 40 for the cheap one. The earlier
    // total is kept only when both quotes lack the same articles: the second case keeps 100 and
    // the fourth keeps 40, because both it and the third lack lime.
    const struct {
        OrderQuote found;
        std::optional<double> total_anterior;
    } cases[] = {
        {{.lines = {dear}}, std::nullopt},
        {{.lines = {cheap}}, 100},
        // A missing article is no saving, and found again no rise.
        {{.lines = {cheap}, .faltantes = {"cal"}}, std::nullopt},
        {{.lines = {dear}, .faltantes = {"cal"}}, 40},
        {{.lines = {cheap, dear}}, std::nullopt},
    };
    for (const auto& [found, total_anterior] : cases) {
        EXPECT_TRUE(apply_order_quote(order, found, "2025-03-10", MANUAL_QUOTE));
        EXPECT_EQ(order.total_anterior, total_anterior) << budget_total(order.cotizado);
        EXPECT_EQ(order.faltantes, found.faltantes);
    }
    EXPECT_EQ(order.ultima, "2025-03-10");
    EXPECT_EQ(order.cotizado_el, "10/03/2025 09:30 · a mano");

    // A last quote without lines, as one that found nothing was once kept: the total before it is
    // for the whole order.
    for (const bool whole : {true, false}) {
        // The 100 is carried over only if the new quote lacks nothing, even though the emptied one
        // listed lime as missing.
        Pedido emptied{.total_anterior = 100, .faltantes = {"cal"}};
        OrderQuote found{.lines = {cheap}};
        if (!whole) found.faltantes = {"arena"};
        EXPECT_TRUE(apply_order_quote(emptied, found, "2025-03-10", MANUAL_QUOTE));
        EXPECT_EQ(emptied.total_anterior, whole ? std::optional(100.0) : std::nullopt);
    }

    // A quote without lines is refused as a whole: the order keeps its lines, its totals and its
    // date.
    const Pedido before = order;
    EXPECT_EQ(apply_order_quote(order, {.faltantes = {"cal", "arena"}}, "2025-03-11", MANUAL_QUOTE)
                  .error()
                  .text,
              "no se encontró ninguno de sus artículos (cal, arena)");
    EXPECT_EQ(order, before);
}

}  // namespace
}  // namespace quilora::test
