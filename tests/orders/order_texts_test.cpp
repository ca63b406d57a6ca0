/*
 * Checks the message that carries an order to a seller and the wa.me link that opens it. The text
 * lists the plain articles while the order has no quoted lines; after that it lists the priced
 * lines and their total, then whatever the quote could not find. The link takes its number from
 * the order itself, or failing that from the supplier that the order names as its favourite.
 */
#include "orders/order_texts.h"

#include <gmock/gmock.h>

namespace quilora::test {
namespace {

TEST(OrderText, ListsTheArticlesUntilThereIsAQuoteAndThenItsLines) {
    Pedido order{.nombre = "Obra", .articulos = {{"cemento", 3}, {"varilla", 10}}};
    EXPECT_EQ(order_whatsapp_text(order),
              "Hola, quiero hacer mi pedido (Obra):\n- 3 x cemento\n- 10 x varilla\nGracias.");

    // Pieces are pack times packs, and a pack of 0 counts as one piece: 10 × 2 gives 20, while 0
    // with 3 packs gives 3. The third line needs more than 32 bits, as 100,000 × 50,000 is
    // 5,000,000,000. The total is 91 + 1,200 + 50,000 = 51,291.
    order.cotizado = {{.item = "Clavo", .pack = 10, .packs = 2, .price_pack = 45.5},
                      {.item = "Cal", .pack = 0, .packs = 3, .price_pack = 400},
                      {.item = "Grapa", .pack = 100'000, .packs = 50'000, .price_pack = 1}};
    EXPECT_EQ(order_whatsapp_text(order),
              "Hola, quiero hacer mi pedido (Obra):\n"
              "- 2 paq. de Clavo (20 pzas): $91.00\n"
              "- 3 paq. de Cal (3 pzas): $1,200.00\n"
              "- 50000 paq. de Grapa (5000000000 pzas): $50,000.00\n"
              "Total aprox.: $51,291.00\n"
              "Gracias.");
}

TEST(OrderText, NamesWhatTheQuoteDidNotFindApartFromTheTotal) {
    const BudgetLine cement{.item = "Cemento gris 50 kg", .pack = 1, .packs = 3, .price_pack = 250};
    const std::string priced =
        "Hola, quiero hacer mi pedido (Obra):\n"
        "- 3 paq. de Cemento gris 50 kg (3 pzas): $750.00\n"
        "Total aprox.: $750.00\n";
    const struct {
        std::vector<Articulo> articles;
        std::vector<std::string> missing;
        std::string rest;
    } cases[] = {
        {{{"cemento", 3}, {"varilla", 10}, {"arena m3", 2}},
         {"varilla", "arena m3"},
         "Sin precio (no van en el total):\n- 10 x varilla\n- 2 x arena m3\n"},
        // Two articles with one text keep their own quantities.
        {{{"clavo", 5}, {"cemento", 3}, {"clavo", 7}},
         {"clavo", "clavo"},
         "Sin precio (no van en el total):\n- 5 x clavo\n- 7 x clavo\n"},
        // An article removed since the quote is still named, without a quantity.
        {{{"cemento", 3}}, {"varilla"}, "Sin precio (no van en el total):\n- varilla\n"},
        {{{"cemento", 3}}, {}, ""},
    };
    for (const auto& [articles, missing, rest] : cases) {
        const Pedido order{
            .nombre = "Obra", .articulos = articles, .cotizado = {cement}, .faltantes = missing};
        // The priced part is the same in each case, 3 × 250 = 750, so missing articles change
        // neither the lines nor the total.
        EXPECT_EQ(order_whatsapp_text(order), priced + rest + "Gracias.");
    }

    // With nothing priced the articles themselves are the order, each once.
    const Pedido unpriced{
        .nombre = "Obra", .articulos = {{"cemento", 3}}, .faltantes = {"cemento"}};
    EXPECT_EQ(order_whatsapp_text(unpriced),
              "Hola, quiero hacer mi pedido (Obra):\n- 3 x cemento\nGracias.");
}

TEST(OrderText, GoesToTheOrdersNumberOrElseToItsFavouriteSuppliers) {
    const Proveedor suppliers[] = {{.nombre = "Ana", .telefono = "111"},
                                   {.nombre = "Pepe", .telefono = "222"},
                                   {.nombre = "Lalo", .telefono = "(55) 2222-3333 / 55 4444 5555"}};
    // A number made only of spaces counts as none, so the favourite supplier's is used. When the
    // favourite matches no supplier, the link is still built, with no number in it. Ten digits get
    // 52 in front, while the short ones stay as they are.
    const std::pair<Pedido, std::string> cases[] = {
        {{.tienda_favorita = "Pepe", .whatsapp = "333"}, "333"},
        {{.tienda_favorita = "Pepe", .whatsapp = " "}, "222"},
        {{.tienda_favorita = "Una tienda"}, ""},
        // A text of several numbers reaches the first.
        {{.whatsapp = "55 1234 5678 / 55 8765 4321 / 55 0000 1111"}, "525512345678"},
        {{.tienda_favorita = "Lalo"}, "525522223333"},
    };
    for (const auto& [order, number] : cases) {
        EXPECT_THAT(order_whatsapp_link({}, order, suppliers),
                    testing::StartsWith("https://wa.me/" + number + "?text=Hola%2C%20quiero"));
    }
}

}  // namespace
}  // namespace quilora::test
