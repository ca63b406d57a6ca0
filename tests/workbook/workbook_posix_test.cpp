/*
 * Writes budget workbooks from sample data and checks the files from outside the program. A Python
 * script flattens a workbook into a map from names to texts, and LibreOffice recalculates one so
 * that its results can be compared with the stored ones. A test adjusts the fixture's fields
 * first, then calls `write()`, and then reads the file or the error. Two tests make the write fail
 * and expect that no file remains.
 */
#include "screens/budget/workbook.h"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>
#include <map>

#include "base/json.h"
#include "base/text.h"
#include "net/url.h"
#include "platform/process.h"
#include "screens/budget/spreadsheet.h"
#include "support/sandbox.h"

namespace quilora::test {
namespace {

// As read_workbook.py names them.
using Cells = std::map<std::string, std::string>;

// The same address keys the price history, which is how a budget line finds its earlier price. Its
// & also has to survive being written as XML.
constexpr const char* SCREWS = "https://a.example/tornillo?x=1&y=2";

// LibreOffice trusts the stored results unless its profile says otherwise.
constexpr std::string_view ALWAYS_RECALCULATE = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load">
<prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item></oor:items>)";

// A failure is recorded but does not stop the test: the caller gets whatever was printed, or an
// empty text when the process gave no output to return.
std::string run(const Command& command) {
    const Result<ProcessOutput> output = run_process(command, {.timeout = Milliseconds(100'000)});
    EXPECT_TRUE(output && output->exit_code == 0) << (output ? output->err : output.error().text);
    return output ? output->out : "";
}

std::string file_url(const Path& path) {
    return "file://" + replace_all(percent_encode(path_text(path)), "%2F", "/");
}

// Output that is not JSON is replaced by an empty value, so the comparisons that follow fail
// instead of the parsing.
Cells read_cells(const Path& file) {
    const Json found =
        parse_json_value(run({"/usr/bin/python3", {WORKBOOK_READER, path_text(file)}}))
            .value_or({});
    Cells cells;
    for (const auto& [name, content] : found.object()) cells[name] = content.text();
    return cells;
}

// The map is a copy because looking up an absent name inserts an empty text. Expecting ""
// therefore also holds for a cell that the reader did not report. Names that are not in `expected`
// are ignored.
void expect_cells(Cells cells, const Cells& expected) {
    for (const auto& [name, content] : expected) EXPECT_EQ(cells[name], content) << name;
}

class Workbook : public testing::Test {
protected:
    Result<void> write() {
        BudgetExport data{.lines = lines,
                          .query = query,
                          .nearby = nearby,
                          .place = place,
                          .history = history,
                          .pieces = 25,
                          .services = services};
        // The export holds pointers into `offers`, so that vector must stay unchanged until the
        // write ends.
        for (const Offer& offer : offers) data.offers.push_back(&offer);
        return write_budget_workbook(file, data);
    }

    // Converts the workbook with LibreOffice and reads the copy. A control file goes through the
    // same run with 3 stored for =1+1: reading 2 proves a calculation, while 3 would mean that the
    // other cells are only the stored results again.
    Cells recalculate() {
        // Its wrong stored result shows whether LibreOffice did calculate.
        const Path control = sandbox.root() / "control.xlsx";
        sandbox.write(control, *build_spreadsheet([](Spreadsheet& book) {
                          add_sheet(book, "Suma").formula('A', 1, "=1+1", 3, CellStyle::Plain);
                      }));
        // The setting must be in the profile folder, which `UserInstallation` names below, before
        // LibreOffice starts.
        sandbox.write(sandbox.root() / "office/user/registrymodifications.xcu", ALWAYS_RECALCULATE);
        const Path folder = sandbox.root() / "recalculado";
        // Its folder's name is not ASCII, which LibreOffice reads only in a UTF-8 locale.
        run({"env",
             {"LC_ALL=C.UTF-8", "soffice",
              "-env:UserInstallation=" + file_url(sandbox.root() / "office"), "--headless",
              "--convert-to", "xlsx", "--outdir", path_text(folder), path_text(control),
              path_text(file)}});
        expect_cells(read_cells(folder / control.filename()), {{"Suma!A1 value", "2"}});
        return read_cells(folder / file.filename());
    }

    Sandbox sandbox;
    Path file = sandbox.root() / "Presupuestos" / "libro.xlsx";
    Services services;
    std::vector<BudgetLine> lines = {{.item = "Tornillo",
                                      .store = "Ferretería A",
                                      .pack = 100,
                                      .packs = 2,
                                      .price_pack = 110,
                                      .url = SCREWS,
                                      .fetched = "10/03/2025 09:00"},
                                     {.item = "Arena",
                                      .store = "Don Pepe",
                                      .canal = Canal::EnPersona,
                                      .pack = 0,
                                      .packs = 3,
                                      .price_pack = 40.5,
                                      .phone = "0155 1234"},
                                     {.item = "Clavo",
                                      .store = "Ferretería A",
                                      .pack = 100'000,
                                      .packs = 100'000,
                                      .price_pack = 0.5}};
    std::string query = "tornillo";
    // For 25 pieces the first offer needs 25/10 rounded up, so 3 packs and 900. Its 300 against
    // 400 is shown as -25%. The second is only about 0.25% off, which would round to 0%, and is
    // shown as "Sí". It also has no piece count to divide by.
    std::vector<Offer> offers = {
        {.name = "Caja",
         .price = 300,
         .list_price = 400,
         .pieces = 10,
         .url = SCREWS,
         .store = "A",
         .certified = true,
         .fetched = "ayer"},
        {.name = "Suelto en oferta", .price = 2, .list_price = 2.005, .pieces = 0, .store = "B"}};
    // The first shop has every field, the second only a name and a page without a scheme, which is
    // expected as plain text with no link.
    std::vector<NearbyShop> nearby = {{"La Tuerca", "Ferretería", "555", "https://tuerca.example/",
                                       "Calle 1", "9-18", "OpenStreetMap", 19.5, -99.25, 1.25},
                                      {.nombre = "El Clavo", .pagina = "elclavo.example"}};
    std::string place = "Toluca";
    // The line was fetched on 10 March at 110, so its previous price is the 100 of 8 March and the
    // change is 110/100-1, or 0.1.
    History history{
        .items = {{SCREWS,
                   {"Tornillo", "Ferretería A", "", {{"2025-03-08", 100}, {"2025-03-10", 110}}}}}};
};

TEST_F(Workbook, AnIndependentReaderFindsItsSheetsFormulasFormatsAndLinks) {
    // A repeated line keeps its own row and counts twice: 220 + 220 + 121.5 + 50000 gives the
    // total of 50561.5. The four lines fill rows 5 to 8, which puts the total in row 9.
    lines.insert(lines.begin(), lines.front());
    ASSERT_TRUE(write());
    const Cells cells = read_cells(file);
    EXPECT_THAT(cells.at("Tiendas cerca!G5 link"),
                testing::EndsWith("/maps/search/?api=1&query=19.500000,-99.250000"));
    const std::string url = SCREWS;
    // A name with only a row number stands for the whole row, its cells joined by bars and the
    // empty ones at the end left out.
    expect_cells(
        cells,
        {
            {"sheets", "Presupuesto|Resultados|Tiendas cerca|Historial de precios"},
            {"Presupuesto!A1 look", "16 bold 0F7A4A"},
            {"Presupuesto!2", "10/03/2025 09:30 · Toluca"},
            {"Presupuesto!O4 look", "11 bold FFFFFF on 0F7A4A center wrapped"},
            {"Presupuesto!5",
             "Tornillo|Ferretería A|En línea|100|2|=D5*E5|110|=IFERROR(G5/D5,0)|=E5*G5||Abrir|" +
                 url + "|10/03/2025 09:00|100|=IFERROR(G5/N5-1,0)"},
            {"Presupuesto!K5 link", url},
            {"Presupuesto!K5 look", "11 single 1D4ED8"},
            {"Presupuesto!G5 format", "$#,##0.00"},
            {"Presupuesto!H5 format", "$#,##0.0000"},
            {"Presupuesto!O5 format", "+0.0%;-0.0%;0%"},
            {"Presupuesto!O5 value", "0.1"},
            {"Presupuesto!7",
             "Arena|Don Pepe|En persona|1|3|=D7*E7|40.5|=IFERROR(G7/D7,0)|=E7*G7|0155 "
             "1234||Cotización en persona"},
            {"Presupuesto!F8 value", "10000000000"},
            {"Presupuesto!L8", ""},
            {"Presupuesto!9", "|||||||TOTAL|=SUM(I5:I8)"},
            {"Presupuesto!I9 value", "50561.5"},
            {"Presupuesto!I9 look", "11 bold 0F7A4A double"},
            {"Presupuesto!12", "Total por tienda|Total"},
            {"Presupuesto!13", "Ferretería A|=SUMIF(B5:B8,A13,I5:I8)"},
            {"Presupuesto!B14 value", "121.5"},
            {"Presupuesto filter", "A4:O8"},
            {"Presupuesto frozen", "A5"},

            {"Resultados!1", "Resultados para \"tornillo\" · 25 piezas"},
            {"Resultados!H4", "Costo para 25 piezas"},
            {"Resultados!5",
             "A|Sí|Caja|10|300|=IFERROR(E5/D5,0)|=ROUNDUP(25/D5,0)|=G5*E5|Abrir|-25%|" + url +
                 "|ayer"},
            {"Resultados!H5 value", "900"},
            {"Resultados!J6", "Sí"},
            {"Resultados filter", "A4:L6"},

            {"Tiendas cerca!5",
             "La Tuerca|Ferretería|1.25|555|Calle "
             "1|9-18|Ver|https://tuerca.example/|OpenStreetMap"},
            {"Tiendas cerca!H5 link", "https://tuerca.example/"},
            {"Tiendas cerca!H6", "elclavo.example"},
            {"Tiendas cerca!H6 link", ""},
            {"Tiendas cerca frozen", ""},

            {"Historial de precios!5", "Tornillo|Ferretería A|2025-03-08|100|" + url},
            {"Historial de precios filter", "A4:E6"},
        });
}

TEST_F(Workbook, SheetsWithNothingToListKeepTheirHeadersAndHaveNoFilter) {
    offers.clear();
    nearby.clear();
    history = {};
    // Without a place, the second row must also lose the separator that stood before it.
    query = place = "";
    ASSERT_TRUE(write());
    expect_cells(read_cells(file),
                 {{"Presupuesto!2", "10/03/2025 09:30"},
                  {"Resultados!1", "Resultados para \"\" · 25 piezas"},
                  {"Resultados filter", ""},
                  {"Tiendas cerca!2", "Sin ubicación"},
                  {"Tiendas cerca filter", ""},
                  {"Historial de precios!4", "Producto|Tienda|Día|Precio|Página (URL)"},
                  {"Historial de precios filter", ""}});
}

TEST_F(Workbook, WhatAStoreWroteIsNeverAFormulaALinkToAFileOrBrokenXml) {
    // Two lines fill rows 5 and 6, so A11 is the first name in the totals by store, where the text
    // that looks like a formula appears again. The second item holds bytes that are not valid
    // UTF-8 or not allowed in XML. Its address is split into two literals because \x01b would be
    // read as one hexadecimal escape.
    lines = {{.item = "=1+1", .store = "=HYPERLINK(\"x\")", .url = "http://a/\\\\b\\c?external:"},
             {.item = "a<b>&\xFF\xEF\xBF\xBF",
              .url = "http://a/\x01"
                     "b"}};
    ASSERT_TRUE(write());
    expect_cells(read_cells(file), {{"Presupuesto!A5 type", "s"},
                                    {"Presupuesto!B5 type", "s"},
                                    {"Presupuesto!A11 type", "s"},
                                    {"Presupuesto!K5 link", "http://a/\\\\b\\c?external%3A"},
                                    {"Presupuesto!A6", "a<b>&\uFFFD"},
                                    {"Presupuesto!K6 link", "http://a/b"}});
}

TEST_F(Workbook, RecalculatingGivesEveryStoredResult) {
    // SUMIF reads its criterion as a pattern: it ignores case, treats *, ? and ~ specially, takes
    // a leading =, < or > as a comparison and may match 7 with 007. Each of these names could so
    // collect another store's amounts.
    const std::vector<std::string> stores = {
        "FERRETERÍA A", "Don Pepe ", "Don*",       "D?n Pepe",
        "a~b",          "ab",        "<>x",        ">A",
        "=ab",          "",          "7",          "007",
        "TRUE",         "a.",        "A (centro)", std::string(300, 'x')};
    for (const std::string& store : stores) {
        // The price grows with the list, 3.75, then 5, then 6.25, so adding the wrong store's line
        // changes a total.
        lines.push_back({.item = "x",
                         .store = store,
                         .packs = 1,
                         .price_pack = 1.25 * static_cast<double>(lines.size())});
    }
    ASSERT_TRUE(write());

    Cells stored = read_cells(file);
    std::erase_if(stored, [](const auto& cell) { return !cell.first.ends_with(" value"); });
    // Comparing an empty map would pass, so more than 64 stored results are required for the 16
    // stores.
    ASSERT_GT(stored.size(), 4 * stores.size());
    expect_cells(recalculate(), stored);
}

TEST_F(Workbook, ACellThatCannotBeWrittenFailsItAndLeavesNoFile) {
    // The first two are too long as text and as a link. In the third the price itself is finite,
    // but 100 times 1e308 overflows a double, so only the calculated amount is at fault.
    const std::pair<BudgetLine, std::string_view> cases[] = {
        {{.item = std::string(40'000, 'x')}, "un texto es demasiado largo"},
        {{.url = "https://a.example/" + std::string(3000, 'x')}, "un enlace es demasiado largo"},
        {{.packs = 100, .price_pack = 1e308}, "un importe es demasiado grande"}};
    for (const auto& [line, error] : cases) {
        lines = {line};
        const Result<void> written = write();
        ASSERT_FALSE(written) << error;
        EXPECT_EQ(written.error().text, error);
        EXPECT_FALSE(file_stamp(file));
    }
}

TEST_F(Workbook, ASheetCutShortByTheDiskIsAFailure) {
    // Its text outgrows the limit, though the packed file would not.
    lines.resize(500, lines.back());
    // Runs in the child process of the exit test, since a lowered hard limit could not be raised
    // again for the tests that follow. Ignoring the signal matters: by default it kills the
    // process, while ignored it lets the write fail with an error that `write()` can report.
    // `_Exit` passes the outcome on as the exit code without running destructors.
    const auto write_within_limit = [&] {
        const rlimit limit{100'000, 100'000};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_IGN);
        std::_Exit(write() ? 0 : 1);
    };
    EXPECT_EXIT(write_within_limit(), testing::ExitedWithCode(1), "");
    // The parent checks the disk after the child has ended, so a partial file left there would be
    // seen.
    EXPECT_FALSE(file_stamp(file));
}

}  // namespace
}  // namespace quilora::test
