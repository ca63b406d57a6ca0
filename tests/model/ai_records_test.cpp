/*
 * Tests how the records that come from AI answers are read and how interpretations are cached on
 * disk. Both records accept an object with named members or an array read by position, and the
 * exact error texts are checked as well.
 */
#include <gmock/gmock.h>

#include "model/interpretacion.h"
#include "model/plan.h"
#include "support/sandbox.h"

namespace quilora::test {
namespace {

using testing::StartsWith;

TEST(Interpretacion, IsCachedInACompactFile) {
    const Sandbox sandbox;
    // A file that does not exist yet is an empty cache, not an error.
    EXPECT_TRUE(load_interpretations(interpretations_path()).empty());
    const Interpretations cache = {{"cal", {"p", "m", "50 kg", "b", {"a"}, {"e"}, {"super"}}}};
    ASSERT_TRUE(save_interpretations(cache, interpretations_path()));

    EXPECT_EQ(sandbox.read(sandbox.data("interpretaciones.json")),
              R"({"cal":{"producto":"p","marca":"m","presentacion":"50 kg","busqueda":"b",)"
              R"("alternativas":["a"],"excluir":["e"],"categorias":["super"]}})");
    EXPECT_EQ(load_interpretations(interpretations_path()), cache);
}

TEST(Interpretacion, IsReadFromAnAnswerWithErrorsThatNameNoPlace) {
    // "Marca" is not "marca": the unknown member is ignored, so its number raises no error.
    EXPECT_EQ(*read_interpretacion(Json::Object{{"producto", "cal"}, {"Marca", 1}}),
              Interpretacion{.producto = "cal"});
    // Leaving a text out is allowed, but null in its place is not. The array has two elements more
    // than the seven fields, and the message counts all nine.
    const std::pair<const char*, const char*> rows[] = {
        {R"({"marca":null})", "invalid type: null, expected a string"},
        {R"(["","","","",[],[],[],[1],2])", "invalid length 9, expected fewer elements in array"},
        {"2.5", "invalid type: floating point `2.5`, expected struct Interpretacion"},
    };
    for (const auto& [text, error] : rows)
        EXPECT_EQ(read_interpretacion(*parse_json_value(text)).error().text, error);
}

TEST(Plan, FillsWhatTheAnswerLeavesOut) {
    // The object gets defaults for what it lacks, such as a quantity of 1, and its unknown precio
    // is ignored. In the array the explicit 0 is kept.
    const Result<Plan> plan = parse_plan(R"({"items":[{"nombre":"Cal","busqueda":"cal","precio":9},
        ["Llana","llana",0,"pza","ferreteria","OPCIONAL",35,["plana"],"de acero"]]})");
    ASSERT_TRUE(plan);
    EXPECT_EQ(*plan, (Plan{.items = {{"Cal", "cal", 1, "", "general", "esencial", 0},
                                     {"Llana",
                                      "llana",
                                      0,
                                      "pza",
                                      "ferreteria",
                                      "OPCIONAL",
                                      35,
                                      {"plana"},
                                      "de acero"}}}));
    EXPECT_FALSE(is_optional_item(plan->items.at(0)));
    // The word is stored as written, so case is set aside only in this comparison.
    EXPECT_TRUE(is_optional_item(plan->items.at(1)));
    // An article given as an array must have all nine elements; only an object may leave some out.
    EXPECT_THAT(parse_plan(R"(["t",[["Cal"]]])").error().text,
                StartsWith("invalid length 1, expected struct PlanItem with 9 elements"));
}

}  // namespace
}  // namespace quilora::test
