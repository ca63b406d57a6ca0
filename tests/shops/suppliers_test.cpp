#include "shops/suppliers.h"

#include <gmock/gmock.h>

#include "shops/price_list.h"
#include "support/sandbox.h"

namespace quilora::test {
namespace {

using testing::ElementsAre;

TEST(PriceList, AMergedLineReplacesTheFirstOfItsName) {
    std::vector<Producto> list = {{"Cemento", 245}, {"Cal", 60}, {"cemento", 1}};

    merge_price_list(list, {{"Lámina", 300}, {"CEMENTO", 250, 2, "hoy"}, {"lamina", 310}});

    EXPECT_THAT(list, ElementsAre(Producto{"CEMENTO", 250, 2, "hoy"}, Producto{"Cal", 60},
                                  Producto{"cemento", 1}, Producto{"lamina", 310}));
}

TEST(PriceList, ItsLatestUpdateIsByDateNotByText) {
    const std::pair<std::vector<std::string>, std::string_view> cases[] = {
        {{"28/02/2025 09:00", "05/03/2025 10:00", ""}, "05/03/2025 10:00"},
        {{"01/01/2025 00:00", "31/12/2024 23:59"}, "01/01/2025 00:00"},
        {{"5/3/2025 10:01", "5/3/2025 9:30", "05/03/2025"}, "5/3/2025 10:01"},
        {{"lista del local", "05/03/2025", "31/02/2026"}, "05/03/2025"},
        {{"", "lista del local"}, "lista del local"},
        {{}, ""},
    };
    for (const auto& [labels, latest] : cases) {
        std::vector<Producto> list;
        for (const std::string& label : labels) list.push_back({.actualizado = label});
        EXPECT_EQ(latest_update(list), latest);
    }
}

TEST(PriceList, ReadsANameAndAPriceFromEachLine) {
    const Sandbox sandbox;
    const struct {
        const char* line;
        const char* name;
        double price;
        std::uint32_t pieces = 1;
    } cases[] = {
        {"Cemento gris 50 kg $245", "Cemento gris 50 kg", 245},
        {"Varilla 3/8   189.50", "Varilla 3/8", 189.5},
        {"Clavo 2 1/2 caja 100 - 85", "Clavo 2 1/2 caja 100", 85, 100},
        {"Pintura vinílica 19 L: $1,250.00", "Pintura vinílica 19 L", 1250},
        {" -• Codo 1/2: $ 12.50", "Codo 1/2", 12.5},
        {"Taquete 1/4 35 pesos", "Taquete 1/4", 35},
        {"Cemento\tgris|1,250", "Cemento gris", 1250},
        {"Cable calibre 12 $12.5 metro", "Cable calibre 12   metro", 12.5},
        {"$8 Uña", "Uña", 8},
    };
    for (const auto& [line, name, price, pieces] : cases) {
        EXPECT_THAT(parse_price_list(line),
                    ElementsAre(Producto{name, price, pieces, "10/03/2025 09:30"}))
            << line;
    }
}

TEST(PriceList, SkipsTheLinesThatLackOneOfThem) {
    // A price so large that some count of packs of it costs past any number is no price.
    const std::vector<Producto> products = parse_price_list(
        "LISTA DE MARZO\r\n\r\nCal $90\r\nLija 5\r\n$245\r\nYeso $0\r\n10 kg $30\r\n"
        "Taquete 35 PESOS\r\nGrúa $1" +
        std::string(308, '0') + "\r\nCal 95\r\n");

    EXPECT_THAT(products, ElementsAre(testing::Field(&Producto::precio, 90),
                                      testing::Field(&Producto::precio, 95)));
}

TEST(SupplierOffers, ArePricedLinesThatResembleTheQueryAndLinkToAChat) {
    const Proveedor suppliers[] = {
        {.nombre = "Don Pepe",
         .telefono = "55 1234 5678",
         // A list kept from before its prices were read as amounts may hold one that no count
         // of packs can be bought at.
         .productos = {{"Cemento gris", 0},
                       {"Cemento gris", 1e308},
                       {"Cemento gris", 1245, 0},
                       {"Varilla 3/8", 189}}},
    };
    const std::vector<Offer> offers = offers_from_proveedores({}, suppliers, "cemento gris", 0.5F);

    ASSERT_THAT(offers,
                ElementsAre(Offer{
                    .name = "Cemento gris",
                    .price = 1245,
                    .pieces = 1,
                    .url = "https://wa.me/525512345678?text=Hola%2C%20%C2%BFtienes%20Cemento"
                           "%20gris%3F%20Lo%20tengo%20a%20%241%2C245.00%20en%20tu%20lista.",
                    .store = "Don Pepe",
                    .seller = "Proveedor local · Tienda física",
                    .fetched = "lista del proveedor",
                }));
    EXPECT_FALSE(is_supplier_offer({.seller = "Tienda oficial"}));
    EXPECT_FALSE(is_supplier_offer({}));
}

TEST(SupplierOffers, SayHowASupplierSellsAndHowALocalShopIsRated) {
    const std::pair<Proveedor, const char*> cases[] = {
        {{.tipo = "mayorista"}, "Proveedor local · Mayoreo"},
        {{.formas = {"mayoreo", "surtido"}}, "Proveedor local · Surte a domicilio · Mayoreo"},
        {{.formas = {"Mayoreo"}}, "Proveedor local · Proveedor"},
        {{.externo = true, .estrellas = 4.56F, .resenas = 12},
         "Local sin página · ★ 4.6 (12 reseñas)"},
        {{.externo = true, .estrellas = 4}, "Local sin página · ★ 4.0"},
        {{.externo = true, .resenas = 12}, "Local sin página"},
    };
    for (auto [supplier, seller] : cases) {
        supplier.productos = {{"Cal", 90}};
        const Offer offer = offers_from_proveedores({}, {&supplier, 1}, "cal", 0.5F).at(0);
        EXPECT_EQ(offer.seller, seller);
        EXPECT_TRUE(is_supplier_offer(offer));
    }
}

}  // namespace
}  // namespace quilora::test
