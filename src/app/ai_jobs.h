#pragma once

#include <string>

#include "app/app.h"

namespace quilora {

struct ProviderPreset;

// The chosen AI service can be used now.
bool check_ai_ready(const App& app);

void start_ai_setup_probe(App& app);
// Both make the model the chosen one, and save the settings, once the server has it.
void start_ollama_install(App& app, std::string model);
void start_model_pull(App& app, std::string model);
// Downloads a model without choosing it.
void start_model_download(App& app, std::string model);
void start_model_list(App& app);
// Saves the service as the "otra" one. The key and the models of the last go, and so does a list of
// them that is still on its way.
void choose_otra_preset(App& app, const ProviderPreset& preset);

// Reads a price list from a picture's bytes into the open supplier form.
void start_photo_reading(App& app, std::string photo);

}  // namespace quilora
