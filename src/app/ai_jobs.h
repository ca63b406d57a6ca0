#pragma once

#include <string>

#include "app/app.h"

namespace quilora {

// The chosen AI service can be used now.
bool check_ai_ready(const App& app);

void start_ai_setup_probe(App& app);
// Both make the model the chosen one, and save the settings.
void start_ollama_install(App& app, std::string model);
void start_model_pull(App& app, std::string model);
// Downloads a model without choosing it.
void start_model_download(App& app, std::string model);
// Raising `model_list_generation` retires it.
void start_model_list(App& app);

// Reads a price list from a picture's bytes into the open supplier form.
void start_photo_reading(App& app, std::string photo);

}  // namespace quilora
