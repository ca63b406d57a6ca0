/*
 * Splits CSV text into rows of cells in one pass over the characters. parse_csv drops leading byte
 * order marks and calls pop_row until the text is used up; each call shortens the same view by one
 * row. Rows with only blank cells are left out.
 */
#include "shops/csv.h"

#include <algorithm>

#include "base/text.h"

namespace quilora {
namespace {

// Takes one row, with its line end, off the text.
CsvRow pop_row(std::string_view& text) {
    CsvRow row(1);
    bool quoted = false;
    while (!text.empty()) {
        const char c = text.front();
        text.remove_prefix(1);
        // Inside quotes a doubled quote stands for one: "a""b" reads as a"b. This must be tested
        // before the plain quote, which would end the quoted part.
        if (c == '"' && quoted && text.starts_with('"')) {
            row.back() += c;
            text.remove_prefix(1);
        } else if (c == '"') {
            quoted = !quoted;
        } else if (quoted) {
            row.back() += c;
        } else if (c == '\n') {
            break;
        } else if (c == ',') {
            row.emplace_back();
        } else if (c != '\r') {
            row.back() += c;
        }
    }
    return row;
}

}  // namespace

std::vector<CsvRow> parse_csv(std::string_view text) {
    while (text.starts_with(BYTE_ORDER_MARK)) text.remove_prefix(BYTE_ORDER_MARK.size());
    std::vector<CsvRow> rows;
    while (!text.empty()) {
        CsvRow row = pop_row(text);
        if (!std::all_of(row.begin(), row.end(), is_blank)) rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace quilora
