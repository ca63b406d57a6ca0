/*
 * Records dated prices per web address and checks what a history keeps, finds, saves and merges.
 * Recording may leave old points in memory and only mark their pruning as owed, so many checks
 * compare the serialized form, or settle the history first, instead of looking at the raw items.
 * The saving tests use two histories on one file to play two processes: each loads, records and
 * saves in turn, and the order of those saves decides what has to be merged.
 */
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

// What the history stands for, as it would be saved.
std::unordered_map<std::string, Entry> stored_items(const History& history) {
    // Serializing applies the pruning still owed without touching the const history, so this can
    // differ from history.items. The items are copied out before the parsed temporary dies.
    return parse_history(*serialize_history(history))->items;
}

std::optional<std::string> previous_day(const History& history, const std::string& url,
                                        std::string_view day) {
    // The current price 1 affects only the change, which is dropped here.
    const std::optional<PreviousPrice> previous = find_previous_price(history, url, 1, day);
    return previous ? std::optional(previous->day) : std::nullopt;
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
    // A second recording on the same day overwrites the point, 2 becoming 3, and also the name and
    // store. The empty image does not overwrite, so "nueva" stays.
    record_one(history, "2025-01-02", {.name = "c", .price = 3, .url = CAL, .store = "T"});
    EXPECT_EQ(history.items[CAL],
              (Entry{"c", "T", "nueva", {{"2025-01-01", 1}, {"2025-01-02", 3}}}));
}

TEST(History, ForgetsPricesAfterThirtyDays) {
    History history;
    record_one(history, "2025-01-01", {.price = 1, .url = CAL});
    record_one(history, "2025-01-01", {.price = 1, .url = YESO});
    // January 31 is exactly 30 days after January 1, so both first points still count. One day
    // later they are 31 days old, and the entry for YESO goes with its last point.
    record_one(history, "2025-01-31", {.price = 2, .url = CAL});
    EXPECT_EQ(history.items.size(), 2u);

    record_prices(history, "2025-02-01", {});
    // Pruning for an earlier day must not undo or replace the cut that the recording of February 1
    // called for.
    prune_history(history, "2024-12-01");
    ASSERT_THAT(history.items, ElementsAre(Key(CAL)));
    EXPECT_THAT(history.items[CAL].points, ElementsAre(Point{"2025-01-31", 2}));
}

TEST(History, DropsAPointWithoutADateAtTheNextRealDay) {
    History history;
    record_one(history, "2025-01-01", {.price = 1, .url = CAL});
    record_one(history, "", {.price = 1, .url = YESO});
    // Without a real day there is no age to measure, so neither the dated nor the undated point
    // may be dropped.
    prune_history(history, "nunca");
    EXPECT_EQ(history.items.size(), 2u);

    record_prices(history, "2025-01-01", {});
    EXPECT_THAT(stored_items(history), ElementsAre(Key(CAL)));
}

TEST(History, IsLoadedWholeAndPrunedByTheFirstRecording) {
    const Sandbox sandbox;
    const Entry recent{.points = {{"2025-01-02", 1}}};
    // Three ways to be stale on February 1: 31 days old, a day that is no date, and no points at
    // all. The recent point is 30 days old and stays.
    const Entry stale_ones[] = {{.points = {{"2025-01-01", 1}}}, {.points = {{"ayer", 1}}}, {}};
    for (const Entry& stale : stale_ones) {
        sandbox.write(history_path(), *serialize_history({{{CAL, recent}, {YESO, stale}}}));
        History history = load_history(history_path());
        // Loading alone must leave the stale entry as it was; the cut comes with the recording
        // below.
        EXPECT_EQ(history.items.at(YESO), stale);
        record_prices(history, "2025-02-01", {});
        EXPECT_THAT(stored_items(history), ElementsAre(Key(CAL)));
    }
}

// A recording leaves the pruning of the entries it does not touch owed; nothing that reads the
// history can tell it from one pruned at once, whichever day comes next.
TEST(History, APruningLeftOwedIsNeverSeen) {
    const std::string PERA = "https://tienda.example/pera";
    History owing;
    owing.items[CAL].points = {
        {"2025-01-20", 20}, {"2025-1-9", 9}, {"2024-12-25", 4}, {"2024-12-01", 1}};
    owing.items[YESO].points = {{"2025-01-02", 2}, {"ayer", 3}};
    // Out of order, so that the last point goes before the one of the day recorded.
    owing.items[PERA].points = {{"2025-02-05", 5}, {"2025-01-01", 1}};
    History pruned = owing;
    // The days go backwards once, from February 5 to January 20, and one is empty, so the owed cut
    // has to survive a recording with an earlier day or none. Steps without offers prune while
    // touching no entry.
    const std::pair<std::string_view, std::vector<Offer>> steps[] = {
        {"2025-02-03", {{.price = 30, .url = CAL}}},  {"2025-02-05", {{.price = 50, .url = PERA}}},
        {"2025-01-20", {{.price = 7, .url = YESO}}},  {"2025-02-10", {}},
        {"2025-02-12", {{.price = 12, .url = YESO}}}, {"", {{.price = 8, .url = CAL}}},
        {"2025-02-19", {{.price = 19, .url = CAL}}},  {"2025-03-13", {}},
    };
    for (const auto& [day, offers] : steps) {
        record_prices(owing, day, offers);
        record_prices(pruned, day, offers);
        // The twin is settled after each step and so holds exactly what should be visible; the
        // other history never is until the loop ends.
        settle_history(pruned);
        SCOPED_TRACE(day);
        ASSERT_EQ(stored_items(owing), pruned.items);
        const std::optional<Day> today = parse_day(day);
        for (const auto& [url, entry] : pruned.items) {
            for (const Point& point : entry.points) {
                const std::optional<Day> then = parse_day(point.day);
                // On the step with an empty day there is no today to measure from, so the age
                // check passes for whatever is left.
                EXPECT_TRUE(!today || (then && *today - *then <= DAYS_KEPT)) << point.day;
            }
        }
        for (const auto& [url, entry] : pruned.items) {
            // The raw entry may still hold old points; kept_points has to filter them out using
            // the state of its history.
            EXPECT_EQ(kept_points(owing, owing.items.at(url)), entry.points);
            for (const std::string_view then : {"2025-01-21", "2025-02-13", "2025-03-01"}) {
                EXPECT_EQ(previous_day(owing, url, then), previous_day(pruned, url, then));
            }
        }
    }
    // True means there was something to settle. On March 13 the oldest day kept is February 11, so
    // PERA's point of February 5 goes and YESO's of February 12 stays.
    EXPECT_TRUE(settle_history(owing));
    EXPECT_EQ(owing.items, pruned.items);
    EXPECT_THAT(owing.items, UnorderedElementsAre(Key(CAL), Key(YESO)));
    EXPECT_THAT(owing.items[CAL].points, ElementsAre(Point{"2025-02-19", 19}));
    EXPECT_THAT(owing.items[YESO].points, ElementsAre(Point{"2025-02-12", 12}));
}

TEST(History, FindsTheLastPriceOfAnEarlierDay) {
    History history;
    history.items[CAL].points = {
        {"2025-01-01", 80}, {"2025-01-02", 0}, {"2025-01-03", 100}, {"2025-01-04", 7}};
    // The point of the day asked about is skipped, so 100 is compared, not 7: (90 - 100) / 100 =
    // -0.1.
    const std::optional<PreviousPrice> previous =
        find_previous_price(history, CAL, 90, "2025-01-04");
    ASSERT_TRUE(previous);
    EXPECT_EQ(previous->day, "2025-01-03");
    EXPECT_EQ(previous->price, 100);
    EXPECT_DOUBLE_EQ(previous->change, -0.1);

    // The nearest earlier point has price 0, which gives no base for a change. The search does not
    // go further back to the 80 of January 1.
    EXPECT_FALSE(find_previous_price(history, CAL, 90, "2025-01-03"));
    EXPECT_FALSE(find_previous_price(history, CAL, 90, "2025-01-01"));
    EXPECT_FALSE(find_previous_price(history, YESO, 90, "2025-01-04"));
}

TEST(History, ReadsTheArrayFormOnlyAtFullLength) {
    // Arrays are read by position: title, source, image, points, and for a point day and price.
    // Each level checks its own length, while the object form may leave out the image.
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
    // Valid JSON, but without items it is no history, so it counts as broken.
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
    // This photo exists only in the other history. The window records no image, so the merge has
    // to take it from the file.
    record_one(other, "2025-01-20", {.price = 20, .url = CAL, .image = "foto"});
    record_one(other, "2025-01-25", {.name = "suya", .price = 99, .url = CAL});
    record_one(other, "2025-01-25", {.price = 5, .url = YESO});
    ASSERT_TRUE(save_history(other, path));

    record_one(window, "2025-01-25", {.price = 25, .url = CAL});
    // February 5 is 35 days after January 1, so the window's first point is dropped. For January
    // 25 both sides have a price, and the 25 of the one saving wins over 99.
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

    // The other history still has the title "suya", but its newest point is from January 25. The
    // file's title belongs to February 5 and must survive this older save.
    ASSERT_TRUE(save_history(other, path));
    EXPECT_EQ(load_history(path).items[CAL].title, "nuestra");
}

// The points that a recording left owed are still in the file that another process wrote, and
// must not come back with its own.
TEST(History, AMergeBringsBackNoPointThatPruningDropped) {
    const Sandbox sandbox;
    const Path path = history_path();
    const std::string PERA = "https://tienda.example/pera";
    History window;
    record_one(window, "2025-01-01", {.price = 1, .url = CAL});
    ASSERT_TRUE(save_history(window, path));

    History other = load_history(path);
    record_one(other, "2025-01-02", {.price = 2, .url = YESO});
    record_one(other, "2025-01-20", {.price = 20, .url = YESO});
    ASSERT_TRUE(save_history(other, path));

    record_one(window, "2025-02-05", {.price = 5, .url = PERA});
    // Without a cut still owed the rest would prove nothing: CAL was not touched by the last
    // recording, so its old point is still in memory.
    ASSERT_TRUE(window.prune_owed);
    ASSERT_TRUE(save_history(window, path));
    const std::unordered_map<std::string, Entry> expected = {
        {PERA, {.points = {{"2025-02-05", 5}}}}, {YESO, {.points = {{"2025-01-20", 20}}}}};
    // Saving also updates the history in memory with the merged result. On February 5 CAL's point
    // is 35 days old and YESO's first 34, so both go; YESO's second, at 16 days, stays.
    EXPECT_EQ(window.items, expected);
    EXPECT_EQ(load_history(path).items, expected);
}

}  // namespace
}  // namespace quilora::test
