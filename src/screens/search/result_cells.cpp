/*
 * Draws the cells of one result row: product with badges, store with its location, way of sale,
 * piece price with a bar, and cost of the wanted quantity. The cells read App and the row as const
 * and keep nothing between draws; only the product cell reports back, returning whether its name
 * was clicked so that the caller can act. What takes a view of the whole table, such as the
 * cheapest flag, the nearby matches and the highest piece price, comes in as an argument.
 */
#include "screens/search/result_cells.h"

#include <algorithm>

#include "app/offer_widgets.h"
#include "app/page_jobs.h"
#include "app/supplier_actions.h"
#include "app/widgets.h"
#include "base/dates.h"
#include "base/lists.h"
#include "base/text.h"
#include "model/matching.h"
#include "model/money.h"
#include "model/pricing.h"
#include "shops/distance.h"
#include "shops/suppliers.h"

namespace quilora {
namespace {

struct Badge {
    std::string text;
    Color color;
    // This runs each time a badge is made without a background of its own, so it follows the
    // palette of that moment.
    Color background = palette().field_fill;
};

// The order is the order of importance: show_result_badges hides from the end, so a badge added
// earlier stays visible longer in a narrow column.
std::vector<Badge> collect_badges(const App& app, const Offer& offer, bool cheapest,
                                  std::string_view today) {
    const Palette& colors = palette();
    std::vector<Badge> badges;
    if (cheapest) badges.push_back({"Más barato", colors.on_accent, colors.accent});
    if (is_price_confirmed(app, offer.url)) {
        badges.push_back({"✔ precio confirmado", colors.accent});
    }
    if (looks_like_accessory(app.searched_query, offer.name)) {
        badges.push_back({"accesorio", colors.info});
    }
    if (is_wholesale(offer, ResultFilters::mayoreo_min_piezas)) {
        badges.push_back({"mayoreo", colors.text_secondary});
    }
    if (is_promotion(offer)) {
        // A promotion for which discount_label has no text is still marked, with the word "promo".
        badges.push_back(
            {discount_label(offer).value_or("promo"), colors.warning, colors.notice_fill});
    }
    const auto previous = find_previous_price(app.history, offer.url, offer.price, today);
    // A price seen before adds a badge only when it differs; a change of -0.08 ends in "-8%".
    if (previous && !previous->is_same()) {
        badges.push_back({fmt::format("{} {} · {:+.0f}%", relative_day_label(previous->day, today),
                                      format_currency(previous->price), previous->change * 100),
                          change_color(previous->change)});
    }
    if (is_sold_out(offer)) badges.push_back({"sin existencia", colors.danger});
    return badges;
}

// Half a badge could be half an amount, so those that do not fit go behind an ellipsis.
void show_result_badges(Ui& ui, std::span<const Badge> badges) {
    constexpr float GAP = 4;
    // Each badge takes its width and a gap, but no gap follows the last one, so one gap is added
    // here to make up for it. With 100 available and badges of 40, 30 and 22 the room goes 104,
    // 60, 26, 0, and all three fit exactly.
    float room = ui.available().x + GAP;
    // The space to hold back, while more badges follow, so that the ellipsis itself still fits.
    const float ellipsis = badge_width(ui, "…") + GAP;
    // These views point into the caller's badges, which must last until the tooltip text has been
    // joined.
    std::vector<std::string_view> left_out;
    ui.row({.gap = GAP}, [&] {
        for (const Badge& badge : badges) {
            room -= badge_width(ui, badge.text) + GAP;
            // The last badge needs no space for an ellipsis, so 0 left is enough for it. Once one
            // badge is left out the rest follow, even one narrow enough to fit, so the visible
            // ones are always the first of the list.
            if (left_out.empty() && room >= (&badge == &badges.back() ? 0 : ellipsis)) {
                show_badge_label(ui, badge.text, badge.color, badge.background);
            } else {
                left_out.push_back(badge.text);
            }
        }
        if (left_out.empty()) return;
        show_badge_label(ui, "…", palette().text_secondary, palette().field_fill)
            .tooltip(join(left_out, "\n"));
    });
}

// The supplier may be null; the line then takes the second wording with nothing after "tel.".
std::string supplier_line(const Proveedor* supplier) {
    if (supplier && supplier->externo) {
        return fmt::format("local sin página {} · sin depósitos · {}",
                           proveedor_rating_label(*supplier), supplier->telefono);
    }
    return fmt::format("proveedor local · tel. {}", supplier ? supplier->telefono : "");
}

void show_store_location_line(Ui& ui, std::string_view text, Color dot) {
    ui.row({.gap = 4}, [&] {
        show_dot(ui, dot, 3.5f);
        // The line is cut to the width of the cell, so the tooltip repeats the text in full.
        ui.label(text, one_line(muted_text(11))).tooltip(text);
    });
}

std::string sale_mode_explanation(Pack pack) {
    if (pack.kind == PackKind::Suelto) return "Se vende por pieza";
    if (pack.kind == PackKind::Kit) return "Juego de piezas surtidas: no se venden sueltas";
    // Reached by the remaining kind, the box of equal pieces, the only one whose explanation uses
    // the count.
    return fmt::format("Caja o paquete con {} piezas iguales", pack.count);
}

// The noun is in the singular. The quantity cell makes the plural by adding an "s", which suits
// all three words, so a new one must allow that too.
std::string_view pack_noun(PackKind kind) {
    return kind == PackKind::Suelto ? "pza" : kind == PackKind::Caja ? "caja" : "kit";
}

}  // namespace

bool show_result_product_cell(Ui& ui, const App& app, const Offer& offer, bool cheapest,
                              std::string_view today) {
    // The open offer is a copy held by App, so it is recognised by its url and not by its address.
    const bool open = app.detail_offer && app.detail_offer->url == offer.url;
    const Text style{
        .size = 13, .color = open ? palette().accent : palette().text, .clickable = true};
    const Response name = ui.label(offer.name, one_line(style))
                              .tooltip(offer.name + "\nClic para ver foto e historial");
    // The temporary list of badges lives until this call returns, which is long enough for the
    // span and the views taken from it.
    show_result_badges(ui, collect_badges(app, offer, cheapest, today));
    return name.clicked;
}

void show_result_store_cell(Ui& ui, const App& app, const Offer& offer,
                            const NearbyMatches& matches) {
    const Palette& colors = palette();
    const std::string star = holds(app.tiendas_favoritas, offer.store) ? "★ " : "";
    ui.label(star + certified_store_label(offer),
             one_line({.size = 13, .color = offer.certified ? colors.text : colors.text_secondary}))
        .tooltip(offer.store);

    // The first case that holds decides the line: a branch nearby, then a local supplier, then
    // online. A supplier with a matched branch therefore shows its distance and not its telephone.
    if (const auto match = matches.find(offer.store); match != matches.end()) {
        const NearbyShop& shop = *match->second;
        show_store_location_line(ui,
                                 fmt::format("{} · {}", distance_label(shop.distancia_km),
                                             shop.direccion.empty() ? "sucursal" : shop.direccion),
                                 colors.accent);
    } else if (is_supplier_offer(offer)) {
        // The result of find_supplier goes straight on without a test, because supplier_line
        // accepts null.
        show_store_location_line(ui, supplier_line(find_supplier(app, offer.store)),
                                 colors.warning);
    } else {
        show_store_location_line(ui, "En línea · envío a domicilio", colors.info);
    }
}

void show_result_sale_mode_cell(Ui& ui, Pack pack) {
    const Color color = pack.kind == PackKind::Kit ? palette().warning : palette().text;
    ui.label(pack_label(pack), {.size = 12, .color = color, .overflow = Overflow::Extend})
        .tooltip(sale_mode_explanation(pack));
}

void show_result_piece_price_cell(Ui& ui, const ResultRow& row, double max_piece_price) {
    const double price = piece_price(*row.offer);
    // For a kit the price per piece is only an average, so it is muted and explained in a tooltip.
    if (row.pack.kind == PackKind::Kit) {
        ui.label(format_money(price) + " c/u", money_text(11.5f, palette().text_muted))
            .tooltip(
                "Promedio de las piezas del kit. No se venden sueltas: hay que comprar el kit "
                "completo.");
    } else {
        ui.label(format_money(price), money_text(12));
    }
    // A maximum of 0 would mean dividing by zero, so the share is then 0. The maximum must be no
    // lower than this row's price, or the share passes 1 and the filled part outgrows its track.
    const float share = max_piece_price > 0 ? static_cast<float>(price / max_piece_price) : 0;
    ui.canvas({.size = {70, 7}}, [&](const Painter& painter) {
        const Rect bar = painter.area.inset({0, 2, 0, 0});
        painter.fill(bar, palette().field_fill, 3);
        // For a bar 70 wide, a price of 5 against a maximum of 20 fills 17.5. Very small shares
        // are raised to 3, so that the cheapest rows still show a mark.
        painter.fill(Rect::at(bar.min, {std::max(bar.width() * share, 3.0f), bar.height()}),
                     palette().accent, 3);
    });
}

void show_result_quantity_cost_cell(Ui& ui, const ResultRow& row, std::uint32_t wanted,
                                    bool cheapest) {
    const std::uint32_t packs = packs_needed(wanted, row.offer->pieces);
    ui.label(format_currency(cost_for_quantity(*row.offer, wanted)),
             cheapest ? strong(money_text(12.5f, palette().accent)) : money_text());
    // Only exactly 1 stays singular: "1 caja", "3 cajas".
    ui.label(fmt::format("{} {}{}", packs, pack_noun(row.pack.kind), packs == 1 ? "" : "s"),
             one_line(muted_text(10.5f)));
}

}  // namespace quilora
