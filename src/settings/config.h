#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/services.h"

namespace quilora {

// One store to search. Its name is its identity everywhere.
struct Fuente {
    std::string nombre;
    // "auto", "web", "vtex", "shopify" or "mercadolibre_api".
    std::string tipo;
    // The search address with {q} or {q-}, or the home page.
    std::string url;
    std::optional<std::string> enlace_contiene;
    bool activa = true;
    bool certificada = false;
    std::optional<std::string> token;
    std::optional<std::string> nota;
    std::optional<std::string> inicio;
    std::vector<std::string> categorias = {"general"};
    bool verificada = false;
    // Added by the user.
    bool propia = false;
    // Always read through the browser.
    bool navegador = false;

    bool operator==(const Fuente&) const = default;
};

struct Grupo {
    std::string nombre;
    std::vector<std::string> tiendas;

    bool operator==(const Grupo&) const = default;
};

// The defaults are those of a key missing from [ia].
struct IaConfig {
    // "claude", "otra", or anything else for Ollama.
    std::string proveedor = "ollama";
    std::string ollama_url = Services().ollama;
    std::string ollama_modelo;
    std::string claude_api_key;
    std::string claude_modelo = "claude-haiku-5-5";
    std::string otra_id;
    std::string otra_url;
    std::string otra_clave;
    std::string otra_modelo;
    std::string ollama_vision;

    bool operator==(const IaConfig&) const = default;
};

// The settings of a document without any [ia].
inline IaConfig get_default_ia_config() {
    return {.otra_id = "openai", .otra_url = Services().openai};
}

// The root of fuentes.toml.
struct Config {
    std::uint32_t version = 0;
    std::optional<std::string> denue_token;
    std::optional<double> radio_km;
    IaConfig ia = get_default_ia_config();
    std::vector<Grupo> grupo;
    bool navegador_auto = true;
    bool navegador_visible = false;
    std::string locales_csv;
    std::string locales_formulario;
    std::string google_places_key;
    std::vector<Fuente> fuente;

    bool operator==(const Config&) const = default;
};

}  // namespace quilora
