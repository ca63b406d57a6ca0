#include "screens/assistant/ollama_panel.h"

#include "ai/local_models.h"
#include "ai/providers.h"
#include "app/ai_jobs.h"
#include "app/saving.h"
#include "app/widgets.h"
#include "screens/assistant/setting_rows.h"

namespace quilora {
namespace {

std::string describe_model(const AiSetupStatus& status, const RecommendedModel& model) {
    const ModelSize size = get_model_size(status, model.name);
    return fmt::format("{} · {}{} · {}", model.name, size.measured ? "" : "≈",
                       format_model_size(size.bytes), model.description);
}

void show_download_progress(Ui& ui, DownloadProgress progress) {
    const std::string done = format_model_size(progress.done);
    if (progress.total == 0) return ui.progress_bar(0, done);
    ui.progress_bar(static_cast<float>(progress.done) / static_cast<float>(progress.total),
                    fmt::format("{} de {}", done, format_model_size(progress.total)));
}

void show_busy_row(Ui& ui, const AiSetupStatus& status) {
    ui.row([&] {
        ui.spinner();
        ui.label(*status.busy, {.size = 12, .color = palette().warning});
    });
    if (status.progress) show_download_progress(ui, *status.progress);
}

void show_install_panel(Ui& ui, App& app, const AiSetupStatus& status) {
    ui.label(
        "Ollama no está instalado. Es gratis y corre en tu PC: tus listas no salen de tu "
        "computadora.",
        {.size = 12});
    const std::string installer = status.installer_size ? format_model_size(*status.installer_size)
                                                        : "no pude consultar el peso";
    ui.label("Instalador de Ollama: " + installer, secondary_text(11.5f));
    ui.label(R"(Elige el modelo (el "cerebro" que se descarga):)", secondary_text(11.5f));
    std::string& chosen = app.model_name_text;
    for (const RecommendedModel& model : RECOMMENDED_MODELS) {
        if (ui.radio(describe_model(status, model), model.name == chosen, 12).changed) {
            chosen = model.name;
        }
    }

    const std::string download =
        format_model_size(get_model_size(status, chosen).bytes + status.installer_size.value_or(0));
    if (primary_button(ui, fmt::format("Instalar Ollama + {} ({})", chosen, download)).clicked) {
        start_ollama_install(app, chosen);
    }
    if (get_env_api_key("claude") &&
        secondary_button(ui, "O usar Claude (ya tienes clave)").clicked) {
        app.config.ia.proveedor = "claude";
        save_config(app);
    }
}

void show_recommended_model_row(Ui& ui, App& app, const AiSetupStatus& status,
                                const RecommendedModel& model) {
    ui.row([&] {
        if (secondary_button(ui, "Descargar").clicked) {
            start_model_pull(app, std::string(model.name));
        }
        ui.label(describe_model(status, model), secondary_text(11.5f));
    });
}

void show_first_model_panel(Ui& ui, App& app, const AiSetupStatus& status) {
    ui.label("Ollama está encendido pero no tiene modelo. Descarga uno:", {.size = 12});
    for (const RecommendedModel& model : RECOMMENDED_MODELS) {
        show_recommended_model_row(ui, app, status, model);
    }
}

// Under any tag.
bool has_model_family(const AiSetupStatus& status, std::string_view model) {
    const std::string_view family = model.substr(0, model.find(':'));
    return std::ranges::any_of(status.models,
                               [&](const std::string& name) { return name.starts_with(family); });
}

void show_add_model_menu(Ui& ui, App& app, const AiSetupStatus& status) {
    const std::string& configured = app.config.ia.ollama_vision;
    const std::string vision(configured.empty() ? DEFAULT_VISION_MODEL : configured);
    if (ui.entry(fmt::format("{} · ≈6 GB · lee fotos de listas y tickets{}", vision,
                             has_model_family(status, vision) ? " (ya lo tienes)" : ""))
            .clicked) {
        start_model_download(app, vision);
    }
    ui.separator();
    for (const RecommendedModel& model : RECOMMENDED_MODELS) {
        if (ui.entry(describe_model(status, model)).clicked) {
            start_model_pull(app, std::string(model.name));
        }
    }
}

void show_ollama_model_row(Ui& ui, App& app, const AiSetupStatus& status) {
    show_setting_row(ui, "Modelo", [&] {
        show_model_combo(ui, app, "ollama_model", app.config.ia.ollama_modelo, status.models);
        if (secondary_button(ui, "↻").tooltip("Volver a buscar Ollama").clicked) {
            start_ai_setup_probe(app);
        }
        ui.menu("+ modelo", {}, [&] { show_add_model_menu(ui, app, status); });
    });
    if (status.ollama_running != true) return;
    ui.label(fmt::format("✔ Ollama encendido · {} modelos", status.models.size()),
             {.size = 11, .color = palette().accent});
}

}  // namespace

void show_ollama_panel(Ui& ui, App& app, const AiSetupStatus& status) {
    if (status.busy) {
        show_busy_row(ui, status);
    } else if (status.ollama_installed == false) {
        show_install_panel(ui, app, status);
    } else if (status.ollama_running == true && status.models.empty()) {
        show_first_model_panel(ui, app, status);
    } else {
        show_ollama_model_row(ui, app, status);
    }
    if (status.error) ui.label(*status.error, {.size = 11.5f, .color = palette().danger});
    if (status.notice) ui.label(*status.notice, {.size = 11, .color = palette().accent});
}

}  // namespace quilora
