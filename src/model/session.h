#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "model/budget.h"
#include "model/pedido.h"
#include "platform/files.h"

namespace quilora {

// The root of sesion.json.
struct Guardado {
    bool tema_claro = false;
    std::vector<Proyecto> proyectos;
    std::uint64_t proyecto_actual = 0;
    std::string ubicacion;
    bool usar_ubicacion = false;
    std::string cantidad;
    std::string rol;
    std::string actualizado;
    // The budget of files written before there were projects.
    std::vector<BudgetLine> presupuesto;
    std::vector<Pedido> pedidos;
    std::vector<std::string> tiendas_favoritas;
    std::vector<Articulo> favoritos;
    bool pedidos_con_app_cerrada = false;
    // Off on a first start, but on in a file that lacks the key.
    bool busqueda_ia = false;

    bool operator==(const Guardado&) const = default;
};

inline constexpr std::string_view DEFAULT_PROJECT_NAME = "Mi presupuesto";

Result<Guardado> parse_session(std::string_view text);
// Fails on a price that is not finite, which would not read back.
Result<std::string> serialize_session(const Guardado& session);

// Leaves at least one project, the first taking an old file's budget, and a valid current index.
void ensure_default_project(Guardado& session);

Path session_path();
// Nothing when the file is missing or does not read.
std::optional<Guardado> read_session(const Path& path);

// Given what the file holds now, returns what it should hold, or nothing to leave it alone.
using SessionChange = std::function<std::optional<Guardado>(std::optional<Guardado> stored)>;

// The one way to write the session: reads, changes and writes it under its lock, and keeps a file
// that did not read aside first. Gives the stamp the file had when the lock was released.
Result<std::optional<FileStamp>> update_session(const Path& path, const SessionChange& change);

}  // namespace quilora
