#include "screens/assistant/ai_settings.h"

#include "ai/providers.h"
#include "app/ai_jobs.h"
#include "app/saving.h"
#include "app/status.h"
#include "app/widgets.h"
#include "mcp/claude_desktop.h"
#include "screens/assistant/ollama_panel.h"
#include "screens/assistant/setting_rows.h"

namespace quilora {
namespace {

struct KeyPrompt {
    std::string_view provider_id;
    std::string_view hint;
    // Shown while the environment's key stands in for an empty field.
    std::string_view found;
};

void show_key_row(Ui& ui, App& app, std::string& key, const KeyPrompt& prompt) {
    const bool in_environment = get_env_api_key(prompt.provider_id).has_value();
    show_setting_row(ui, "Clave API", [&] {
        const std::string_view hint = in_environment ? "usando la de tu Windows" : prompt.hint;
        if (ui.field(key, {.hint = hint, .password = true}).changed) save_config(app);
    });
    if (in_environment && key.empty()) show_readiness(ui, prompt.found);
}

void connect_desktop(App& app) {
    const Result<std::string> connected = connect_claude_desktop();
    if (!connected) return show_status(app, connected.error().text);
    app.ai_setup->update([](AiSetupStatus& status) { status.claude_desktop_connected = true; });
    show_status(app, *connected);
}

void show_claude_panel(Ui& ui, App& app, const AiSetupStatus& status) {
    IaConfig& ai = app.config.ia;
    show_key_row(
        ui, app, ai.claude_api_key,
        {"claude", "sk-ant-…",
         "✔ Encontré tu clave de Claude en Windows (ANTHROPIC_API_KEY): ya puedes usarla."});
    ui.label(
        fmt::format("Modelo: {} · se cobra por uso en tu cuenta de Anthropic", ai.claude_modelo),
        muted_text(11));
    if (!status.claude_desktop_found) return;

    if (status.claude_desktop_connected) {
        show_readiness(ui,
                       "✔ Claude Desktop ya está conectado: pídele precios desde ahí, con tu plan "
                       "y sin clave.");
    } else if (secondary_button(ui, "Conectar con Claude Desktop (sin clave)")
                   .tooltip(
                       "Claude Desktop podrá buscar precios y armar tu presupuesto con esta app")
                   .clicked) {
        connect_desktop(app);
    }
}

void show_otra_preset_row(Ui& ui, App& app) {
    show_setting_row(ui, "IA", [&] {
        ui.combo(get_otra_label(app.config.ia), {.id = "otra_ia", .width = 220}, [&] {
            for (const ProviderPreset& preset : PROVIDER_PRESETS) {
                if (ui.entry(preset.label, preset.id == app.config.ia.otra_id).clicked) {
                    choose_otra_preset(app, preset);
                }
            }
        });
    });
}

void show_otra_model_row(Ui& ui, App& app) {
    show_setting_row(ui, "Modelo", [&] {
        show_model_combo(ui, app, "otra_model", app.config.ia.otra_modelo, app.model_names,
                         "Toca ↻ para ver los modelos");
        if (secondary_button(ui, "↻").tooltip("Ver los modelos de esta IA").clicked) {
            start_model_list(app);
        }
    });
}

void show_otra_panel(Ui& ui, App& app, const AiSetupStatus& status) {
    IaConfig& ai = app.config.ia;
    show_otra_preset_row(ui, app);
    if (ai.otra_id != LMSTUDIO_ID) {
        show_key_row(
            ui, app, ai.otra_clave,
            {ai.otra_id, "pega tu clave", "✔ Encontré tu clave en Windows: ya puedes usarla."});
    } else if (status.lmstudio_running) {
        show_readiness(ui, "✔ LM Studio está abierto en tu PC");
    } else {
        show_readiness(ui, "Abre LM Studio y activa su servidor local (Developer → Start server)");
    }
    show_otra_model_row(ui, app);
    if (app.model_list_status) show_readiness(ui, *app.model_list_status, 11);
}

}  // namespace

void show_ai_settings(Ui& ui, App& app) {
    const AiSetupStatus status = app.ai_setup->snapshot();
    switch (get_ai_provider(app.config.ia)) {
        case AiProvider::Ollama:
            return show_ollama_panel(ui, app, status);
        case AiProvider::Claude:
            return show_claude_panel(ui, app, status);
        case AiProvider::Otra:
            return show_otra_panel(ui, app, status);
    }
}

}  // namespace quilora
