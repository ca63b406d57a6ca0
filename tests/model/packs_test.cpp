/*
 * Reads from a product name how many pieces a buyer gets, then labels and sorts offers by that
 * count. The first table holds names with a count to find, the second names whose numbers mean
 * something else and must yield 1. The label and wholesale checks take the count from the offer
 * itself, so they do not depend on the name reader.
 */
#include "model/packs.h"

#include <gtest/gtest.h>

namespace quilora::test {
namespace {

TEST(PiecesPerPack, ReadsCounts) {
    // With several numbers the outer count wins: "2 rollos de 120 hojas" is 2 and "4 paquetes de
    // 250 piezas" is 4, yet 500 sheets with no pack around them are 500. In "20/50gr (Caja:8pzs)"
    // the number before the slash is taken, not the 8 of the box. Sizes next to a count stay out
    // of it, so "etapa 4 40 piezas" is 40.
    const std::pair<std::string_view, std::uint32_t> cases[] = {
        {"CAJA DE 100 TORNILLOS PARA MADERA DE 1 1/2 PULGADAS PLATA", 100},
        {"BLÍSTER DE 25 TORNILLOS PARA MADERA DE 1 1/2 PULGADA PLATA", 25},
        {"Tornillo Para Madera 8 X 1 1/2 Caja Con 1,000 Piezas", 1000},
        {"Tornillos Para Madera 1 1/2 Pulgadas 200 Pzas Phillips", 200},
        {"Kit 100 Tornillos Para Madera 1 1/2 Negro Tablaroca", 100},
        {"Pija para madera 8 x 1 1/2 c/1000 mayoreo", 1000},
        {"Pija madera 8 x 1 1/2 bolsa con 250", 250},
        {"Clavo 2 1/2 caja 100", 100},
        {"50 Taquetes de plástico 1/4", 50},
        {"Cerveza clara 6 Pack de 355 ml", 6},
        {"Cerveza clara six pack", 6},
        {"Agua mineral 12 Botellas de 600 ml", 12},
        {"Leche entera 12x1L", 12},
        {"Gomitas 20/50gr (Caja:8pzs)", 20},
        {"Huevo rojo media docena", 6},
        {"Tortillas 1/2 docena", 6},
        {"Pañal etapa 4 40 piezas", 40},
        {"Servitoallas 2 rollos de 120 hojas", 2},
        {"Papel bond carta 500 hojas", 500},
        {"Servilletas 4 paquetes de 250 piezas", 4},
        {"Huevo blanco docena", 12},
        {"BOLSA DE 500 TORNILLOS PARA MADERA 1 1/2 PULGADA ZINCADO", 500},
        {"TORNILLO PARA MADERA 1 1/2 PULGADA CABEZA PLANA 50 PIEZAS", 50},
        {"Tornillo Para Madera 8 X 1 1/2 Caja Con 1000 Piezas", 1000},
        {"Tornillo madera 1 1/2 cabeza plana caja de 100", 100},
        {"TORNILLO PARA MADERA 1 1/2 CAJA DE 500 PIEZAS", 500},
    };
    for (const auto& [name, pieces] : cases) EXPECT_EQ(pieces_per_pack(name), pieces) << name;
}

TEST(PiecesPerPack, IsOneForMeasuresModelsAndDoubts) {
    // Doubt has to end in 1, since too high a count makes each piece look cheaper than it is. Some
    // numbers describe a single article, as in a puzzle of 1000 pieces or a two-piece toilet;
    // others are sizes, models or contents. 4294967298 is 2^32 + 2 and would wrap to 2 in 32 bits,
    // so it has to be refused before it is narrowed.
    for (std::string_view name : {
             "Tornillo madera 1 1/2 pieza suelta",
             "Tornillo 8 x 1 1/2",
             "Cemento gris bulto de 50",
             "Cemento gris 50 kg",
             "Memoria RAM 16 GB",
             "Galletas caja de 500 g",
             "Kit 3 en 1 de limpieza",
             "Memoria RAM 2x16 GB",
             "Caja 4x4 galvanizada",
             "Caja de 12 compartimentos",
             "Cuaderno profesional c/100 hojas",
             "Taladro c/2 baterías",
             "Organizador para 24 latas",
             "Zapatera 12 pares",
             "7 Leguas tequila 750 ml",
             "501 Jeans de mezclilla",
             "Rompecabezas 1000 piezas",
             "Sanitario de 2 piezas",
             "Cable UTP 4 pares",
             "Codo 90 pieza",
             "Block 15x20x40 pza",
             "Impresora con 4 botellas de tinta",
             "Cacahuates 1/70gr (Caja:40pzs)",
             "Clavo 4294967298 piezas",
         }) {
        EXPECT_EQ(pieces_per_pack(name), 1u) << name;
    }
}

TEST(Packs, AreKitsBoxesOrLoosePieces) {
    // Kit words are matched whole and in any case: SURTIDOS makes a kit, but KitKat and seto do
    // not. A kit word outranks the count, so "Kit 100 Tornillos" is no box. A kit without a known
    // count shows no number, and a count of 0 is treated as a loose piece.
    const std::pair<Offer, std::string_view> cases[] = {
        {{.name = "Juego de brocas", .pieces = 13}, "Kit de 13"},
        {{.name = "Tornillos SURTIDOS"}, "Kit"},
        {{.name = "Set de 24 marcadores", .pieces = 24}, "Kit de 24"},
        {{.name = "Kit 100 Tornillos", .pieces = 100}, "Kit de 100"},
        {{.name = "Caja de 100 tornillos", .pieces = 100}, "Caja de 100"},
        {{.name = "Chocolate KitKat", .pieces = 4}, "Caja de 4"},
        {{.name = "Maceta para seto", .pieces = 0}, "Suelto"},
    };
    for (const auto& [offer, label] : cases) EXPECT_EQ(pack_label(classify_pack(offer)), label);
}

TEST(Packs, AreWholesaleByCountOrByName) {
    // The limit itself counts as wholesale: 100 passes and 99 does not. The word in the name is
    // enough without any count.
    EXPECT_TRUE(is_wholesale({.name = "Pija", .pieces = 100}, 100));
    EXPECT_FALSE(is_wholesale({.name = "Pija", .pieces = 99}, 100));
    EXPECT_TRUE(is_wholesale({.name = "Pija MAYOREO"}, 100));
}

}  // namespace
}  // namespace quilora::test
