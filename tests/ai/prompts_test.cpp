/*
 * Drives the four AI jobs (reading a query, planning a purchase, sorting out results, reading a
 * photo) with scripted replies. Each helper of the fixture sets the fake's next reply, runs one
 * job against the local server and returns its result, while the fake records the prompts for the
 * tests that examine them. Most tests feed one untidy reply and compare the cleaned outcome.
 * Scoring offers and choosing candidates need no server and are called directly.
 */
#include <gmock/gmock.h>

#include "ai/photo_reading.h"
#include "ai/query_interpretation.h"
#include "ai/results_review.h"
#include "ai/shopping_plan.h"
#include "base/base64.h"
#include "base/image.h"
#include "support/fake_ai.h"
#include "support/fake_services.h"

namespace quilora::test {
namespace {

using testing::DoubleEq;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

template <class T>
std::string error_of(const Result<T>& result) {
    // A success gives "", which starts with none of the expected messages, so a job that wrongly
    // succeeds fails its test.
    return result ? "" : result.error().text;
}

// All bytes start at 255, then the first channel of every third pixel becomes 0. Counting runs on
// across rows: at a width of 8 the marks are in columns 0, 3 and 6 of the first row and 1, 4 and 7
// of the second.
Image striped_image(int width, int height) {
    Image image{width, height, std::vector<std::uint8_t>(width * height * Image::CHANNELS, 255)};
    for (std::size_t at = 0; at < image.pixels.size(); at += 3 * Image::CHANNELS) {
        image.pixels[at] = 0;
    }
    return image;
}

// FNV-1a.
std::uint64_t checksum(std::string_view text) {
    std::uint64_t sum = 0xcbf29ce484222325;
    // `unsigned char` matters for accented text: a signed byte from 0x80 up would be sign-extended
    // and change the upper bits. The product wraps at 64 bits, as the algorithm expects.
    for (const unsigned char byte : text) sum = (sum ^ byte) * 0x100000001b3;
    return sum;
}

class Prompts : public testing::Test {
protected:
    Result<Interpretacion> interpret(std::string reply) {
        ai.answer(std::move(reply));
        return run_query_interpretation_job(ai.config(), "Cemento Cruz Azul", services);
    }

    Result<Plan> plan(std::string reply, std::optional<double> budget = {}) {
        ai.answer(std::move(reply));
        return run_shopping_plan_job(ai.config("otra"), "PC gamer", budget, services);
    }

    // Returns the shares of a plan whose items differ only in the proposed share. The plan is
    // dereferenced unchecked, so the reply must be a usable one; the empty name doesn't prevent
    // that, as the search term is filled.
    std::vector<double> shares(std::initializer_list<double> proposed) {
        const Json::Array items = to_json_array(proposed, [](double share) {
            return Json::Object{{"nombre", ""}, {"busqueda", "x"}, {"porcentaje", share}};
        });
        const Plan scaled = *plan(to_json_text(Json::Object{{"items", items}}));
        std::vector<double> result;
        for (const PlanItem& item : scaled.items) result.push_back(item.porcentaje);
        return result;
    }

    std::vector<std::string> review(std::string reply) {
        ai.answer(std::move(reply));
        return run_results_review_job(ai.config(), "taladro", {"Taladro", "Maletín", "Broca"},
                                      services);
    }

    Result<std::string> read_photo(std::string reply, const Image& photo = striped_image(8, 8)) {
        ai.answer(std::move(reply));
        return run_photo_reading_job(ai.config("otra"), *encode_png(photo), services);
    }

    FakeAi ai;
    // Built from the server inside `ai`, so it has to be declared after it.
    const Services services = loopback_services(ai.server());
};

// The empty replies make the jobs fail or return nothing, which is ignored: only what was sent
// counts. System prompts are compared by checksum, so a deliberate change to one needs its new
// value here. Both plans share a system prompt and differ in the user text, where the budget of
// 25,000.4 appears as $25000.
TEST_F(Prompts, AreSentWordForWord) {
    std::ignore = interpret("");
    std::ignore = plan("", 25'000.4);
    std::ignore = plan("");
    review("");
    std::ignore = read_photo("");

    const std::pair<std::uint64_t, std::string> expected[] = {
        {0xf1437fcb40438911, "Búsqueda: Cemento Cruz Azul"},
        {0x5cf0149e3d7b1009, "Quiero: PC gamer\nMi presupuesto total es de $25000 MXN."},
        {0x5cf0149e3d7b1009,
         "Quiero: PC gamer\nNo tengo un presupuesto fijo: busca la opción con mejor precio."},
        {0xe9acc985ca8a889a,
         "La persona busca: taladro\nResultados:\n1. Taladro\n2. Maletín\n3. Broca\n"},
        {0x5892a24948624b1e, "Extrae todos los productos con su precio de esta imagen."},
    };
    std::vector<std::pair<std::uint64_t, std::string>> sent;
    for (const Prompt& prompt : ai.prompts())
        sent.emplace_back(checksum(prompt.system), prompt.user);
    EXPECT_THAT(sent, testing::ElementsAreArray(expected));
}

TEST_F(Prompts, AnUnusableReplyIsExplained) {
    // Nearly equal replies fall into different errors: a `null` product is an invalid reply, a
    // blank one an unidentified product. One fractional quantity or a repeated key spoils the
    // whole list, whereas an item with a blank search is dropped, and the error arises because no
    // item is left.
    const std::pair<std::string, std::string> cases[] = {
        {error_of(interpret("no sé")), "la IA no respondió en JSON"},
        {error_of(interpret(R"({"producto": null})")), "respuesta de la IA inválida: "},
        {error_of(interpret(R"({"producto": " "})")), "la IA no identificó el producto"},
        {error_of(plan("} {")), "la IA no devolvió una lista"},
        {error_of(plan(R"({"items": [{"nombre": "", "busqueda": "x", "cantidad": 2.5}]})")),
         "la lista de la IA no se pudo leer: "},
        {error_of(plan(R"({"titulo": "", "titulo": ""})")), "la lista de la IA no se pudo leer: "},
        {error_of(plan(R"({"items": [{"nombre": "x", "busqueda": " "}]})")),
         "la IA no propuso artículos; describe un poco más lo que quieres"},
        {error_of(read_photo("borrosa")), "la IA no respondió en JSON"},
        {error_of(read_photo("{}")), "no encontré productos con precio en la foto"},
    };
    for (const auto& [error, start] : cases) EXPECT_THAT(error, StartsWith(start));
}

TEST_F(Prompts, AFailedCallKeepsItsTextAndRejectsNoOffer) {
    ai.server().on("/*", Reply{.status = 401});
    EXPECT_THAT(error_of(interpret("")), StartsWith("Ollama no está abierto."));
    EXPECT_THAT(error_of(plan("")), StartsWith("no respondió: "));
    EXPECT_THAT(error_of(read_photo("")), StartsWith("no respondió: "));
    // This job has no error to hand on; a failed call gives an empty list, so no result is
    // rejected although the scripted reply names the first.
    EXPECT_THAT(review(R"({"no": [1]})"), IsEmpty());
}

TEST_F(Prompts, AReadingOfAQueryIsCleaned) {
    // Texts are trimmed, lowercased and stripped of accents, and blanks are dropped.
    // `alternativas` stops at four, losing "e". From `excluir`, "cemento" and "ceme" go because
    // the product holds them, and of the remaining seven the last, "6", is over the limit of six.
    // "hogar" isn't among the categories kept. The blank `busqueda` is put together from product,
    // brand and presentation.
    const Interpretacion expected = {.producto = "cemento",
                                     .marca = "cruz azul",
                                     .presentacion = "50 kg",
                                     .busqueda = "cemento cruz azul 50 kg",
                                     .alternativas = {"a", "b", "c", "d"},
                                     .excluir = {"jersey", "jarabe", "2", "3", "4", "5"},
                                     .categorias = {"ferreteria", "general"}};
    EXPECT_EQ(*interpret(R"(Claro: {"producto": "Cemento ", "marca": "Cruz Azul", "busqueda": " ",
        "presentacion": "50 KG", "alternativas": ["Á", " ", "b", "c", "d", "e"],
        "excluir": ["cemento", "Jersey", " ", "ceme", "jarabe", "2", "3", "4", "5", "6"],
        "categorias": ["Ferretería", "hogar", "", "general"]} ¿Algo más?)"),
              expected);
    // A search term that the reply does give is trimmed but keeps its capitals and accents.
    EXPECT_EQ(interpret(R"({"producto": "x", "busqueda": " Lápiz HB "})")->busqueda, "Lápiz HB");
}

// Only a term that the product's word holds would hide the product; one that names another
// product with that word is the point of excluding.
TEST_F(Prompts, AnExcludedTermIsDroppedOnlyWhenTheProductsWordHoldsIt) {
    // "torn" is part of "tornillo" and goes; "tornillo para concreto" is longer than the product's
    // word and stays. The comparison ignores case and accents, so "Contról" counts as "control".
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {R"({"producto": "Tornillo", "excluir": ["tornillo para concreto", "torn", "Playera",
            "TORNILLO"]})",
         {"tornillo para concreto", "playera"}},
        {R"({"producto": "control", "excluir": ["Control de Xbox", "Contról", "funda"]})",
         {"control de xbox", "funda"}},
        {R"({"producto": "café", "excluir": ["", "Café soluble", "taza", "  ", "CAFÉ"]})",
         {"cafe soluble", "taza"}},
    };
    for (const auto& [reply, kept] : cases) {
        EXPECT_THAT(interpret(reply)->excluir, testing::ElementsAreArray(kept)) << reply;
    }
}

TEST(ReadingScore, RanksTheProductThenOtherBrandsThenAccessoriesThenTheRest) {
    const Interpretacion reading = {.producto = "taladro",
                                    .marca = "bosch",
                                    .alternativas = {"rotomartillo"},
                                    .excluir = {"juguete"}};
    // Another brand multiplies the score by 0.85, and an accessory scores 0.6, so an accessory of
    // another brand gets 0.6 × 0.85 = 0.51. "Herramienta Bosch" matches the words of the search
    // but not the product and gets 0.5. An excluded word pulls even a full match down to 0.05.
    const std::pair<std::string, float> cases[] = {
        {"Taladro Bosch 650 W", 1.0F},
        {"Rotomartillo Bosch", 1.0F},
        {"Taladro Truper", 0.85F},
        {"Maletín para taladro Bosch", 0.6F},
        {"Maletín para taladro Truper", 0.51F},
        {"Herramienta Bosch", 0.5F},
        {"Taladro Bosch de juguete", 0.05F},
        {"Cemento gris", 0.0F},
    };
    for (const auto& [name, score] : cases) {
        EXPECT_FLOAT_EQ(score_offer_for_interpretation(reading, "herramienta bosch", name), score)
            << name;
    }
}

TEST_F(Prompts, APlanIsCleaned) {
    // The quantity 0 and the category "Cómputo" give way to the defaults. Item B has no search
    // term and is dropped together with its 90 percent, so A and C, which propose no share, get 50
    // each.
    const Plan expected = {
        .titulo = "Baño",
        .items = {{.nombre = "A", .busqueda = "a", .categoria = "ferreteria", .porcentaje = 50},
                  {.nombre = "C", .busqueda = "c", .cantidad = 3, .porcentaje = 50}}};
    EXPECT_EQ(*plan(R"(```json {"titulo": "Baño", "items": [
        {"nombre": "A", "busqueda": "a", "cantidad": 0, "categoria": " FERRETERIA "},
        {"nombre": "B", "busqueda": " ", "porcentaje": 90},
        {"nombre": "C", "busqueda": "c", "cantidad": 3, "categoria": "Cómputo"}]} ```)"),
              expected);
    // Shares are scaled to a sum of 100: 30 and 10 add up to 40, so they become 75 and 25. A
    // negative share counts as 0, and if no share is left the items divide the budget equally.
    EXPECT_THAT(shares({30, 10}), ElementsAre(DoubleEq(75), DoubleEq(25)));
    EXPECT_THAT(shares({-10, 50}), ElementsAre(0, 100));
    // A share past what a budget can be multiplied by counts as none.
    EXPECT_THAT(shares({1e308, 50}), ElementsAre(0, 100));
    EXPECT_THAT(shares({1e308, 1e308}), ElementsAre(50, 50));
}

TEST_F(Prompts, AReviewTakesOnlyWholeNumbersOfCandidates) {
    // Numbers count from 1, so 3 is "Broca" and 2 is "Maletín", twice because repeats are kept. 4,
    // 0 and -1 lie outside the three candidates, and 1.0 and "1" aren't whole numbers in the JSON.
    // The names come back in lower case without accents.
    EXPECT_THAT(review(R"({"no": [3, 2, 2, 4, 0, -1, 1.0, "1"]})"),
                ElementsAre("broca", "maletin", "maletin"));
    EXPECT_THAT(review(R"({"no": 1})"), IsEmpty());
}

TEST(ReviewCandidates, AreTheFortyCheapestDistinctRelevantNames) {
    const auto relevance = [](const Offer& offer) { return offer.name == "Otro" ? 0.59F : 0.6F; };
    // "lapiz" and "Lápiz" are one name, and "Otro" at 0.59 is just below the relevance that the
    // others have, so a single candidate remains, for which the result is empty.
    std::vector<Offer> offers = {{"lapiz", 3}, {"Otro", 1}, {"Lápiz", 2}};
    EXPECT_THAT(choose_review_candidates(offers, relevance), IsEmpty());

    // Adds prices 60 down to 6, dearest first, so the input isn't in order of price. The forty
    // cheapest are then "Lápiz" at 2, in the spelling of its cheaper offer, and the 39 prices from
    // 6 to 44.
    for (int price = 60; price > 5; --price) offers.push_back({std::to_string(price), 1.0 * price});
    const std::vector<std::string> names = choose_review_candidates(offers, relevance);
    ASSERT_EQ(names.size(), 40U);
    EXPECT_EQ(names.front(), "Lápiz");
    EXPECT_EQ(names.back(), "44");
}

TEST_F(Prompts, APhotoBecomesTheLinesOfAPriceList) {
    // A count of pieces is written when it is a whole number above 1: 100 appears, 1 and 2.5
    // don't. The line break inside "Cal\n25 kg" becomes a space, which keeps one product to a
    // line. Items without a name or a usable price are left out, among them 1e308, which is finite
    // but far too large.
    EXPECT_EQ(*read_photo(R"({"productos": [
        {"nombre": " Cemento gris 50 kg ", "precio": " $1,245.5", "piezas": 1},
        {"nombre": "Pija", "precio": 89, "piezas": 100},
        {"nombre": "Cal\n25 kg", "precio": 70.126, "piezas": 2.5},
        {"precio": 5}, {"nombre": "Arena", "precio": "consultar"},
        {"nombre": "Grava", "precio": "inf"}, {"nombre": "Yeso", "precio": "NaN"},
        {"nombre": "Block", "precio": "1e999"}, {"nombre": "Grúa", "precio": 1e308},
        {"nombre": "Torre", "precio": "-1e300"}]})"),
              "Cemento gris 50 kg $1245.50\nPija 100 piezas $89.00\nCal 25 kg $70.13\n");
}

TEST_F(Prompts, APhotoIsSentAsAJpegOfAtMost1600Pixels) {
    // 3200 by 20 is halved to 1600 by 10, while 1600 by 9 is exactly at the limit and keeps its
    // size.
    for (const auto& [width, height, sent_height] : {std::array{3200, 20, 10}, {1600, 9, 9}}) {
        const Image photo = striped_image(width, height);
        std::ignore = read_photo("{}", photo);
        const Image sent = shrink_to_fit(photo, 1600, ShrinkFilter::Triangle);
        ASSERT_EQ(sent.height, sent_height);
        // Compares the encoded bytes, so the job has to use this same filter and JPEG quality.
        // `EXPECT_TRUE` keeps a failure from printing both long texts.
        EXPECT_TRUE(ai.prompts().back().image == encode_base64(*encode_jpeg(sent, 75)));
    }
}

TEST_F(Prompts, APhotoOverTheMemoryLimitIsRefusedFromItsHeader) {
    std::string png = *encode_png(striped_image(1, 1));
    // In a PNG, 8 bytes of signature and 8 of chunk length and type come before the width and
    // height, each 4 bytes with the highest first.
    constexpr std::size_t SIDES_AT = 16;
    // Makes the 1 by 1 picture claim 0x3000 = 12,288 pixels a side, about 151 million in all. The
    // explicit length of 8 is needed because the text contains zero bytes.
    png.replace(SIDES_AT, 8, std::string("\0\0\x30\0\0\0\x30\0", 8));
    EXPECT_EQ(error_of(run_photo_reading_job(ai.config(), png, services)),
              "no pude abrir la imagen: la imagen es demasiado grande");
    // The refusal has to come before anything is sent to the service.
    EXPECT_THAT(ai.server().requests(), IsEmpty());
}

}  // namespace
}  // namespace quilora::test
