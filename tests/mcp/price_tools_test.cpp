/*
 * Tests product search and list quoting against two fake stores, from the configuration on disk to
 * the JSON answer. The fixture saves a configuration naming both stores, and call_tool then
 * searches them; a test that needs other stores calls use_stores again before its call. Costs are
 * computed for the wanted number of pieces, so pack sizes decide much of the expected order.
 */
#include <gmock/gmock.h>

#include "mcp/search.h"
#include "mcp/tool_call.h"
#include "model/history.h"
#include "support/fake_store.h"
#include "support/sandbox.h"
#include "support/saved_config.h"

namespace quilora::test {
namespace {

using testing::ElementsAre;

class PriceTools : public testing::Test {
protected:
    // Both stores are declared further down but already exist here, because members are built
    // before the constructor's body runs.
    PriceTools() { use_stores({north.fuente(), south.fuente()}); }

    static void use_stores(std::vector<Fuente> stores) {
        save_config({.navegador_auto = false, .fuente = std::move(stores)});
    }

    Sandbox sandbox;
    // The values after the price are the earlier price and the stock. At a price of 1, Tornillo
    // agotado would head the results if being out of stock did not exclude it.
    FakeStore north{"Norte",
                    {{"Tornillo negro", 10},
                     {"Tornillo agotado", 1, std::nullopt, false},
                     {"Tornillo caja 12 piezas", 100, 120, true},
                     {"Taladro básico", 700},
                     {"Nivel de gota", 400},
                     {"Manguera de gota", 90}}};
    FakeStore south{"Sur", {{"Tornillo dorado", 9.5}, {"Taladro fino", 950}}};
};

TEST_F(PriceTools, ListsWhatIsInStockByTheCostOfTheWantedPieces) {
    // For 30 pieces the golden screws cost 30 × 9.5 = 285 and the black ones 300. The box needs 3
    // packs of 12, also 300, so it comes last although its piece is the cheapest at 8.3333.
    const Json answer = call_tool("buscar_producto", R"({"consulta":" tornillo ","cantidad":30})");

    EXPECT_EQ(answer["consulta"].text(), " tornillo ");
    EXPECT_EQ(column(answer["resultados"], "producto"),
              R"(["Tornillo dorado","Tornillo negro","Tornillo caja 12 piezas"])");
    EXPECT_EQ(column(answer["resultados"], "existencia"), "[null,null,true]");
    const Json box = Json::Object{{"tienda", "Norte"},
                                  {"certificada", false},
                                  {"producto", "Tornillo caja 12 piezas"},
                                  {"precio_paquete", 100.0},
                                  {"piezas_por_paquete", 12},
                                  {"precio_por_pieza", 8.3333},
                                  {"paquetes_para_cantidad", 3},
                                  {"costo_para_cantidad", 300.0},
                                  {"promocion", true},
                                  {"precio_antes", 120.0},
                                  {"existencia", true},
                                  {"url", north.product_url("Tornillo caja 12 piezas")},
                                  {"precio_consultado", "10/03/2025 09:30"}};
    EXPECT_EQ(to_json_text(answer["resultados"][2]), to_json_text(box));
    // The two stores hold four screws and the answer lists three, so the history also takes the
    // one that is out of stock.
    EXPECT_EQ(load_history(history_path()).items.size(), 4U);
}

TEST_F(PriceTools, LeavesOutOtherProductsThatTheStoreLists) {
    // Manguera de gota shares two of the three words with the query, which is not enough to be
    // listed.
    const Json answer = call_tool("buscar_producto", R"({"consulta":"nivel de gota"})");
    EXPECT_EQ(column(answer["resultados"], "producto"), R"(["Nivel de gota"])");
}

TEST_F(PriceTools, CutsTheResultsButCountsThemAll) {
    std::vector<FakeProduct> nails;
    for (int i = 0; i < 30; ++i) nails.push_back({fmt::format("Clavo modelo A{}", i), 5.0 + i});
    const FakeStore east("Este", nails);
    const FakeStore west("Oeste", nails);
    use_stores({east.fuente(), west.fuente()});

    // A limit of 0 is raised to 1, and 7.0 is not taken as 7 but gives 10. 4294967297 is 2^32 + 1,
    // which would wrap to 1 in 32 bits; it is held at 50. The total stays at 2 × 30 = 60 whatever
    // the limit.
    const std::pair<std::string, std::size_t> cases[] = {{"0", 1}, {"7.0", 10}, {"4294967297", 50}};
    for (const auto& [limit, shown] : cases) {
        const Json answer =
            call_tool("buscar_producto", R"({"consulta":"clavo","max_resultados":)" + limit + "}");
        EXPECT_EQ(answer["resultados"].array().size(), shown);
        // The cheapest nail costs 5.0 in both stores, and the tie goes to the store configured
        // first.
        EXPECT_EQ(answer["resultados"][0]["tienda"].text(), "Este");
        EXPECT_EQ(answer["total_encontrados"].number(), 60);
    }
}

TEST_F(PriceTools, AFailingStoreIsReportedBesideTheOthersOffers) {
    north.fail_with(500);

    const Json answer = call_tool("buscar_producto", R"({"consulta":"taladro"})");

    EXPECT_EQ(column(answer["resultados"], "tienda"), R"(["Sur"])");
    EXPECT_EQ(column(answer["tiendas_con_error"], "tienda"), R"(["Norte"])");
    EXPECT_NE(answer["tiendas_con_error"][0]["error"].text(), "");
    EXPECT_THAT(sandbox.pauses(), testing::Contains(Milliseconds(120)));
}

TEST_F(PriceTools, ACategoryTakesItsActiveStoresAndTheGeneralOnes) {
    const std::vector<Fuente> stores = {
        {.nombre = "a", .categorias = {"oficina", "super"}},
        {.nombre = "b", .categorias = {"Super"}},
        {.nombre = "c", .categorias = {"general"}},
        {.nombre = "d", .activa = false, .categorias = {"super"}},
    };
    // Store b is left out because "Super" differs in case, and d because it is inactive. With no
    // category, every active store is taken.
    EXPECT_THAT(stores_for_category(stores, "super"), ElementsAre(stores[0], stores[2]));
    EXPECT_THAT(stores_for_category(stores, ""), ElementsAre(stores[0], stores[1], stores[2]));
}

TEST_F(PriceTools, FitsAListToItsBudgetAndSaysWhyAnArticleIsMissing) {
    // The 7 is skipped, so six entries give five rows, while the blank search keeps its row.
    // Taladro at 700 and Pijas at 120 make 820; nivel would add 400 and pass 1000, and being
    // optional it is dropped. The 120 is twelve black screws at 10, although the box of twelve
    // costs 100, so the choice is not simply the cheapest.
    const Json answer = call_tool("cotizar_lista", R"({"presupuesto":1000,"articulos":[
        {"busqueda":" taladro "}, 7, {"nombre":"Pijas","busqueda":"tornillo","cantidad":12},
        {"busqueda":"nivel","opcional":true}, {"busqueda":"escalera"}, {"busqueda":" "}]})");

    const Json& articles = answer["articulos"];
    EXPECT_EQ(column(articles, "articulo"), R"(["taladro","Pijas","nivel","escalera",""])");
    EXPECT_EQ(column(articles, "opciones_encontradas"), "[2,3,null,null,null]");
    EXPECT_EQ(column(articles, "motivo"),
              R"([null,null,"se quitó para no pasarse del presupuesto",)"
              R"("sin ofertas que coincidan","sin ofertas que coincidan"])");
    EXPECT_EQ(articles[1]["eleccion"]["costo_para_cantidad"].number(), 120);
    EXPECT_EQ(answer["total"].number(), 820);
    EXPECT_EQ(answer["sobra"].number(), 180);
    EXPECT_EQ(answer["dentro_del_presupuesto"].boolean(), true);
}

TEST_F(PriceTools, SharesAreScaledToTheWholeBudget) {
    const std::string list =
        R"({"articulos":[{"busqueda":"taladro","porcentaje":3},{"busqueda":"nivel","porcentaje":1}],)";
    // Shares 3 and 1 become 75% and 25%. Of 1400 that is 1050 for the drill, enough for the one at
    // 950, and with nivel at 400 the total is 1350; read as a plain 3%, the share would be 42.
    // With 500 the cheapest offers, 700 + 400, are still quoted but do not fit. A budget of 0
    // counts as none, so there is no verdict.
    const struct {
        std::string budget;
        double total;
        std::optional<bool> within;
    } cases[] = {{"1400", 1350, true}, {"500", 1100, false}, {"0", 1100, std::nullopt}};
    for (const auto& [budget, total, within] : cases) {
        const Json answer = call_tool("cotizar_lista", list + R"("presupuesto":)" + budget + "}");
        EXPECT_EQ(answer["total"].number(), total) << budget;
        EXPECT_EQ(answer["dentro_del_presupuesto"].boolean(), within) << budget;
    }
    // Shares past what a budget can be multiplied by are none, and so the same for every article.
    const auto choices = [&](std::string_view share) {
        // Each {0} puts the same share into both articles, and doubled braces print as single
        // ones. 1400 × 1e308 is more than a double can hold.
        return to_json_text(call_tool(
            "cotizar_lista",
            fmt::format(R"({{"presupuesto":1400,"articulos":[{{"busqueda":"taladro"{0}}},)"
                        R"({{"busqueda":"nivel"{0}}}]}})",
                        share)));
    };
    EXPECT_EQ(choices(R"(,"porcentaje":1e308)"), choices(""));
}

TEST_F(PriceTools, AnArticleWithoutCategoryIsSearchedOnlyInGeneralStores) {
    Fuente hardware = north.fuente();
    hardware.categorias = {"ferreteria"};
    use_stores({hardware, south.fuente()});

    call_tool("cotizar_lista", R"({"articulos":[{"busqueda":"taladro"},
        {"busqueda":"nivel","categoria":"ferreteria"}]})");
    call_tool("buscar_producto", R"({"consulta":"tornillo","categoria":"super"})");

    // North is now only a ferreteria store, so it sees just the search that names that category.
    // South, a general store, gets all three.
    EXPECT_THAT(north.queries(), ElementsAre("nivel"));
    EXPECT_THAT(south.queries(), ElementsAre("taladro", "nivel", "tornillo"));
}

}  // namespace
}  // namespace quilora::test
