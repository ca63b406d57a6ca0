/*
 * Builds an xlsx file in a temporary folder with libxlsxwriter and gives back its bytes.
 * `build_spreadsheet` makes the folder, `build_in_folder` opens the workbook and its formats, and
 * the caller's `fill` adds sheets and writes cells through `Sheet`. The sheets of a book share one
 * `Spreadsheet`, which keeps the first error and a running bound on the size. Cells can thus be
 * written without checking each one: the outcome is looked at once, when the book is closed.
 */
#include "screens/budget/spreadsheet.h"

#include <xlsxwriter.h>

#include <cmath>
#include <map>

#include "base/text.h"
#include "platform/files.h"

namespace quilora {
namespace {

constexpr lxw_color_t GREEN = 0x0F7A4A;
constexpr const char* MONEY = "$#,##0.00";

// What sets a style apart; a field left at its default leaves the library's own setting alone.
struct Look {
    CellStyle style;
    const char* number_format = nullptr;
    lxw_color_t color = LXW_COLOR_UNSET;
    bool bold = false;
};

// Each style that cells use needs an entry: `formats[style]` gives a null pointer for one that is
// missing, and the calls after the loop in `add_formats` use theirs directly.
constexpr Look LOOKS[] = {
    {.style = CellStyle::Title, .color = GREEN, .bold = true},
    {.style = CellStyle::Subtitle, .color = 0x6B6B66},
    {.style = CellStyle::Header, .color = LXW_COLOR_WHITE, .bold = true},
    {.style = CellStyle::Money, .number_format = MONEY},
    {.style = CellStyle::UnitMoney, .number_format = "$#,##0.0000"},
    {.style = CellStyle::Whole, .number_format = "#,##0"},
    {.style = CellStyle::Change, .number_format = "+0.0%;-0.0%;0%"},
    {.style = CellStyle::TotalLabel, .bold = true},
    {.style = CellStyle::TotalAmount, .number_format = MONEY, .color = GREEN, .bold = true},
    {.style = CellStyle::Link, .color = 0x1D4ED8},
    {.style = CellStyle::Distance, .number_format = "0.0"},
};

std::map<CellStyle, lxw_format*> add_formats(lxw_workbook* workbook) {
    std::map<CellStyle, lxw_format*> formats;
    for (const Look& look : LOOKS) {
        // The workbook owns the formats and frees them on closing, so the pointers in the map are
        // not to be used or freed after that.
        lxw_format* format = formats[look.style] = workbook_add_format(workbook);
        if (look.number_format) format_set_num_format(format, look.number_format);
        if (look.color != LXW_COLOR_UNSET) format_set_font_color(format, look.color);
        if (look.bold) format_set_bold(format);
    }
    format_set_font_size(formats[CellStyle::Title], 16);
    format_set_italic(formats[CellStyle::Subtitle]);
    format_set_bg_color(formats[CellStyle::Header], GREEN);
    format_set_align(formats[CellStyle::Header], LXW_ALIGN_CENTER);
    format_set_text_wrap(formats[CellStyle::Header]);
    format_set_top(formats[CellStyle::TotalLabel], LXW_BORDER_DOUBLE);
    format_set_top(formats[CellStyle::TotalAmount], LXW_BORDER_DOUBLE);
    format_set_underline(formats[CellStyle::Link], LXW_UNDERLINE_SINGLE);
    return formats;
}

// The two limits that a user's own text or link can hit get a message in Spanish; the others keep
// the library's text.
Error describe_error(lxw_error error) {
    switch (error) {
        case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
            return {"un texto es demasiado largo"};
        case LXW_ERROR_WORKSHEET_MAX_URL_LENGTH_EXCEEDED:
            return {"un enlace es demasiado largo"};
        default:
            return {lxw_strerror(error)};
    }
}

// Without the characters that XML cannot hold and the library lets through.
std::string cell_text(std::string_view text) {
    std::string clean;
    while (!text.empty()) {
        const char32_t character = pop_char(text);
        if (character != 0 && character != 0xFFFE && character != 0xFFFF)
            append_char(clean, character);
    }
    return clean;
}

// The library takes an address with "internal:" or "external:" anywhere in it for a link to a cell
// or to a file, and writes control characters into the XML as they are.
std::string link_target(std::string_view address) {
    std::string target = cell_text(address);
    // The byte has to be unsigned: in UTF-8 the bytes of accented letters are 0x80 or more, and as
    // a signed `char` they would be below a space and be erased too.
    std::erase_if(target, [](unsigned char byte) { return byte < ' '; });
    // One replacement serves both prefixes, as "internal:x" becomes "internal%3Ax". `%3A` is the
    // colon in URL encoding.
    return replace_all(target, "ternal:", "ternal%3A");
}

lxw_col_t column_index(char column) {
    // 'A' gives 0 and 'C' gives 2. One letter names a column, so a sheet reaches as far as Z.
    return static_cast<lxw_col_t>(column - 'A');
}

}  // namespace

// The state that the sheets of one book write to. After an error the writing goes on, but the book
// is not handed out.
class Spreadsheet {
public:
    void check(lxw_error error) {
        // Set only while the outcome is still a success, so a later error does not hide the first
        // one.
        if (error != LXW_NO_ERROR && outcome) outcome = describe_error(error);
    }
    void add_cell(lxw_error error, std::size_t text_size = 0) {
        check(error);
        // A text of 10 bytes adds 270. This has to stay above what the cell really takes, as
        // `check_room` tries the disk with the sum.
        size_bound += 200 + 7 * text_size;
    }
    // Anything else would be written as a file that does not open.
    void check_finite(double value) {
        if (!std::isfinite(value) && outcome) outcome = Error{"un importe es demasiado grande"};
    }

    // Opened and closed by `build_in_folder`; the sheets only borrow it.
    lxw_workbook* workbook = nullptr;
    std::map<CellStyle, lxw_format*> formats;
    Result<void> outcome;
    // More than the XML of all that was written takes.
    std::size_t size_bound = 64 * 1024;
};

void Sheet::text(char column, Row row, std::string_view text, CellStyle style) {
    // An empty text leaves the cell unwritten, so its style does not show either.
    if (text.empty()) return;
    // Rows are counted from 1, as in formulas, and by the library from 0: column 'B', row 3 is
    // written at row 2, column 1.
    book_.add_cell(worksheet_write_string(sheet_, row - 1, column_index(column),
                                          cell_text(text).c_str(), book_.formats[style]),
                   text.size());
}

void Sheet::number(char column, Row row, double value, CellStyle style) {
    book_.check_finite(value);
    book_.add_cell(
        worksheet_write_number(sheet_, row - 1, column_index(column), value, book_.formats[style]));
}

void Sheet::formula(char column, Row row, const std::string& formula, double result,
                    CellStyle style) {
    // The result is stored beside the formula, for programs that show it without calculating, so
    // it has to be finite like any number.
    book_.check_finite(result);
    book_.add_cell(worksheet_write_formula_num(sheet_, row - 1, column_index(column),
                                               formula.c_str(), book_.formats[style], result),
                   formula.size());
}

void Sheet::link(char column, Row row, std::string_view address, std::string_view text) {
    book_.add_cell(
        worksheet_write_url_opt(sheet_, row - 1, column_index(column), link_target(address).c_str(),
                                book_.formats[CellStyle::Link], cell_text(text).c_str(), nullptr),
        address.size() + text.size());
}

// Fills columns from A in the order given. It has to come before `freeze_header` and
// `filter_until`, which rely on the row and the column count kept here.
void Sheet::header(Row row, std::initializer_list<SheetColumn> columns) {
    header_row_ = row;
    for (const SheetColumn& column : columns) {
        text(static_cast<char>('A' + columns_), row, column.title, CellStyle::Header);
        book_.check(worksheet_set_column(sheet_, columns_, columns_, column.width, nullptr));
        ++columns_;
    }
}

void Sheet::freeze_header() {
    book_.check(worksheet_set_row(sheet_, header_row_ - 1, 30, nullptr));
    // `header_row_` counts from 1, so here it means how many rows stay in view: with the header in
    // row 5, the top five.
    worksheet_freeze_panes(sheet_, header_row_, 0);
}

void Sheet::filter_until(Row end) {
    // `end` is the row after the last one of data. With the header in row 5, an `end` of 9 filters
    // rows 5 to 8, while an `end` of 6 means no data and sets no filter.
    const Row last = end - 1;
    if (last > header_row_)
        book_.check(worksheet_autofilter(sheet_, header_row_ - 1, 0, last - 1, columns_ - 1));
}

Sheet add_sheet(Spreadsheet& book, const char* name) {
    return {book, workbook_add_worksheet(book.workbook, name)};
}

namespace {

// The library does not check the writes to its scratch files: on a full disk it would pack them
// cut short and report success.
Result<void> check_room(const Path& folder, std::size_t bytes) {
    const Path trial = folder / "prueba";
    // Writes as many bytes as the book may need, and the result tells whether they fitted. The
    // trial file is removed at once to give the room back.
    const Result<void> written = write_file(trial, std::string(bytes, ' '));
    std::error_code ignored;
    std::filesystem::remove(trial, ignored);
    return written;
}

Result<std::string> build_in_folder(const Path& folder, FunctionRef<void(Spreadsheet&)> fill) {
    const Path file = folder / "libro.xlsx";
    std::string folder_text = path_text(folder);
    // `tmpdir` is a plain `char*`, hence the named string that is not const. It puts the scratch
    // files in the folder whose room is checked and which is deleted afterwards.
    lxw_workbook_options options{.tmpdir = folder_text.data()};
    Spreadsheet book{.workbook = workbook_new_opt(path_text(file).c_str(), &options)};
    if (!book.workbook) return describe_error(LXW_ERROR_MEMORY_MALLOC_FAILED);
    book.formats = add_formats(book.workbook);
    fill(book);

    // Has to come before closing, which is when the library puts the file together. After an
    // earlier error the trial is skipped, so that error stays.
    if (book.outcome) book.outcome = check_room(folder, book.size_bound);
    // Closed even after an error, because closing also frees the workbook.
    book.check(workbook_close(book.workbook));
    if (!book.outcome) return book.outcome.error();
    return read_file(file);
}

}  // namespace

Result<std::string> build_spreadsheet(FunctionRef<void(Spreadsheet&)> fill) {
    const Result<Path> folder = make_private_temp_dir("Quilora-");
    if (!folder) return folder.error();
    Result<std::string> bytes = build_in_folder(*folder, fill);
    std::error_code ignored;
    // The bytes are in memory by now, so the folder goes whether the book was built or not. A
    // failure to delete it does not spoil the result.
    std::filesystem::remove_all(*folder, ignored);
    return bytes;
}

}  // namespace quilora
