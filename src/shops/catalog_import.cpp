/*
 * Reads the CSV of the shop form into a list of Proveedor. The first row is matched against key
 * words to learn which column holds what, then read_shop turns each further row into a shop or
 * rejects it. Rows with the same phone are merged by update_shop, where the lower row counts as
 * the newer one. Cell texts are compared in lower case and without accents, so the key words here
 * must be written that way too.
 */
#include "shops/catalog_import.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

#include "base/lists.h"
#include "base/numbers.h"
#include "base/text.h"
#include "shops/csv.h"
#include "shops/price_list.h"

namespace quilora {
namespace {

using Words = std::initializer_list<std::string_view>;
using Column = std::optional<std::size_t>;

// Counts digits only, so "55-1234-56" just passes.
constexpr std::size_t MIN_PHONE_DIGITS = 8;
constexpr std::size_t PHONE_KEY_DIGITS = 10;

// Positions in a row, found once from the header and used for all rows. An empty one means that
// the sheet has no such column, and its cells then read as empty text.
struct CatalogColumns {
    Column name, whatsapp, address, maps, category, prices, verified, stars, reviews, timestamp,
        delivery, blocked, sale_modes;
};

bool mentions(std::string_view text, Words words) {
    const std::string folded = fold_accents_lower(text);
    return std::any_of(words.begin(), words.end(),
                       [&](std::string_view word) { return contains(folded, word); });
}

// The leftmost header that contains any of the words wins; the order of the words plays no part.
// One header may serve several fields, as a match does not use it up.
Column find_catalog_column(const CsvRow& header, Words words) {
    for (std::size_t column = 0; column < header.size(); ++column) {
        if (mentions(header[column], words)) return column;
    }
    return std::nullopt;
}

// The headers are the questions of a form that anyone may have worded.
CatalogColumns find_catalog_columns(const CsvRow& header) {
    const auto column = [&](Words words) { return find_catalog_column(header, words); };
    CatalogColumns columns{
        .name = column({"negocio", "nombre"}),
        .whatsapp = column({"whatsapp", "telefono", "celular"}),
        .address = column({"direccion", "domicilio", "ubicacion"}),
        .maps = column({"maps", "mapa"}),
        .category = column({"que vendes", "giro", "categoria", "tipo de negocio"}),
        .prices = column({"precios", "productos"}),
        .verified = column({"verificado"}),
        .stars = column({"estrellas", "calificacion"}),
        .reviews = column({"resenas", "opiniones"}),
        .timestamp = column({"marca temporal", "timestamp", "fecha"}),
        .delivery = column({"entrega", "domicilio"}),
        .blocked = column({"bloqueado", "baja"}),
        .sale_modes = column({"como vendes", "vendes por", "forma de venta"}),
    };
    // "Domicilio" alone is the address.
    if (columns.delivery == columns.address) columns.delivery.reset();
    return columns;
}

bool parse_yes_cell(std::string_view cell) {
    constexpr std::string_view YES[] = {"1",  "s",    "x",         "si",
                                        "ok", "true", "verdadero", "verificado"};
    // The whole cell has to match, so "Sí" is a yes, while "sí, a veces" and an empty cell are
    // not.
    return holds(YES, fold_accents_lower(cell));
}

// One cell may give several modes: "Mayoreo y entrega" gives surtido and mayoreo, in the order of
// the tests. A yes in the delivery column adds surtido unless the text already did, and a shop
// with no mode at all counts as tienda, so the list is never empty.
std::vector<std::string> read_sale_modes(std::string_view cell, bool delivers) {
    std::vector<std::string> modes;
    if (mentions(cell, {"tienda", "mostrador", "local"})) modes.emplace_back("tienda");
    if (mentions(cell, {"domicilio", "entrega", "surt"})) modes.emplace_back("surtido");
    if (mentions(cell, {"pieza", "menudeo", "suelto"})) modes.emplace_back("menudeo");
    if (mentions(cell, {"mayoreo", "mayorista"})) modes.emplace_back("mayoreo");
    if (delivers && !holds(modes, "surtido")) modes.emplace_back("surtido");
    if (modes.empty()) modes.emplace_back("tienda");
    return modes;
}

std::optional<float> read_stars(std::string_view cell) {
    constexpr std::string_view STAR = "★";
    while (cell.starts_with(STAR)) cell.remove_prefix(STAR.size());
    // Accepts a decimal comma: "★ 4,5" has lost its star by now, and the trim drops the blank that
    // stood behind it, which leaves 4.5.
    const std::optional<double> read = parse_real(replace_all(trim(cell), ",", "."));
    // The range holds for the value as stored: 5.00000001 is a 5.
    if (!read || !(std::abs(*read) < 6)) return std::nullopt;
    // The wide check above comes before this cast because a double too large for a float must not
    // be converted. It is written as a negated "less than" so that NaN, which fails every
    // comparison, is turned away as well.
    const auto stars = static_cast<float>(*read);
    if (stars < 0 || stars > 5) return std::nullopt;
    return stars;
}

// Nothing for a shop that is blocked, has no name or cannot be reached.
std::optional<Proveedor> read_shop(const CsvRow& row, const CatalogColumns& columns) {
    const auto cell = [&](Column column) {
        // A row may be shorter than the header; its missing cells read as empty, just like those
        // of a missing column.
        return std::string(column && *column < row.size() ? trim(row[*column]) : "");
    };
    Proveedor shop{
        .nombre = cell(columns.name),
        .telefono = cell(columns.whatsapp),
        .direccion = cell(columns.address),
        .productos = parse_price_list(cell(columns.prices)),
        .formas = read_sale_modes(cell(columns.sale_modes), parse_yes_cell(cell(columns.delivery))),
        .externo = true,
        .maps = cell(columns.maps),
        .estrellas = read_stars(cell(columns.stars)),
        .resenas = parse_u32(digits_only(cell(columns.reviews))),
        .verificado = parse_yes_cell(cell(columns.verified)),
        .actualizado = cell(columns.timestamp),
    };
    if (shop.nombre.empty() || digits_only(shop.telefono).size() < MIN_PHONE_DIGITS ||
        parse_yes_cell(cell(columns.blocked))) {
        return std::nullopt;
    }
    // Folding turns "Ferretería" into "ferreteria", the spelling that store scopes use for their
    // category keys.
    if (const std::string category = cell(columns.category); !category.empty()) {
        shop.categorias.push_back(fold_accents_lower(category));
    }
    for (Producto& product : shop.productos) {
        // Each price carries the date of the form entry, or a fixed label when the sheet has no
        // date for the row.
        product.actualizado = shop.actualizado.empty() ? "lista del local" : shop.actualizado;
    }
    return shop;
}

// The same with and without the country code.
std::string phone_key(const Proveedor& shop) {
    const std::string digits = digits_only(shop.telefono);
    // Keeps the last 10 digits: "+52 55 1234 5678" has 12 and gives 5512345678, the same as
    // without the 52. The min keeps the start from wrapping below zero for a number of 8 or 9
    // digits, which is used whole.
    return digits.substr(digits.size() - std::min(digits.size(), PHONE_KEY_DIGITS));
}

// A shop that fills in the form again keeps its standing, and its prices unless it gave new ones.
void update_shop(Proveedor& earlier, Proveedor later) {
    // Whatever is not carried over here, such as the address or the map link, comes from the later
    // row even if it is blank there. The products have to be moved out before the last line
    // overwrites the earlier shop.
    later.verificado = later.verificado || earlier.verificado;
    if (!later.estrellas) later.estrellas = earlier.estrellas;
    if (!later.resenas) later.resenas = earlier.resenas;
    if (later.productos.empty()) later.productos = std::move(earlier.productos);
    earlier = std::move(later);
}

}  // namespace

Result<std::vector<Proveedor>> import_catalog_csv(std::string_view text) {
    const std::vector<CsvRow> rows = parse_csv(text);
    // An empty text has no header row, so it gets no columns and ends in the same error as a sheet
    // without the two needed ones.
    const CatalogColumns columns = rows.empty() ? CatalogColumns() : find_catalog_columns(rows[0]);
    if (!columns.name || !columns.whatsapp) {
        return fail("la hoja no trae las columnas de nombre y WhatsApp");
    }

    std::vector<Proveedor> shops;
    std::unordered_map<std::string, std::size_t> position_by_phone;
    // Skipping the header is valid because a text without rows has already returned above.
    for (const CsvRow& row : std::span(rows).subspan(1)) {
        std::optional<Proveedor> shop = read_shop(row, columns);
        if (!shop) continue;
        // The size taken here is the position the shop will get if its phone is new; for a known
        // phone the stored position stays. Positions are kept instead of pointers because
        // push_back may move the shops in memory. A merged shop keeps the place of its first row.
        const auto [entry, is_new] = position_by_phone.try_emplace(phone_key(*shop), shops.size());
        if (is_new) {
            shops.push_back(*std::move(shop));
        } else {
            update_shop(shops[entry->second], *std::move(shop));
        }
    }
    return shops;
}

}  // namespace quilora
