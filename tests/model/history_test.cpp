#include "model/history.h"

#include <gmock/gmock.h>

#include <cmath>

#include "support/sandbox.h"

namespace quilora::test {
namespace {

using testing::ElementsAre;
using testing::Key;
using testing::StartsWith;
using testing::UnorderedElementsAre;

const std::string CAL = "https://tienda.example/cal";
const std::string YESO = "https://tienda.example/yeso";

void record_one(History& history, std::string_view day, const Offer& offer) {
    record_prices(history, day, {&offer, 1});
}

TEST(History, RecordsOnlyPricedOffersWithAWebAddress) {
    const Sandbox sandbox;
    const Offer offers[] = {
        {.price = 1, .url = "http"}, {.price = 1, .url = "htt"}, {.price = 1, .url = "HTTP://a"},
        {.price = 0, .url = CAL},    {.price = NAN, .url = CAL}, {.price = INFINITY, .url = CAL},
    };
    History history;
    record_prices_today(history, offers);
    ASSERT_THAT(history.items, ElementsAre(Key("http")));
    EXPECT_THAT(history.items["http"].points, ElementsAre(Point{"2025-03-10", 1}));
}

TEST(History, KeepsTheLastPriceOfEachDayAndTheLastPhoto) {
    History history;
    record_one(history, "2025-01-01", {.name = "a", .price = 1, .url = CAL, .image = "vieja"});
    record_one(history, "2025-01-02", {.name = "b", .price = 2, .url = CAL, .image = "nueva"});
    record_one(history, "2025-01-02", {.name = "c", .price = 3, .url = CAL, .store = "T"});
    EXPECT_EQ(history.items[CAL],
              (Entry{"c", "T", "nueva", {{"2025-01-01", 1}, {"2025-01-02", 3}}}));
}

TEST(History, ForgetsPricesAfterThirtyDays) {
    History history;
    record_one(history, "2025-01-01", {.price = 1, .url = CAL});
    record_one(history, "2025-01-01", {.price = 1, .url = YESO});
    record_one(history, "2025-01-31", {.price = 2, .url = CAL});
    EXPECT_EQ(history.items.size(), 2u);

    record_prices(history, "2025-02-01", {});
    prune_history(history, "2024-12-01");
    ASSERT_THAT(history.items, ElementsAre(Key(CAL)));
    EXPECT_THAT(history.items[CAL].points, ElementsAre(Point{"2025-01-31", 2}));
}

TEST(History, DropsAPointWithoutADateAtTheNextRealDay) {
    History history;
    record_one(history, "2025-01-01", {.price = 1, .url = CAL});
    record_one(history, "", {.price = 1, .url = YESO});
    prune_history(history, "nunca");
    EXPECT_EQ(history.items.size(), 2u);

    record_prices(history, "2025-01-01", {});
    EXPECT_THAT(history.items, ElementsAre(Key(CAL)));
}

TEST(History, IsLoadedWholeAndPrunedByTheFirstRecording) {
    const Sandbox sandbox;
    const Entry recent{.points = {{"2025-01-02", 1}}};
    const Entry stale_ones[] = {{.points = {{"2025-01-01", 1}}}, {.points = {{"ayer", 1}}}, {}};
    for (const Entry& stale : stale_ones) {
        sandbox.write(history_path(), *serialize_history({{{CAL, recent}, {YESO, stale}}}));
        History history = load_history(history_path());
        EXPECT_EQ(history.items.at(YESO), stale);
        record_prices(history, "2025-02-01", {});
        EXPECT_THAT(history.items, ElementsAre(Key(CAL)));
    }
}

TEST(History, FindsTheLastPriceOfAnEarlierDay) {
    History history;
    history.items[CAL].points = {
        {"2025-01-01", 80}, {"2025-01-02", 0}, {"2025-01-03", 100}, {"2025-01-04", 7}};
    const std::optional<PreviousPrice> previous =
        find_previous_price(history, CAL, 90, "2025-01-04");
    ASSERT_TRUE(previous);
    EXPECT_EQ(previous->day, "2025-01-03");
    EXPECT_EQ(previous->price, 100);
    EXPECT_DOUBLE_EQ(previous->change, -0.1);

    EXPECT_FALSE(find_previous_price(history, CAL, 90, "2025-01-03"));
    EXPECT_FALSE(find_previous_price(history, CAL, 90, "2025-01-01"));
    EXPECT_FALSE(find_previous_price(history, YESO, 90, "2025-01-04"));
}

TEST(History, ReadsTheArrayFormOnlyAtFullLength) {
    EXPECT_EQ(parse_history(R"([{"u":["t","s","i",[["d",2]]]}])")->items["u"],
              (Entry{"t", "s", "i", {{"d", 2}}}));
    EXPECT_TRUE(parse_history(R"({"items":{"u":{"title":"","source":"","points":[]}}})"));
    const std::pair<const char*, const char*> rows[] = {
        {"[]", "invalid length 0, expected struct History with 1 element at"},
        {R"([{"u":["t","s","i"]}])", "invalid length 3, expected struct Entry with 4 elements"},
        {R"([{"u":["t","s","i",[["d"]]]}])", "invalid length 1, expected struct Point with 2"},
    };
    for (const auto& [text, error] : rows)
        EXPECT_THAT(parse_history(text).error().text, StartsWith(error));
}

TEST(History, ReplacesABrokenFileAfterKeepingIt) {
    const Sandbox sandbox;
    sandbox.write(history_path(), "{}");
    History history = load_history(history_path());
    record_one(history, "2025-01-01", {.name = "Cal", .price = 90, .url = "http", .store = "T"});
    ASSERT_TRUE(save_history(history, history_path()));

    EXPECT_EQ(sandbox.read(sandbox.data("historial.json")),
              R"({"items":{"http":{"title":"Cal","source":"T","image":"",)"
              R"("points":[{"day":"2025-01-01","price":90.0}]}}})");
    EXPECT_EQ(sandbox.read(sandbox.data("historial.json.ilegible")), "{}");
}

TEST(History, KeepsWhatAnotherProcessSavedMeanwhile) {
    const Sandbox sandbox;
    const Path path = history_path();
    History window;
    record_one(window, "2025-01-01", {.price = 1, .url = CAL});
    ASSERT_TRUE(save_history(window, path));

    History other = load_history(path);
    record_one(other, "2025-01-20", {.price = 20, .url = CAL, .image = "foto"});
    record_one(other, "2025-01-25", {.name = "suya", .price = 99, .url = CAL});
    record_one(other, "2025-01-25", {.price = 5, .url = YESO});
    ASSERT_TRUE(save_history(other, path));

    record_one(window, "2025-01-25", {.price = 25, .url = CAL});
    record_one(window, "2025-02-05", {.name = "nuestra", .price = 36, .url = CAL});
    // The second save finds the file as it left it, and must still hold the other's points.
    ASSERT_TRUE(save_history(window, path));
    ASSERT_TRUE(save_history(window, path));

    History saved = load_history(path);
    EXPECT_THAT(saved.items, UnorderedElementsAre(Key(CAL), Key(YESO)));
    EXPECT_EQ(
        saved.items[CAL],
        (Entry{
            "nuestra", "", "foto", {{"2025-01-20", 20}, {"2025-01-25", 25}, {"2025-02-05", 36}}}));

    ASSERT_TRUE(save_history(other, path));
    EXPECT_EQ(load_history(path).items[CAL].title, "nuestra");
}

}  // namespace
}  // namespace quilora::test
