#include "screens/assistant/assistant_form.h"

#include "ai/providers.h"
#include "app/ai_jobs.h"
#include "app/quote_jobs.h"
#include "app/saving.h"
#include "app/widgets.h"
#include "screens/assistant/ai_settings.h"

namespace quilora {
namespace {

constexpr std::string_view GOAL_EXAMPLES[] = {"PC gamer para 1440p", "Remodelar un baño completo",
                                              "Oficina en casa para 2 personas", "Puesto de tacos",
                                              "Instalación eléctrica de un local"};

struct ProviderChoice {
    AiProvider provider;
    std::string_view value;
    std::string_view label;
};

constexpr ProviderChoice PROVIDER_CHOICES[] = {{AiProvider::Ollama, "ollama", "Ollama (gratis)"},
                                               {AiProvider::Claude, "claude", "Claude"},
                                               {AiProvider::Otra, "otra", "Otra IA"}};

void show_goal_examples(Ui& ui, App& app) {
    ui.wrap({.gap = 6}, [&] {
        for (const std::string_view example : GOAL_EXAMPLES) {
            if (pill_button(ui, example).clicked) app.assistant_goal = example;
        }
    });
}

void show_assistant_goal_card(Ui& ui, App& app) {
    show_card(ui, [&] {
        show_muted_label(ui, "¿Qué quieres armar o comprar?");
        ui.field(app.assistant_goal,
                 {.hint = "Ej. Quiero armar una PC gamer para jugar en 1440p y hacer streams",
                  .width = FILL,
                  .rows = 4});
        show_goal_examples(ui, app);
    });
}

void show_plan_budget_field(Ui& ui, App& app) {
    ui.column({.width = 130}, [&] {
        show_muted_label(ui, "Presupuesto total");
        ui.field(app.assistant_budget, {.hint = "$ sin límite", .width = FILL, .size = 15});
    });
}

// Choosing Ollama, also again, looks for it anew: the way back for one just installed by hand.
// Choosing it again waits while a set-up step runs, as the panel's own "↻" does: a second look
// would end that step's busy line and offer its buttons again while it is still at work.
void show_ai_provider_radios(Ui& ui, App& app) {
    for (const ProviderChoice& choice : PROVIDER_CHOICES) {
        const bool selected = get_ai_provider(app.config.ia) == choice.provider;
        const Response response = ui.radio(choice.label, selected, 12);
        if (response.changed) {
            app.config.ia.proveedor = choice.value;
            save_config(app);
        }
        if (!response.clicked || choice.provider != AiProvider::Ollama) continue;
        if (response.changed || !app.ai_setup->snapshot().busy) start_ai_setup_probe(app);
    }
}

void show_ai_choice(Ui& ui, App& app) {
    ui.column([&] {
        show_muted_label(ui, "¿Con qué IA?");
        ui.row({.min_height = 28, .gap = 6}, [&] { show_ai_provider_radios(ui, app); });
    });
}

void show_assistant_budget_card(Ui& ui, App& app) {
    show_card(ui, [&] {
        ui.row({.gap = 10, .align = Align::Start}, [&] {
            show_plan_budget_field(ui, app);
            show_ai_choice(ui, app);
        });
        show_ai_settings(ui, app);
    });
}

void show_plan_button(Ui& ui, App& app) {
    Button style = primary_style(!app.planning);
    style.min_size = {FILL, 42};
    if (ui.button(app.planning ? "La IA está armando la lista…" : "✨  Armar con IA", style)
            .clicked) {
        start_assistant_plan(app);
    }
}

void show_plan_waiting_note(Ui& ui) {
    ui.row([&] {
        ui.spinner();
        ui.label("Puede tardar un poco con modelos grandes de Ollama.", muted_text(11.5f));
    });
}

void show_ai_notes(Ui& ui, const Plan& plan) {
    show_card(ui, [&] {
        show_muted_label(ui, "Notas de la IA");
        for (const std::string& note : plan.notas) ui.label("• " + note, secondary_text(12.5f));
    });
}

}  // namespace

void show_assistant_form(Ui& ui, App& app, float width) {
    ui.column({.width = width, .gap = 10}, [&] {
        ui.column({.gap = 4}, [&] {
            ui.label("Asistente", {.size = 24, .strong = true});
            ui.label(
                "Dile qué quieres armar y cuánto tienes. La IA arma la lista; los precios salen de "
                "las tiendas.",
                secondary_text(12.5f));
        });
        ui.columns({.count = 2, .min_width = 410, .gap = {10, 10}}, [&] {
            show_assistant_goal_card(ui, app);
            show_assistant_budget_card(ui, app);
        });
        show_plan_button(ui, app);
        if (app.planning) show_plan_waiting_note(ui);
        if (app.plan_error) ui.label(*app.plan_error, {.size = 12.5f, .color = palette().danger});
        if (app.plan && !app.plan->notas.empty()) show_ai_notes(ui, *app.plan);
        ui.label(
            "La IA solo propone qué comprar. Precios, existencias y el ajuste al presupuesto los "
            "calcula la app con datos de las tiendas.",
            muted_text(10.5f));
    });
}

}  // namespace quilora
