#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quilora {

// A calendar day, counted from 1970-01-01, so that two subtract to whole days.
using Day = std::int32_t;

// Reads "%Y-%m-%d".
std::optional<Day> parse_day(std::string_view text);
// Writes "%Y-%m-%d".
std::string format_day(Day day);
// Writes "%d/%m".
std::string format_day_and_month(Day day);

// The local time of the process clock through a strftime pattern.
std::string format_now(const char* pattern);
// "%Y-%m-%d"
std::string today_iso();
// "%d/%m/%Y %H:%M"
std::string now_label();
// Reads such a label, whose time may be missing, as minutes from 1970-01-01.
std::optional<std::int64_t> parse_time_label(std::string_view label);
// "hoy", "ayer", "hace 3 días" or "%d/%m"; a text that is no day comes back unchanged.
std::string relative_day_label(std::string_view day, std::string_view today);

}  // namespace quilora
