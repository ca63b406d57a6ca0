/*
 * Ties each key of the settings file to the struct member that holds it, one table per record. The
 * config reader uses these tables to match keys, to pick the reader for a member's type and to
 * find a missing key. The names in quotes are the file's format, so changing one stops existing
 * files from filling that member.
 */
#pragma once

#include "base/record.h"
#include "settings/config.h"

namespace quilora {

// A store needs its first three keys, and the rest may be absent. The order counts too: the reader
// fills a record written as an array by position, so its first three elements are nombre, tipo and
// url.
constexpr auto fields_of(Tag<Fuente>) {
    return record(
        "Fuente", required("nombre", &Fuente::nombre), required("tipo", &Fuente::tipo),
        required("url", &Fuente::url), optional("enlace_contiene", &Fuente::enlace_contiene),
        optional("activa", &Fuente::activa), optional("certificada", &Fuente::certificada),
        optional("token", &Fuente::token), optional("nota", &Fuente::nota),
        optional("inicio", &Fuente::inicio), optional("categorias", &Fuente::categorias),
        optional("verificada", &Fuente::verificada), optional("propia", &Fuente::propia),
        optional("navegador", &Fuente::navegador));
}

// A group without "tiendas" is valid and has no stores.
constexpr auto fields_of(Tag<Grupo>) {
    return record("Grupo", required("nombre", &Grupo::nombre),
                  optional("tiendas", &Grupo::tiendas));
}

// No key is required, so an empty [ia] is valid.
constexpr auto fields_of(Tag<IaConfig>) {
    return record("IaConfig", optional("proveedor", &IaConfig::proveedor),
                  optional("ollama_url", &IaConfig::ollama_url),
                  optional("ollama_modelo", &IaConfig::ollama_modelo),
                  optional("claude_api_key", &IaConfig::claude_api_key),
                  optional("claude_modelo", &IaConfig::claude_modelo),
                  optional("otra_id", &IaConfig::otra_id),
                  optional("otra_url", &IaConfig::otra_url),
                  optional("otra_clave", &IaConfig::otra_clave),
                  optional("otra_modelo", &IaConfig::otra_modelo),
                  optional("ollama_vision", &IaConfig::ollama_vision));
}

// With no key required, an empty document reads as version 0, which load_config then migrates like
// any old file.
constexpr auto fields_of(Tag<Config>) {
    return record("Config", optional("version", &Config::version),
                  optional("denue_token", &Config::denue_token),
                  optional("radio_km", &Config::radio_km), optional("ia", &Config::ia),
                  optional("grupo", &Config::grupo),
                  optional("navegador_auto", &Config::navegador_auto),
                  optional("navegador_visible", &Config::navegador_visible),
                  optional("locales_csv", &Config::locales_csv),
                  optional("locales_formulario", &Config::locales_formulario),
                  optional("google_places_key", &Config::google_places_key),
                  optional("fuente", &Config::fuente));
}

}  // namespace quilora
