/*
 * Scores pairs of a shopper's query and a shop's product name and checks the band each score falls
 * in. Good matches score at least 0.6 and wrong products less than 0.5, which leaves a gap for a
 * threshold between them. Accessory detection and query clean-up are checked on their own. A final
 * random run feeds broken and oversized text to the scoring and to the pack count, which read the
 * same kind of names.
 */
#include "model/matching.h"

#include <gtest/gtest.h>

#include <random>

#include "model/packs.h"

namespace quilora::test {
namespace {

struct Case {
    std::string_view query;
    std::string_view name;
};

// The range includes from and excludes below, so a table that wants exactly 1 passes 1.001f as its
// upper end. The failure text shows the score, which tells how far a changed weight has moved a
// pair.
void expect_scores(float from, float below, std::initializer_list<Case> cases) {
    for (const auto& [query, name] : cases) {
        const float score = name_similarity(query, name);
        EXPECT_TRUE(score >= from && score < below) << query << " | " << name << " | " << score;
    }
}

TEST(NameSimilarity, IsOneHoweverTheWordsAndMeasuresAreWritten) {
    // Extra words in the name cost nothing as long as it covers the whole query. Measures are
    // compared by value across spellings and units: 1½ equals 1.5, 1,000 g equals 1 kg, medio kilo
    // equals 500 g, and half an inch, 12.7 mm, matches the 13 mm shops print. The sides of a block
    // may come in any order. A query of filler words alone, "de la", asks for nothing and so
    // matches any name with 1.
    expect_scores(
        1, 1.001f,
        {
            {"tornillo para madera 1 1/2", "CAJA DE 100 TORNILLOS PARA MADERA DE 1 1/2 PULGADAS"},
            {"tornillo para madera 1 1/2", "Tornillo p/madera #8x1-1/2\""},
            {"tornillo madera 1½", "Tornillo para madera 1.5 pulg"},
            {"tubo pvc 3/4", "TUBO PVC HIDR CED 40 3/4 X 3 MTS"},
            {"codo pvc 1/2", "Codo 90 1/2 de pulgada PVC"},
            {"codo pvc 1/2", "Codo de PVC 13 mm"},
            {"tubo pvc sanitario 4 pulgadas", "TUBO PVC SANITARIO 4 X 1 MTS"},
            {"ssd nvme 1tb", "SSD Kingston NV2 NVMe 1 TB"},
            {"ssd 1 TB", "Disco SSD 1tb"},
            {"cemento gris 50 kilos", "Cemento Gris CPC 30R 50kg"},
            {"cemento gris 50 kg", "Cemento gris 50 kilos"},
            {"cemento gris 50kg", "Cemento gris 50 kg"},
            {"pintura vinilica 19 L", "Pintura vinílica blanca 19 litros"},
            {"tornillo 1 1/2", "Tornillo 1-1/2\" cabeza plana"},
            {"tornillo 1-1/2", "Tornillo 1½ pulgadas"},
            {"impermeabilizante 19 litros", "Impermeabilizante 5 años cubeta 19L"},
            {"cafe molido 1 kg", "Café tostado y molido 1,000 g"},
            {"queso medio kilo", "Queso panela 500 g"},
            {"alambre recocido kg", "Alambre recocido cal. 16 por kilo"},
            {"arena m3", "Arena de río por metro cúbico"},
            {"block concreto 15x20x40", "Block de concreto 20 × 15 × 40 cm"},
            {"plumas negras caja 12", "Pluma punto medio negro, caja con 12 piezas"},
            {"lapiz", "Lápices de grafito"},
            {"tarjeta madre b650", "Tarjeta Madre ASUS B650M-A"},
            {"tarjeta de video rtx 4060", "Tarjeta de Video RTX4060 8GB"},
            {"router wifi 6", "Router Wi-Fi 6 AX1500"},
            {"no break 1000va", "Nobreak 1000 VA 500 W"},
            {"pastilla termomagnetica 20a", "Pastilla termomagnética 1 polo 20 Amperes"},
            {"de la", "Cualquier cosa"},
        });
}

TEST(NameSimilarity, AcceptsTheProductWhenTheNameSaysLess) {
    // These names leave something open without contradicting it, such as a cement with no weight
    // given, so they lose points but stay acceptable. Near values pass too: 165hz against 170Hz. A
    // different number of pieces in the pack, 100 against 25, is tolerated, unlike a different
    // weight or length. The upper end of 0.99 keeps them below a complete match, so the fuller
    // name ranks first.
    expect_scores(0.6f, 0.99f,
                  {
                      {"cemento gris 50 kg", "Cemento gris Cruz Azul"},
                      {"cemento gris 50 kg", "Cemento Cruz Azul 50 kg"},
                      {"aceite vegetal 20 litros", "Aceite comestible para freír 20 L"},
                      {"refresco coca cola", "Coca-Cola 600 ml"},
                      {"kit teclado mouse inalambrico", "Teclado y mouse inalámbricos"},
                      {"monitor 27 1440p 165hz", "Monitor 27 pulgadas 1440p 170Hz"},
                      {"tornillo para madera 1 1/2", "Pija para madera 8 x 1 1/2 c/1000 mayoreo"},
                      {"tubo pvc hidraulico 1/2", "TUBO PVC HIDR 1/2 X 3 MTS"},
                      {"varilla corrugada 3/8", "Varilla corrugada 12 m"},
                      {"block concreto 15x20x40", "Block de concreto hueco"},
                      {"procesador ryzen 5 7600", "AMD Ryzen 5 7600 AM5"},
                      {"folder carta paquete 100", "Folder carta paquete con 25 piezas"},
                      {"bulto de cemento gris", "Cemento gris 50 kg"},
                  });
}

TEST(NameSimilarity, HoldsAnotherProductBelowTheBuyingLine) {
    // Sharing most words is not enough when the word for the thing itself differs: "Broca para
    // madera 1 1/2" lacks only "tornillo". A conflicting colour or material also sinks the score,
    // and cpvc must not count as pvc. For a query naming two things, keyboard and mouse, a name
    // with just one of them is refused.
    expect_scores(0, 0.5f,
                  {
                      {"tornillo para madera 1 1/2", "Broca para madera 1 1/2"},
                      {"tornillo para madera 1 1/2", "Madera de pino 1 1/2"},
                      {"cemento gris 50 kg", "Mortero gris 50 kg"},
                      {"cemento cruz azul 50 kg", "Cruz Azul mortero 50 kg"},
                      {"refresco coca cola", "Vaso Coca-Cola"},
                      {"aceite vegetal 20 litros", "Aceite para motor 20 L"},
                      {"cemento gris 50 kg", "Cemento blanco 50 kg"},
                      {"plumas negras caja 12", "Plumas azules caja con 12"},
                      {"codo pvc 1/2", "Codo CPVC 1/2"},
                      {"llave de paso 1/2", "Llave española 1/2"},
                      {"tortilla de maiz", "Tortillas de harina"},
                      {"cafe molido 1 kg", "Crema para café 1 kg"},
                      {"ssd nvme 1tb", "Laptop HP 16GB 1TB SSD"},
                      {"ssd nvme 1tb", "SSD SATA 1TB"},
                      {"kit teclado mouse inalambrico", "Teclado inalámbrico"},
                      {"kit teclado mouse inalambrico", "Mouse inalámbrico"},
                  });
    // Here practically nothing may count. A word is not found inside a longer one (sal, salsa) or
    // in one with another ending (pala, palo), "sin" turns the word after it into its absence, and
    // an empty name matches nothing.
    expect_scores(0, 0.001f,
                  {{"sal", "Salsa verde"},
                   {"pala", "Palo de escoba"},
                   {"azucar", "Refresco sin azúcar"},
                   {"cemento", ""}});
}

TEST(NameSimilarity, HoldsAnotherSizeOrModelBelowTheBuyingLine) {
    // A number has to be read together with its fraction and unit, or these would look alike: 1/2
    // is part of the text "1 1/2", 500 g starts like 50 kg, and "1 año" has the 1 of 1tb. In
    // "Ryzen 3 4100 5 GHz" the 5 is a frequency, so it does not satisfy "ryzen 5". A query number
    // without a unit, such as 50 or 27, is still held against the name's 25 kg or 24 inches.
    expect_scores(0, 0.5f,
                  {
                      {"tornillo para madera 1 1/2", "Tornillo para madera 1/2"},
                      {"tornillo para madera 1/2", "Tornillo para madera 1 1/2"},
                      {"tornillo para madera 1 1/2", "Tornillo para madera cabeza plana 8 x 1"},
                      {"cemento gris 50 kg", "Cemento gris 2 kg"},
                      {"cemento gris 50 kg", "Cemento gris 500 g"},
                      {"cemento gris 50 kg", "Cemento gris 500 kg"},
                      {"tornillo 1 1/2", "Tornillo 1 1/4"},
                      {"tornillo 1/2", "Tornillo 1-1/2\""},
                      {"cemento gris 50", "Cemento gris bulto 25 kg"},
                      {"aceite vegetal 20 litros", "Aceite vegetal en aerosol 170 g"},
                      {"detergente multiusos galon", "Detergente multiusos 900 ml"},
                      {"codo pvc 1/2", "Codo PVC 19 mm"},
                      {"ssd nvme 1tb", "SSD NVMe 500GB 1 año de garantía"},
                      {"monitor 27", "Monitor Samsung 24\" 75Hz"},
                      {"castillo armado 15x15", "Castillo armado 15x20"},
                      {"cable thw calibre 12 100 m", "Cable THW cal. 14 100 m"},
                      {"cable thw calibre 12 100 m", "Cable THW calibre 12 por metro"},
                      {"centro de carga 4 polos", "Centro de carga de 2 polos"},
                      {"papel bond carta 5000 hojas", "Papel bond carta 500 hojas"},
                      {"memoria ram ddr5 16gb", "Memoria RAM DDR4 16GB"},
                      {"procesador ryzen 5", "Procesador Ryzen 3 4100 5 GHz"},
                      {"tarjeta de video rtx 4060", "Tarjeta de video GT 710"},
                      {"toner hp 105a", "Tóner HP 85A"},
                      {"samsung galaxy a54", "Samsung Galaxy A14"},
                      {"tarjeta madre b650", "Tarjeta madre A520M"},
                      {"monitor 27 pulgadas", "Monitor Dell 24 FHD"},
                  });
}

TEST(Accessories, LeadTheNameOrAreForTheProduct) {
    // The telling word may come after a brand or a count, as in "Spigen funda" and "Kit 3 micas",
    // so checking the first word alone would miss these.
    const Case accessories[] = {{"iphone 15", "Funda iPhone 15"},
                                {"iphone 15", "Kit 3 micas iPhone 15"},
                                {"iphone 15", "Spigen funda iPhone 15"},
                                {"taladro", "Juego de brocas para taladro"},
                                {"licuadora", "Repuesto vaso licuadora"},
                                {"monitor 27", "Soporte de escritorio monitor 27"}};
    for (const auto& [query, name] : accessories)
        EXPECT_TRUE(looks_like_accessory(query, name)) << name;
    // The same words do not make an accessory when the query asks for one itself, when they come
    // after "con", or when they only name the packaging, as Caja and Estuche do here.
    const Case products[] = {{"iphone 15", "iPhone 15 con funda"},
                             {"funda iphone", "Fundas para iPhone 15"},
                             {"soporte monitor", "Soporte para monitor"},
                             {"tornillo para madera", "Caja de tornillos para madera"},
                             {"plumas", "Estuche con 12 plumas"}};
    for (const auto& [query, name] : products)
        EXPECT_FALSE(looks_like_accessory(query, name)) << name;
}

TEST(StoreQuery, StaysAsTypedUnlessItNeedsMending) {
    // Accents and capitals survive when trimming the ends is enough. Once something inside needs
    // mending, as the tab or the ½ below, the whole query comes back in lower case and without
    // accents.
    EXPECT_EQ(normalize_query(" Piña en almíbar "), "Piña en almíbar");
    EXPECT_EQ(normalize_query("Tóner \t HP"), "toner hp");
    // The whole number and its fraction are separated by a space, giving "2 1/2"; joined, they
    // would read as 21/2.
    EXPECT_EQ(normalize_query("Clavo 2½ o ¾"), "clavo 2 1/2 o 3/4");
}

TEST(ProductNames, OfAnyShapeGiveAScoreAndACount) {
    // 400 digits are more than a double can hold, which ends near 1.8e308. The string is declared
    // before the pieces because they include a view into it.
    const std::string huge(400, '9');
    const std::string_view pieces[] = {
        "1", "0",  "12",   "/",  "2",    "x",  " ",     " ",    "-",    ".",     ",",    "\"", "½",
        "m", "kg", "caja", "de", "para", "pz", "media", "\xff", "tubo", "metro", "pack", huge};
    // The fixed seed, with a plain remainder instead of a distribution, gives the same texts on
    // every run, so a failure can be repeated.
    std::mt19937 random(7);
    const auto make_text = [&] {
        std::string text;
        // Between 0 and 8 pieces are joined, so empty texts occur as well.
        for (auto left = random() % 9; left > 0; --left)
            text += pieces[random() % std::size(pieces)];
        return text;
    };
    for (int round = 0; round < 20'000; ++round) {
        const std::string query = make_text();
        const std::string name = make_text();
        const float score = name_similarity(query, name);
        // A NaN fails both comparisons, so it is caught here along with scores out of range.
        ASSERT_TRUE(score >= 0 && score <= 1) << query << " | " << name;
        // A name has to match itself fully even when it is empty, made of filler words or not
        // valid UTF-8.
        ASSERT_EQ(name_similarity(name, name), 1) << name;
        ASSERT_GE(pieces_per_pack(name), 1u) << name;
    }
}

}  // namespace
}  // namespace quilora::test
