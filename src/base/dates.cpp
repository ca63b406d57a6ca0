/*
 * Converts between day counts, date texts and labels. The parsers take a text apart from the
 * front: each step shortens the view it is given and yields nothing on a mismatch, and make_day
 * refuses the date if a part is absent. The present comes from clock_now, so a clock given to
 * set_clock decides what today_iso and now_label write.
 */
#include "base/dates.h"

#include <fmt/chrono.h>

#include <chrono>
#include <ctime>

#include "base/clock.h"
#include "base/text.h"

namespace quilora {
namespace {

std::chrono::year_month_day calendar_date(Day day) {
    return std::chrono::sys_days(std::chrono::days(day));
}

// Takes one to `most` digits off the text.
std::optional<unsigned> pop_number(std::string_view& text, std::size_t most) {
    // The callers ask for at most four digits, so this cannot overflow. A longer run is not
    // refused here: "123" with a most of 2 yields 12 and leaves "3" in the text.
    unsigned number = 0;
    std::size_t length = 0;
    for (; length < most && length < text.size() && is_ascii_digit(text[length]); ++length) {
        number = number * 10 + (text[length] - '0');
    }
    if (length == 0) return std::nullopt;
    text.remove_prefix(length);
    return number;
}

std::optional<unsigned> pop_number_after(std::string_view& text, char mark, std::size_t most) {
    if (!text.starts_with(mark)) return std::nullopt;
    text.remove_prefix(1);
    return pop_number(text, most);
}

std::optional<Day> make_day(std::optional<unsigned> year, std::optional<unsigned> month,
                            std::optional<unsigned> day) {
    if (!year || !month || !day) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(*year)),
                                           std::chrono::month(*month), std::chrono::day(*day)};
    // A date such as 30 February gets this far, since the digits alone say nothing about the
    // calendar.
    if (!date.ok()) return std::nullopt;
    return static_cast<Day>(std::chrono::sys_days(date).time_since_epoch().count());
}

}  // namespace

std::optional<Day> parse_day(std::string_view text) {
    const std::optional<unsigned> year = pop_number(text, 4);
    const std::optional<unsigned> month = pop_number_after(text, '-', 2);
    const std::optional<unsigned> day = pop_number_after(text, '-', 2);
    // Text left over after the day makes the whole date invalid. Leading zeros are not required,
    // so "2024-5-6" is read too.
    return text.empty() ? make_day(year, month, day) : std::nullopt;
}

std::string format_day(Day day) {
    const auto date = calendar_date(day);
    return fmt::format("{:04}-{:02}-{:02}", int(date.year()), unsigned(date.month()),
                       unsigned(date.day()));
}

std::string format_day_and_month(Day day) {
    const auto date = calendar_date(day);
    return fmt::format("{:02}/{:02}", unsigned(date.day()), unsigned(date.month()));
}

std::string format_now(const char* pattern) {
    // Unlike std::localtime, this one shares no buffer between threads.
    const std::tm local = fmt::localtime(std::chrono::system_clock::to_time_t(clock_now()));
    char text[128];
    // strftime returns 0 when the result does not fit the buffer, which gives an empty string
    // here.
    return {text, std::strftime(text, sizeof text, pattern, &local)};
}

std::string today_iso() {
    return format_now("%Y-%m-%d");
}

std::string now_label() {
    return format_now("%d/%m/%Y %H:%M");
}

std::optional<std::int64_t> parse_time_label(std::string_view label) {
    const std::optional<unsigned> day = pop_number(label, 2);
    const std::optional<unsigned> month = pop_number_after(label, '/', 2);
    // The year is taken off last, within this call, because the label runs day, month, year.
    const std::optional<Day> date = make_day(pop_number_after(label, '/', 4), month, day);
    if (!date) return std::nullopt;
    const unsigned hour = pop_number_after(label, ' ', 2).value_or(0);
    const unsigned minute = pop_number_after(label, ':', 2).value_or(0);
    // "02/01/1970 01:30" is day 1, so (1 * 24 + 1) * 60 + 30 = 1530.
    return (std::int64_t{*date} * 24 + hour) * 60 + minute;
}

std::string relative_day_label(std::string_view day, std::string_view today) {
    const std::optional<Day> then = parse_day(day);
    const std::optional<Day> now = parse_day(today);
    if (!then || !now) return std::string(day);

    const Day age = *now - *then;
    if (age == 0) return "hoy";
    if (age == 1) return "ayer";
    if (age >= 2 && age <= 6) return fmt::format("hace {} días", age);
    // Days to come have a negative age and end up here, together with those a week or more old.
    return format_day_and_month(*then);
}

}  // namespace quilora
