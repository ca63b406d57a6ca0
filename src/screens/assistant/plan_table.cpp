#include "screens/assistant/plan_table.h"

#include "app/links.h"
#include "app/offer_widgets.h"
#include "app/results.h"
#include "app/widgets.h"
#include "model/money.h"
#include "shops/distance.h"

namespace quilora {
namespace {

void show_plan_include_cell(Ui& ui, App& app, std::size_t index) {
    if (index >= app.plan_included.size()) return;
    bool included = app.plan_included[index];
    if (ui.checkbox("", included).changed) app.plan_included[index] = included;
}

void show_plan_item_cell(Ui& ui, const ProposalRow& row) {
    const PlanItem& item = row.item;
    ui.row({.gap = 4}, [&] {
        ui.label(item.nombre, one_line(row.included ? Text{.size = 13.5f} : muted_text(13.5f)))
            .tooltip(item.nombre);
        if (is_optional_item(item)) {
            show_badge_label(ui, "opcional", palette().text_secondary, palette().field_fill);
        }
    });
    const std::string detail = item.nota.empty() ? "busca: " + item.busqueda : item.nota;
    ui.label(detail, one_line(muted_text(10.5f))).tooltip(detail);
}

void show_plan_share_cell(Ui& ui, const ProposalRow& row) {
    if (row.share) {
        ui.label(format_currency(*row.share), money_text(12));
    } else {
        ui.label("—", muted_text(12));
    }
    ui.label(fmt::format("{:.0f}%", row.item.porcentaje), muted_text(10.5f));
}

void show_missing_choice(Ui& ui, const App& app, const ProposalRow& row) {
    if (!row.included) {
        ui.label("Quitado por ti", muted_text(12));
    } else if (row.removed) {
        ui.label("Se quitó para no pasarte del presupuesto",
                 {.size = 12, .color = palette().warning});
    } else if (app.plan_quotes_pending > 0) {
        ui.label("Buscando…", muted_text(12));
    } else {
        ui.label("Sin precios: prueba en Buscar con otras palabras", muted_text(12));
    }
}

void show_offer_place(Ui& ui, const Offer& offer, const NearbyMatches& store_branches) {
    const auto branch = store_branches.find(offer.store);
    const bool online = branch == store_branches.end();
    const std::string place =
        online ? "en línea" : "tienda física a " + distance_label(branch->second->distancia_km);
    show_dot(ui, online ? palette().info : palette().accent, 3.5f);
    // A narrow window cuts it short.
    const std::string label = fmt::format("{} · {}", certified_store_label(offer), place);
    ui.label(label, one_line(secondary_text(11))).tooltip(label);
}

void show_plan_choice_cell(Ui& ui, const App& app, const ProposalRow& row,
                           const NearbyMatches& store_branches) {
    const Offer* offer = row.chosen();
    if (!offer) return show_missing_choice(ui, app, row);
    ui.label(offer->name, one_line({.size = 12.5f})).tooltip(offer->name);
    ui.row({.gap = 4}, [&] {
        show_offer_place(ui, *offer, store_branches);
        show_discount_badge(ui, *offer);
        ui.label(fmt::format("opción {} de {}", *row.choice + 1, row.candidates.size()),
                 {.size = 10.5f, .color = palette().text_muted, .overflow = Overflow::Extend});
    });
}

void show_plan_row_actions_cell(Ui& ui, App& app, const Proposal& proposal, std::size_t index) {
    const ProposalRow& row = proposal.rows[index];
    if (!row.choice) return;
    ui.row({.width = FILL, .gap = 4, .justify = Align::End}, [&] {
        if (row.candidates.size() > 1 &&
            secondary_button(ui, "⟳").tooltip("Ver otra opción").clicked) {
            pick_next_option(app, proposal, index);
        }
        if (secondary_button(ui, "↗").tooltip("Abrir en la tienda").clicked) {
            open_link(app, row.chosen()->url);
        }
    });
}

}  // namespace

void show_plan_table(Ui& ui, App& app, const Proposal& proposal, bool whole) {
    Table table{.scroll = {.id = "plan", .height = FIT},
                .columns = {{"", 22},
                            {"ARTÍCULO", 200, 140},
                            {"CANT.", 40},
                            {"LE TOCA", 80},
                            {"ELECCIÓN Y DÓNDE COMPRAR", FILL, 260},
                            {"COSTO", 84},
                            {"", 72}},
                .rows = proposal.rows.size(),
                .row_height = 52};
    table.scroll.min_height = whole ? table.whole_height() : std::min(table.whole_height(), 200.0f);

    const NearbyMatches store_branches = match_nearby_shops(app);
    ui.table(table, [&](const TableRow& cells) {
        const ProposalRow& row = proposal.rows[cells.index];
        cells.cell([&] { show_plan_include_cell(ui, app, cells.index); });
        cells.cell([&] { show_plan_item_cell(ui, row); });
        cells.cell([&] { ui.label(std::to_string(row.item.cantidad), {.size = 13}); });
        cells.cell([&] { show_plan_share_cell(ui, row); });
        cells.cell([&] { show_plan_choice_cell(ui, app, row, store_branches); });
        cells.cell([&] {
            if (!row.choice) return;
            ui.label(format_currency(row.cost), money_text(12.5f, palette().accent));
        });
        cells.cell([&] { show_plan_row_actions_cell(ui, app, proposal, cells.index); });
    });
}

}  // namespace quilora
