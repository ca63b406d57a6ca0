#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/function_ref.h"
#include "base/result.h"

struct lxw_worksheet;

// XLSX files. Cells are named as a spreadsheet shows them: columns from 'A', rows from 1.
namespace quilora {

enum class CellStyle {
    Plain,
    Title,
    Subtitle,
    Header,
    Money,
    UnitMoney,
    Whole,
    Change,
    TotalLabel,
    TotalAmount,
    Link,
    Distance,
};

struct SheetColumn {
    std::string title;
    // In characters.
    double width = 10;
};

class Spreadsheet;

// No call fails by itself: the first cell refused fails the whole spreadsheet.
class Sheet {
public:
    using Row = std::uint32_t;

    Sheet(Spreadsheet& book, lxw_worksheet* sheet) : book_(book), sheet_(sheet) {}

    // Never taken for a formula. An empty text leaves the cell empty.
    void text(char column, Row row, std::string_view text, CellStyle style = CellStyle::Plain);
    void number(char column, Row row, double value, CellStyle style);
    // The result is stored for viewers that do not calculate.
    void formula(char column, Row row, const std::string& formula, double result, CellStyle style);
    void link(char column, Row row, std::string_view address, std::string_view text);

    // Titles the columns from 'A' on, and sets their widths.
    void header(Row row, std::initializer_list<SheetColumn> columns);
    // Gives the header room for two lines and keeps it in view.
    void freeze_header();
    // Over the header and the rows above `end`, when there are any.
    void filter_until(Row end);

private:
    Spreadsheet& book_;
    lxw_worksheet* sheet_;
    Row header_row_ = 1;
    std::uint16_t columns_ = 0;
};

Sheet add_sheet(Spreadsheet& book, const char* name);

// The bytes of the file that `fill` makes.
Result<std::string> build_spreadsheet(FunctionRef<void(Spreadsheet&)> fill);

}  // namespace quilora
