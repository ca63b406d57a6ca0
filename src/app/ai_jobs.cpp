/*
 * Starts the background work of the AI features and applies its results to the App. The jobs
 * capture copies of the settings they need and not the App itself; what they find comes back as a
 * message for an apply_message, or through the shared setup status. `services` is captured by
 * reference, so app.services must outlive the jobs. Generation and ticket numbers tell a current
 * answer from a late one.
 */
#include "app/ai_jobs.h"

#include "ai/local_models.h"
#include "ai/ollama_install.h"
#include "ai/photo_reading.h"
#include "ai/providers.h"
#include "ai/setup_probe.h"
#include "app/jobs.h"
#include "app/saving.h"

namespace quilora {

bool check_ai_ready(const App& app) {
    return check_ai_ready(app.config.ia, app.ai_setup->snapshot());
}

void start_ai_setup_probe(App& app) {
    if (app.demo_mode || app.screenshot_path) return;
    // Copying the handle shares the status, so what the job writes shows in app.ai_setup.
    app.jobs->start([setup = *app.ai_setup, url = app.config.ia.ollama_url,
                     &services = app.services, system = app.surroundings.system](Jobs&) {
        probe_ai_setup(setup, url, services, system);
    });
}

void start_ollama_install(App& app, std::string model) {
    app.jobs->start([setup = *app.ai_setup, url = app.config.ia.ollama_url, model,
                     &services = app.services, system = app.surroundings.system](Jobs& jobs) {
        // The model is announced only if the installation succeeds, so a failed one leaves the
        // chosen model as it was.
        if (run_ollama_install_job(setup, url, model, services, system)) {
            jobs.send(ModelReady{model});
        }
    });
}

void start_model_pull(App& app, std::string model) {
    app.jobs->start([setup = *app.ai_setup, url = app.config.ia.ollama_url, model](Jobs& jobs) {
        if (pull_ollama_model(setup, url, model)) jobs.send(ModelReady{model});
    });
}

// Unlike start_model_pull, it sends no ModelReady, so the model in use does not change.
void start_model_download(App& app, std::string model) {
    app.jobs->start([setup = *app.ai_setup, url = app.config.ia.ollama_url, model](Jobs&) {
        pull_ollama_model(setup, url, model);
    });
}

// Only a model that is there is chosen: one that is not would stop every chat.
void apply_message(App& app, ModelReady message) {
    app.config.ia.ollama_modelo = std::move(message.model);
    save_config(app);
}

void start_model_list(App& app) {
    app.model_list_status = "Consultando…";
    app.jobs->start([url = app.config.ia.otra_url, key = get_otra_api_key(app.config.ia),
                     generation = ++app.model_list_generation](Jobs& jobs) {
        jobs.send(ModelList{generation, list_ai_models(url, key)});
    });
}

void choose_otra_preset(App& app, const ProviderPreset& preset) {
    IaConfig& ai = app.config.ia;
    ai.otra_id = preset.id;
    ai.otra_url = app.services.*preset.base_url;
    // The key and the model belong to the service chosen before, so neither may carry over to the
    // new address.
    ai.otra_clave.clear();
    ai.otra_modelo.clear();
    app.model_names.clear();
    app.model_list_status.reset();
    // Outdates a model list still on its way from the previous service, which would otherwise fill
    // the names just cleared.
    ++app.model_list_generation;
    save_config(app);
}

void apply_message(App& app, ModelList message) {
    if (message.generation != app.model_list_generation) return;
    if (!message.models) {
        app.model_list_status = message.models.error().text;
        return;
    }
    app.model_names = *std::move(message.models);
    app.model_list_status = fmt::format("✔ {} modelos disponibles", app.model_names.size());
}

void start_photo_reading(App& app, std::string photo) {
    app.reading_photo = true;
    app.photo_status.reset();
    // Needs an open supplier form. The ticket marks it as the one waiting for this photo, and a
    // newer photo replaces the mark.
    app.supplier_form->photo = ++app.last_ticket;
    app.jobs->start([ai = app.config.ia, bytes = std::move(photo), &services = app.services,
                     ticket = app.last_ticket](Jobs& jobs) {
        jobs.send(PhotoRead{ticket, run_photo_reading_job(ai, bytes, services)});
    });
}

void apply_message(App& app, PhotoRead message) {
    app.reading_photo = false;
    if (!message.result) {
        app.photo_status = message.result.error().text;
        return;
    }
    // Lines read for a window that is gone belong to no other supplier.
    if (!app.supplier_form || app.supplier_form->photo != message.ticket) return;
    // The lines go below what the box already holds, with a line break added if its last line
    // lacks one, so that two products do not run together.
    std::string& text = app.supplier_form->paste_text;
    if (!text.empty() && !text.ends_with('\n')) text += '\n';
    text += *message.result;
    app.photo_status = "✔ Leí la foto: revisa los productos abajo y toca Agregar";
}

}  // namespace quilora
