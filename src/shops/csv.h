#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quilora {

using CsvRow = std::vector<std::string>;

// The rows that have something in them, as spreadsheets export them. Any text reads as some rows.
std::vector<CsvRow> parse_csv(std::string_view text);

}  // namespace quilora
