#include "shops/catalog_import.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "shops/csv.h"

namespace quilora::test {
namespace {

using testing::ElementsAre;

TEST(Csv, ReadsQuotedCellsAndDropsBlankRows) {
    EXPECT_THAT(
        parse_csv("\xEF\xBB\xBF"
                  "a,b\r\n\r\n , \n\"x,\n\"\"y\"\"\" z,,\"\"\nfin,\"sin cerrar"),
        ElementsAre(CsvRow{"a", "b"}, CsvRow{"x,\n\"y\" z", "", ""}, CsvRow{"fin", "sin cerrar"}));
}

TEST(CatalogImport, FillsAShopFromTheColumnsOfTheForm) {
    const auto shops = import_catalog_csv(
        "Marca temporal,Nombre del negocio,Nombre del dueño,WhatsApp,Dirección,Liga de Google Maps,"
        "¿Qué vendes?,Lista de precios,Verificado,Estrellas,Reseñas\n"
        "01/03/2025, La Tuerca ,Ana,55 1234 5678,Juárez 12,https://m.example/1,Ferretería,"
        "\"Cal $90\nYeso $1,200\",Sí,\"★ 4,5\",\"1,234 opiniones\"\n");

    EXPECT_THAT(*shops,
                ElementsAre(Proveedor{
                    .nombre = "La Tuerca",
                    .telefono = "55 1234 5678",
                    .direccion = "Juárez 12",
                    .categorias = {"ferreteria"},
                    .productos = {{"Cal", 90, 1, "01/03/2025"}, {"Yeso", 1200, 1, "01/03/2025"}},
                    .formas = {"tienda"},
                    .externo = true,
                    .maps = "https://m.example/1",
                    .estrellas = 4.5F,
                    .resenas = 1234,
                    .verificado = true,
                    .actualizado = "01/03/2025",
                }));
}

TEST(CatalogImport, SkipsShopsThatAreBlockedOrUnreachableAndRatingsThatAreNone) {
    const auto shops = import_catalog_csv(
        "Nombre,Celular,Dar de baja,Calificación,Opiniones\n"
        ",5511111111\nCorto,1234567\nBaja,5522222222, SI \nTachado,5533333333,x\n"
        "Sigue,5544444444,no,5.1,4294967296\n");

    ASSERT_THAT(*shops, ElementsAre(testing::Field(&Proveedor::nombre, "Sigue")));
    EXPECT_EQ(shops->front().estrellas, std::nullopt);
    EXPECT_EQ(shops->front().resenas, std::nullopt);
}

TEST(CatalogImport, StarsFromZeroToFiveAsTheyAreStored) {
    const std::pair<const char*, std::optional<float>> cases[] = {
        {"\"4,6\"", 4.6F},     {"\"★★ 4.5\"", 4.5F}, {"5.00000001", 5.0F},     {"0", 0.0F},
        {"5.1", std::nullopt}, {"-1", std::nullopt}, {"4 de 5", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [cell, stars] : cases) {
        const auto shops =
            import_catalog_csv(fmt::format("Nombre,WhatsApp,Estrellas\nA,5511111111,{}", cell));
        ASSERT_EQ(shops->size(), 1U) << cell;
        EXPECT_EQ(shops->front().estrellas, stars) << cell;
    }
}

TEST(CatalogImport, ReadsSaleModesFromFreeTextAndTheDeliveryColumn) {
    const struct {
        std::string columns;
        std::string cells;
        std::vector<std::string> modes;
    } cases[] = {
        {"¿Cómo vendes?", "Mayoreo y en mostrador", {"tienda", "mayoreo"}},
        {"¿Cómo vendes?,Entrega", "Por pieza,sí", {"menudeo", "surtido"}},
        {"¿Cómo vendes?,Entrega", "A domicilio,sí", {"surtido"}},
        {"Dirección,¿A domicilio?", "Juárez,1", {"surtido"}},
        {"Domicilio", "1", {"tienda"}},
    };
    for (const auto& [columns, cells, modes] : cases) {
        const auto shops =
            import_catalog_csv("Nombre,WhatsApp," + columns + "\nA,55123456," + cells);
        EXPECT_EQ(shops->at(0).formas, modes) << cells;
    }
}

TEST(CatalogImport, AFormFilledInAgainUpdatesTheShopInPlace) {
    const auto shops = import_catalog_csv(
        "Nombre,WhatsApp,Precios,Verificado,Estrellas,Reseñas\n"
        "Antes,55 1234 5678,Cal $90,sí,4,10\n"
        "Otra,55 8765 4321\n"
        "Ahora,+52 55 1234 5678,,,,12\n");

    ASSERT_EQ(shops->size(), 2U);
    EXPECT_EQ(shops->front(), (Proveedor{.nombre = "Ahora",
                                         .telefono = "+52 55 1234 5678",
                                         .productos = {{"Cal", 90, 1, "lista del local"}},
                                         .formas = {"tienda"},
                                         .externo = true,
                                         .estrellas = 4,
                                         .resenas = 12,
                                         .verificado = true}));
}

TEST(CatalogImport, AnotherKindOfSheetFailsInsteadOfEmptyingTheCatalogue) {
    for (const char* sheet : {"", "Nombre,Correo\nA,a@b.mx", "Tienda,WhatsApp\nA,5512345678"}) {
        EXPECT_EQ(import_catalog_csv(sheet).error().text,
                  "la hoja no trae las columnas de nombre y WhatsApp");
    }
    EXPECT_THAT(*import_catalog_csv("Nombre,WhatsApp\n"), testing::IsEmpty());
}

}  // namespace
}  // namespace quilora::test
