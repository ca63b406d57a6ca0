#include "screens/assistant/assistant_tab.h"

#include "app/demo.h"
#include "app/logo.h"
#include "app/proposal.h"
#include "app/quote_jobs.h"
#include "app/widgets.h"
#include "model/money.h"
#include "screens/assistant/assistant_form.h"
#include "screens/assistant/plan_table.h"

namespace quilora {
namespace {

constexpr float FORM_WIDTH = 410;
// In a narrower window the plan's table would be cramped beside the form.
constexpr float SIDE_BY_SIDE_WIDTH = 1320;

void show_plan_empty(Ui& ui, App& app, float top) {
    ui.column({.width = FILL, .gap = 10, .align = Align::Center, .padding = {0, top, 0, 0}}, [&] {
        show_logo(ui, 72);
        ui.label("Tu propuesta aparece aquí", {.size = 20, .strong = true});
        ui.label(R"(Ejemplos: "PC gamer con $25,000", "remodelar un baño con $40,000", )"
                 R"("oficina para 2 personas".)",
                 {.size = 13, .color = palette().text_secondary, .align = Align::Center});
        if (secondary_button(ui, "Ver un ejemplo sin internet").clicked) load_demo_data(app);
    });
}

void show_plan_title_row(Ui& ui, const App& app) {
    ui.row([&] {
        show_page_title(ui, app.plan->titulo);
        if (app.plan_quotes_pending == 0) return;
        ui.spinner();
        ui.label(fmt::format("Buscando precios en {} tiendas…", app.plan_quotes_pending),
                 {.size = 12.5f, .color = palette().warning, .overflow = Overflow::Extend});
    });
}

std::string verdict_note(const Proposal& proposal) {
    if (!proposal.within_budget) return "Quita opcionales o sube el presupuesto";
    if (proposal.removed == 0) return "Todo cabe";
    return fmt::format("Se quitaron {} opcionales", proposal.removed);
}

void show_plan_verdict(Ui& ui, const Proposal& proposal) {
    Box frame = show_card_frame({14, 10});
    frame.gap = 3;
    ui.column(frame, [&] {
        show_muted_label(ui, "Veredicto");
        ui.row({.min_height = 30}, [&] {
            const bool within = proposal.within_budget;
            ui.label(within ? "Dentro del presupuesto" : "Revisar",
                     {.size = 20, .color = within ? palette().accent : palette().warning});
        });
        ui.label(verdict_note(proposal), secondary_text(11.5f));
    });
}

void show_plan_totals(Ui& ui, const Proposal& proposal) {
    ui.columns({.count = 3}, [&] {
        show_stat_card(ui, "Total de la propuesta", format_currency(proposal.total),
                       fmt::format("{} artículos con precio", proposal.priced), true);
        if (!proposal.budget) {
            show_stat_card(ui, "Presupuesto", "Sin límite", "Se elige lo más barato");
            show_stat_card(ui, "Faltan precios", std::to_string(proposal.missing),
                           "artículos sin opciones todavía");
            return;
        }
        show_stat_card(ui, "Tu presupuesto", format_currency(*proposal.budget),
                       (proposal.within_budget ? "Te sobran " : "Te pasas por ") +
                           format_currency(proposal.margin));
        show_plan_verdict(ui, proposal);
    });
}

// Drawn last, since a new search drops the offers that the proposal points to.
void show_plan_actions(Ui& ui, App& app, const Proposal& proposal) {
    ui.wrap([&] {
        if (primary_button(ui, "Agregar todo al presupuesto", proposal.total > 0).clicked) {
            add_purchases_to_budget(app, collect_chosen_plan_offers(proposal));
        }
        if (secondary_button(ui, "Volver a buscar precios", app.plan_quotes_pending == 0).clicked) {
            start_plan_quote(app);
        }
        if (app.plan_choices.empty()) return;
        if (secondary_button(ui, "Volver a la elección automática").clicked) {
            app.plan_choices.clear();
        }
    });
}

void show_plan_proposal(Ui& ui, App& app, bool whole_table) {
    const Proposal proposal = make_proposal(app);
    ui.column({.width = FILL, .gap = 10}, [&] {
        show_plan_title_row(ui, app);
        show_plan_totals(ui, proposal);
        show_table_card(ui, [&] { show_plan_table(ui, app, proposal, whole_table); });
        show_plan_actions(ui, app, proposal);
    });
}

}  // namespace

void show_asistente_tab(Ui& ui, App& app) {
    const Box page{.width = FILL, .gap = 18, .align = Align::Start};
    if (ui.window_size().x >= SIDE_BY_SIDE_WIDTH) {
        ui.row(page, [&] {
            show_assistant_form(ui, app, FORM_WIDTH);
            app.plan ? show_plan_proposal(ui, app, false) : show_plan_empty(ui, app, 120);
        });
        return;
    }
    // Under the form, a proposal would arrive out of sight.
    ui.column(page, [&] {
        if (app.plan) show_plan_proposal(ui, app, true);
        show_assistant_form(ui, app, FILL);
        if (!app.plan) show_plan_empty(ui, app, 0);
    });
}

}  // namespace quilora
