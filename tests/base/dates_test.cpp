/*
 * Checks day parsing, the process clock and the labels for recent days, with fixed dates so that
 * the real day doesn't matter.
 */
#include "base/dates.h"

#include <gtest/gtest.h>

#include "support/sandbox.h"

namespace quilora::test {
namespace {

TEST(Dates, ReadsOnlyDaysOfTheCalendar) {
    EXPECT_EQ(parse_day("1970-01-02"), 1);
    // Days count from 1970-01-01 as 0, so subtracting 1 crosses into a leap February.
    EXPECT_EQ(format_day(parse_day("2024-03-01").value() - 1), "2024-02-29");
    for (const char* text : {"", "ayer", "2025-02-29", "2025-13-01", "2025-01", "2025-01-011",
                             "2025/01/01", "2025-01-01 "}) {
        EXPECT_EQ(parse_day(text), std::nullopt) << text;
    }
}

TEST(Dates, FollowsTheProcessClock) {
    Sandbox sandbox;
    EXPECT_EQ(now_label(), "10/03/2025 09:30");
    // March has 31 days: 10 + 22 = 32, the first of April.
    sandbox.advance_days(22);
    EXPECT_EQ(today_iso(), "2025-04-01");
}

TEST(Dates, NamesRecentDaysByTheirAge) {
    const std::pair<const char*, const char*> rows[] = {
        {"2025-03-02", "hoy"},         {"2025-03-01", "ayer"},  {"2025-02-28", "hace 2 días"},
        {"2025-02-24", "hace 6 días"}, {"2025-02-23", "23/02"}, {"2025-03-03", "03/03"},
        {"antier", "antier"},
    };
    // Six days back still gets an age; seven days back or a future day gets day and month.
    for (const auto& [day, label] : rows) EXPECT_EQ(relative_day_label(day, "2025-03-02"), label);
    EXPECT_EQ(relative_day_label("2025-03-02", ""), "2025-03-02");
}

}  // namespace
}  // namespace quilora::test
