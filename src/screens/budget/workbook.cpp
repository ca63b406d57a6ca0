/*
 * Turns a BudgetExport into an XLSX workbook of four sheets and writes it to a path. The sheet
 * writers put titles in rows 1 and 2, headers in row 4 and records from row 5 on, counting `row`
 * upwards as they go. Calculated cells carry both a formula, which follows later edits in the
 * sheet, and a result worked out here, so the two have to agree. Formulas name columns by letter,
 * so moving a column means changing the header list, the cell writer and the formulas together.
 * The bytes are built in memory and reach the disk after the build succeeds.
 */
#include "screens/budget/workbook.h"

#include <algorithm>

#include "app/offer_widgets.h"
#include "base/text.h"
#include "model/pricing.h"
#include "model/store_totals.h"
#include "screens/budget/spreadsheet.h"
#include "shops/contact_links.h"

namespace quilora {
namespace {

using enum CellStyle;
using Row = Sheet::Row;

// Rows 1 and 2 hold the titles and row 3 stays blank. The ranges in the totals start at FIRST_ROW.
constexpr Row HEADER_ROW = 4;
constexpr Row FIRST_ROW = HEADER_ROW + 1;

// A plain prefix test: "https" passes too, while an empty address or one in capitals does not.
bool is_web_link(std::string_view address) {
    return address.starts_with("http");
}

void write_titles(Sheet& sheet, std::string_view title, std::string_view subtitle) {
    sheet.text('A', 1, title, Title);
    sheet.text('A', 2, subtitle, Subtitle);
}

void write_line(Sheet& sheet, Row row, const BudgetLine& line, const History& history) {
    // A pack of 0 counts as 1, so that the piece price below has a divisor. A price of 120 for a
    // pack of 50 gives 2.4 in H; with a pack of 0 it gives 120.
    const std::uint32_t pack = std::max(line.pack, 1u);
    sheet.text('A', row, line.item);
    sheet.text('B', row, line.store);
    sheet.text('C', row, canal_label(line.canal));
    sheet.number('D', row, pack, Whole);
    sheet.number('E', row, line.packs, Whole);
    sheet.formula('F', row, fmt::format("=D{0}*E{0}", row), static_cast<double>(line_pieces(line)),
                  Whole);
    sheet.number('G', row, line.price_pack, Money);
    // IFERROR matters once someone edits the sheet: clearing D turns this cell to 0 instead of a
    // division error.
    sheet.formula('H', row, fmt::format("=IFERROR(G{0}/D{0},0)", row), line.price_pack / pack,
                  UnitMoney);
    sheet.formula('I', row, fmt::format("=E{0}*G{0}", row), line_subtotal(line), Money);
    sheet.text('J', row, line.phone);
    // The link cell shows a short word, so the address itself goes beside it in L. An in-person
    // line without a web address gets a note there instead.
    if (is_web_link(line.url)) {
        sheet.link('K', row, line.url, "Abrir");
        sheet.text('L', row, line.url);
    } else if (line.canal == Canal::EnPersona) {
        sheet.text('L', row, "Cotización en persona");
    }
    sheet.text('M', row, line.fetched);
    // N and O stay empty when no earlier price is found. The change is a fraction: 110 now against
    // 100 before gives 0.1.
    if (const auto previous =
            find_previous_price(history, line.url, line.price_pack, today_iso())) {
        sheet.number('N', row, previous->price, Money);
        sheet.formula('O', row, fmt::format("=IFERROR(G{0}/N{0}-1,0)", row),
                      line.price_pack / previous->price - 1, Change);
    }
}

// SUMIF ignores case, knows wildcards, takes at most 255 characters, and reads a name that does not
// begin with a letter as a comparison, a number or a date where it can.
bool suits_sumif(const std::string& store, std::span<const StoreTotal> totals) {
    if (store.empty() || store.size() > 255 || store.find_first_of("*?~") != store.npos)
        return false;
    std::string_view rest = store;
    if (is_ascii_digit(store.front()) || !is_alphanumeric(pop_char(rest))) return false;
    // Both sides are lowered because SUMIF ignores case: with "Sol" and "SOL" among the totals the
    // count is 2, and neither may use it. The store must itself be in `totals`, or the count is 0.
    return std::ranges::count(totals, to_lower(store),
                              [](const StoreTotal& entry) { return to_lower(entry.store); }) == 1;
}

// `row` is the row of the heading, and the stores follow from the next one. Each formula reads the
// store name from column A of its own row: with lines in rows 5 to 7 and the heading in row 11,
// the first store can get =SUMIF(B5:B7,A12,I5:I7).
void write_store_totals(Sheet& sheet, Row row, std::span<const BudgetLine> lines, Row last_line) {
    sheet.text('A', row, "Total por tienda", Header);
    sheet.text('B', row, "Total", Header);
    const std::string stores = fmt::format("B{}:B{}", FIRST_ROW, last_line);
    const std::string subtotals = fmt::format("I{}:I{}", FIRST_ROW, last_line);
    const std::vector<StoreTotal> totals = collect_store_totals(lines);
    for (const StoreTotal& entry : totals) {
        sheet.text('A', ++row, entry.store);
        // EXACT tells capitals apart and knows no wildcards. The double minus turns its TRUE and
        // FALSE into 1 and 0, because SUMPRODUCT counts logical values as zero.
        sheet.formula('B', row,
                      suits_sumif(entry.store, totals)
                          ? fmt::format("=SUMIF({},A{},{})", stores, row, subtotals)
                          : fmt::format("=SUMPRODUCT(--EXACT({},A{}),{})", stores, row, subtotals),
                      store_subtotal(lines, entry.store), Money);
    }
}

// The sheet comes by value, but a copy holds the same book reference and worksheet pointer, so it
// writes to the same place.
void write_budget_sheet(Sheet sheet, const BudgetExport& data, std::string_view date) {
    write_titles(sheet, "Morvane Quilora · Presupuesto", join_non_empty({date, data.place}, " · "));
    sheet.header(HEADER_ROW, {{"Producto", 52},
                              {"Tienda", 26},
                              {"Canal", 11},
                              {"Piezas por paquete", 11},
                              {"Paquetes", 10},
                              {"Piezas", 10},
                              {"Precio por paquete", 14},
                              {"Precio por pieza", 13},
                              {"Subtotal", 14},
                              {"Teléfono", 16},
                              {"Enlace", 10},
                              {"Página de la tienda (URL)", 48},
                              {"Precio consultado", 17},
                              {"Precio anterior", 14},
                              {"Cambio", 9}});
    // Comes after header(): neither this call nor filter_until is told where the header is, so
    // both depend on what the sheet kept of it.
    sheet.freeze_header();
    Row row = FIRST_ROW;
    for (const BudgetLine& line : data.lines) write_line(sheet, row++, line, data.history);
    // The filter ends above the total, so hiding or sorting lines leaves the total row in its
    // place.
    sheet.filter_until(row);

    // After the loop `row` is the first free row, which takes the total. At least one line is
    // needed: with none the range would be I5:I4, which takes in the total's own cell.
    const Row last_line = row - 1;
    sheet.text('H', row, "TOTAL", TotalLabel);
    sheet.formula('I', row, fmt::format("=SUM(I{}:I{})", FIRST_ROW, last_line),
                  budget_total(data.lines), TotalAmount);
    // Leaves two blank rows between the total and the store totals.
    write_store_totals(sheet, row + 3, data.lines, last_line);
}

// A discount label wins. A promotion without one gets a plain yes, and other offers get an empty
// text, which leaves the cell empty.
std::string promotion_text(const Offer& offer) {
    return discount_label(offer).value_or(is_promotion(offer) ? "Sí" : "");
}

void write_offer(Sheet& sheet, Row row, const Offer& offer, std::uint32_t wanted) {
    sheet.text('A', row, offer.store);
    sheet.text('B', row, offer.certified ? "Sí" : "No");
    sheet.text('C', row, offer.name);
    sheet.number('D', row, std::max(offer.pieces, 1u), Whole);
    sheet.number('E', row, offer.price, Money);
    sheet.formula('F', row, fmt::format("=IFERROR(E{0}/D{0},0)", row), piece_price(offer),
                  UnitMoney);
    // The wanted pieces go into the formula as a number, not as a cell reference. For 25 pieces in
    // packs of 10, ROUNDUP(25/10,0) gives 3 packs, and H multiplies those by the price of a pack.
    sheet.formula('G', row, fmt::format("=ROUNDUP({}/D{},0)", wanted, row),
                  packs_needed(wanted, offer.pieces), Whole);
    sheet.formula('H', row, fmt::format("=G{0}*E{0}", row), cost_for_quantity(offer, wanted),
                  Money);
    if (is_web_link(offer.url)) sheet.link('I', row, offer.url, "Abrir");
    sheet.text('J', row, promotion_text(offer));
    sheet.text('K', row, offer.url);
    sheet.text('L', row, offer.fetched);
}

void write_results_sheet(Sheet sheet, const BudgetExport& data, std::string_view date) {
    write_titles(
        sheet, fmt::format("Resultados para \"{}\" · {} piezas", data.query, data.pieces),
        fmt::format("{} · precios tomados de cada tienda; confírmalos en su página.", date));
    sheet.header(HEADER_ROW, {{"Tienda", 24},
                              {"Certificada", 11},
                              {"Producto", 60},
                              {"Piezas por paquete", 11},
                              {"Precio", 12},
                              {"Precio por pieza", 13},
                              {fmt::format("Paquetes para {}", data.pieces), 12},
                              {fmt::format("Costo para {} piezas", data.pieces), 15},
                              {"Enlace", 10},
                              {"Promoción", 11},
                              {"Página de la tienda (URL)", 50},
                              {"Precio consultado", 17}});
    sheet.freeze_header();
    Row row = FIRST_ROW;
    for (const Offer* offer : data.offers) write_offer(sheet, row++, *offer, data.pieces);
    sheet.filter_until(row);
}

void write_shop(Sheet& sheet, Row row, const NearbyShop& shop, const Services& services) {
    sheet.text('A', row, shop.nombre);
    sheet.text('B', row, shop.tipo);
    sheet.number('C', row, shop.distancia_km, Distance);
    sheet.text('D', row, shop.telefono);
    sheet.text('E', row, shop.direccion);
    sheet.text('F', row, shop.horario);
    sheet.link('G', row, maps_link(services, shop), "Ver");
    // A page that is not a web link still shows, as plain text.
    if (is_web_link(shop.pagina)) {
        sheet.link('H', row, shop.pagina, shop.pagina);
    } else {
        sheet.text('H', row, shop.pagina);
    }
    sheet.text('I', row, shop.fuente);
}

void write_nearby_sheet(Sheet sheet, const BudgetExport& data) {
    write_titles(sheet, "Tiendas cerca", data.place.empty() ? "Sin ubicación" : data.place);
    sheet.header(HEADER_ROW, {{"Nombre", 34},
                              {"Tipo", 24},
                              {"Distancia (km)", 12},
                              {"Teléfono", 18},
                              {"Dirección", 44},
                              {"Horario", 24},
                              {"Mapa", 10},
                              {"Página", 30},
                              {"Fuente", 16}});
    Row row = FIRST_ROW;
    for (const NearbyShop& shop : data.nearby) write_shop(sheet, row++, shop, data.services);
    // With no shops `row` is still FIRST_ROW, which tells the filter that no rows follow the
    // header.
    sheet.filter_until(row);
}

std::vector<std::string> keep_http_links(std::span<const BudgetLine> lines) {
    std::vector<std::string> addresses;
    for (const BudgetLine& line : lines) {
        if (is_web_link(line.url)) addresses.push_back(line.url);
    }
    return addresses;
}

void write_history_sheet(Sheet sheet, const BudgetExport& data) {
    write_titles(sheet, "Historial de precios (últimos 30 días)",
                 "Un precio por día: el último que leyó la app.");
    sheet.header(
        HEADER_ROW,
        {{"Producto", 52}, {"Tienda", 24}, {"Día", 12}, {"Precio", 12}, {"Página (URL)", 50}});
    std::vector<std::string> addresses = keep_http_links(data.lines);
    addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());

    Row row = FIRST_ROW;
    for (const std::string& address : addresses) {
        const auto item = data.history.items.find(address);
        // An address without saved history adds no rows.
        if (item == data.history.items.end()) continue;
        const Entry& entry = item->second;
        // Title, store and address are repeated for each point, so that a row still makes sense
        // when the filter hides its neighbours.
        for (const Point& point : kept_points(data.history, entry)) {
            sheet.text('A', row, entry.title);
            sheet.text('B', row, entry.source);
            sheet.text('C', row, point.day);
            sheet.number('D', row, point.price, Money);
            // Writing the last cell moves `row` on, so a new column has to be written before this
            // one.
            sheet.text('E', row++, address);
        }
    }
    sheet.filter_until(row);
}

}  // namespace

Result<void> write_budget_workbook(const Path& path, const BudgetExport& data) {
    // Read once, so that the two sheets that show it agree.
    const std::string date = now_label();
    const Result<std::string> bytes = build_spreadsheet([&](Spreadsheet& book) {
        write_budget_sheet(add_sheet(book, "Presupuesto"), data, date);
        write_results_sheet(add_sheet(book, "Resultados"), data, date);
        write_nearby_sheet(add_sheet(book, "Tiendas cerca"), data);
        write_history_sheet(add_sheet(book, "Historial de precios"), data);
    });
    // A failed build returns here, before the path is touched.
    if (!bytes) return bytes.error();
    return write_file(path, *bytes);
}

}  // namespace quilora
