#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/json.h"
#include "base/result.h"
#include "platform/files.h"

namespace quilora {

// What the AI makes of a typed query.
struct Interpretacion {
    std::string producto;
    std::string marca;
    std::string presentacion;
    // The text sent to the stores.
    std::string busqueda;
    std::vector<std::string> alternativas;
    std::vector<std::string> excluir;
    std::vector<std::string> categorias;

    bool operator==(const Interpretacion&) const = default;
};

// By the query, trimmed and folded.
using Interpretations = std::unordered_map<std::string, Interpretacion>;

Result<Interpretacion> read_interpretacion(const Json& value);
Result<Interpretations> parse_interpretations(std::string_view text);
std::string serialize_interpretations(const Interpretations& interpretations);

Path interpretations_path();
Interpretations load_interpretations(const Path& path);
Result<void> save_interpretations(const Interpretations& interpretations, const Path& path);

}  // namespace quilora
