/*
 * Feeds small shopping plans to the budget fitting and compares the offer chosen for each article,
 * the articles given up and the total. The fitting starts from each article's share of the budget,
 * steps down to cheaper offers, then gives up optional articles, and finally spends what is left.
 * The last test covers the stage before it, which picks and orders the offers that may be chosen.
 */
#include "model/plan_fit.h"

#include <gmock/gmock.h>

namespace quilora::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pointee;

constexpr std::nullopt_t NONE = std::nullopt;

struct Article {
    double share = 0;
    std::vector<double> prices;
    std::string prioridad = "esencial";
};

PlanFit fit(const std::vector<Article>& articles, std::optional<double> budget) {
    std::vector<PlanItem> items;
    std::vector<std::vector<Offer>> offers(articles.size());
    // Candidates are pointers into offers, so each inner list is filled completely before its
    // addresses are taken; a later push_back could move the elements.
    std::vector<Candidates> candidates(articles.size());
    for (std::size_t i = 0; i < articles.size(); ++i) {
        items.push_back({.prioridad = articles[i].prioridad, .porcentaje = articles[i].share});
        for (const double price : articles[i].prices) offers[i].push_back({.price = price});
        for (const Offer& offer : offers[i]) candidates[i].push_back(&offer);
    }
    return fit_plan_to_budget(items, candidates, budget);
}

TEST(PlanFit, SpendsTheBudgetWithoutPassingIt) {
    // In the largest saving case the start is 40 + 40 + 35 = 115. The first article can save 30
    // and the second 10, so the first steps down and the total is 85. In the case with four
    // articles the start is 160: giving up the 40 leaves 120, then the later of the two 30s leaves
    // 90, hence removed is {2, 1} in that order.
    const struct {
        const char* rule;
        std::vector<Article> articles;
        std::optional<double> budget;
        // The fields are the chosen index per article, the indexes of the articles given up, and
        // the total. For the stretched share, 40 times 1.25 is 50, so the offer at 50 is taken and
        // 51 is not; the optional article stays at 5, which makes 55.
        PlanFit expected;
    } cases[] = {
        {"no budget takes the cheapest, by the caller's index",
         {{50, {30, 10, 20}}, {50, {}}},
         NONE,
         {{1, NONE}, {}, 10}},
        {"the dearest offer within the share",
         {{40, {3000, 3900, 4200}}, {60, {6000}}},
         10000,
         {{1, 0}, {}, 9900}},
        {"the largest saving steps down",
         {{40, {10, 40}}, {40, {30, 40}}, {20, {35}}},
         100,
         {{0, 1, 0}, {}, 85}},
        {"of equal savings the later steps down",
         {{40, {20, 40}}, {40, {20, 40}}, {20, {35}}},
         100,
         {{1, 0, 0}, {}, 95}},
        {"under half a cent over is within",
         {{50, {10, 50}}, {50, {50.004}}},
         100,
         {{1, 0}, {}, 100.004}},
        {"cheaper offers come before giving up an article",
         {{80, {40, 80}}, {20, {50}, "opcional"}},
         100,
         {{0, 0}, {}, 90}},
        {"the dearest optional goes first, the later of equals",
         {{25, {30}, "Opcional"}, {25, {30}, "opc."}, {25, {40}, "opcional"}, {25, {60}, ""}},
         100,
         {{0, NONE, NONE, 0}, {2, 1}, 90}},
        {"essentials stay even over the budget",
         {{50, {150, 160}, "importante"}, {50, {1}, "opcional"}},
         100,
         {{0, NONE}, {1}, 150}},
        {"the leftover goes to the largest share first",
         {{40, {35, 45}}, {60, {50, 61}}},
         100,
         {{0, 1}, {}, 96}},
        {"the leftover stretches a share by a quarter, and never an optional one",
         {{40, {10, 45, 50, 51}}, {20, {5, 21}, "opcional"}, {40, {}}},
         100,
         {{2, 0, NONE}, {}, 55}},
        {"an article whose cheapest offer would take the total past any number has none",
         {{50, {1e308}}, {50, {1e308}}},
         NONE,
         {{0, NONE}, {}, 1e308}},
    };
    for (const auto& [rule, articles, budget, expected] : cases) {
        SCOPED_TRACE(rule);
        const PlanFit got = fit(articles, budget);
        EXPECT_EQ(got.choices, expected.choices);
        EXPECT_EQ(got.removed, expected.removed);
        // Totals are sums of doubles, so the last bits may differ.
        EXPECT_DOUBLE_EQ(got.total, expected.total);
    }
}

TEST(PlanFit, CandidatesAreTheMatchingOffersInStockByCostForTheQuantity) {
    // The blank alternative must not act as a search that matches everything, or Martillo would
    // get in.
    const PlanItem item{.busqueda = "tornillo", .cantidad = 100, .alternativas = {"pija", " "}};
    const std::vector<Offer> offers = {
        {.name = "Tornillo suelto", .price = 1, .url = "a"},
        {.name = "Tornillo suelto", .price = 1, .url = "a"},
        {.name = "Tornillo agotado", .price = 0.1, .url = "b", .in_stock = false},
        {.name = "Martillo", .price = 0.1, .url = "c"},
        {.name = "Pija en caja", .price = 60, .pieces = 100, .url = "d"},
        // Its 100 pieces cost past any number.
        {.name = "Tornillo de oro", .price = 1e307, .url = "e"},
    };
    // There is one article more than there are lists of results; the third must get an empty list
    // and not read past the end.
    const std::vector<PlanItem> items(3, item);
    const std::vector<std::vector<Offer>> found(2, offers);

    // For 100 pieces the box costs 60 and the loose screws 100 x 1 = 100, so the box comes first.
    // The repeated offer appears once. Values are compared through the pointers because found
    // holds copies of the offers at other addresses.
    const auto matching = ElementsAre(Pointee(offers[4]), Pointee(offers[0]));
    EXPECT_THAT(collect_plan_candidates(items, found), ElementsAre(matching, matching, IsEmpty()));
}

}  // namespace
}  // namespace quilora::test
