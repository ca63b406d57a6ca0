/*
 * Maps the whole saved session to JSON and is the gate for changing its file. The field tables
 * build on each other: the root holds projects and orders, which hold budget lines and articles.
 * Reading alone takes no lock, while an update holds the lock from before its read until after the
 * new stamp is taken. Parsing leaves an old file's budget where it was; `ensure_default_project`
 * must run before code relies on there being a current project.
 */
#include "model/session.h"

#include <algorithm>
#include <utility>

#include "base/json_record.h"
#include "model/data_file.h"
#include "platform/environment.h"
#include "platform/file_lock.h"

namespace quilora {

// The array names no enumerators, so only the position ties a name to its value. Reordering the
// names would change what saved lines mean.
constexpr std::array<std::string_view, 2> variants_of(Tag<Canal>) {
    return {"EnLinea", "EnPersona"};
}

// The last three fields are optional, so a line that lacks them still reads. The others must be
// there.
constexpr auto fields_of(Tag<BudgetLine>) {
    using T = BudgetLine;
    return record("BudgetLine", required("item", &T::item), required("store", &T::store),
                  required("canal", &T::canal), required("pack", &T::pack),
                  required("packs", &T::packs), required("price_pack", &T::price_pack),
                  required("url", &T::url), required("phone", &T::phone),
                  optional("fetched", &T::fetched), optional("note", &T::note),
                  optional("image", &T::image));
}

constexpr auto fields_of(Tag<Proyecto>) {
    using T = Proyecto;
    return record("Proyecto", required("nombre", &T::nombre), optional("tope", &T::tope),
                  optional("lineas", &T::lineas));
}

constexpr auto fields_of(Tag<Articulo>) {
    using T = Articulo;
    return record("Articulo", required("busqueda", &T::busqueda),
                  required("cantidad", &T::cantidad), optional("url", &T::url),
                  optional("tienda", &T::tienda), optional("imagen", &T::imagen));
}

constexpr auto fields_of(Tag<Pedido>) {
    using T = Pedido;
    return record("Pedido", required("nombre", &T::nombre), optional("cada_dias", &T::cada_dias),
                  optional("donde", &T::donde), optional("tienda_favorita", &T::tienda_favorita),
                  optional("whatsapp", &T::whatsapp), optional("articulos", &T::articulos),
                  optional("ultima", &T::ultima), optional("cotizado_el", &T::cotizado_el),
                  optional("cotizado", &T::cotizado),
                  optional("total_anterior", &T::total_anterior),
                  optional("faltantes", &T::faltantes), optional("activo", &T::activo));
}

// Every key is optional, so a file that lacks some of them, or an empty object, still reads.
// `busqueda_ia` gives its own value for a missing key, because the struct's default is meant for a
// first start.
constexpr auto fields_of(Tag<Guardado>) {
    using T = Guardado;
    return record(
        "Guardado", optional("tema_claro", &T::tema_claro), optional("proyectos", &T::proyectos),
        optional("proyecto_actual", &T::proyecto_actual), optional("ubicacion", &T::ubicacion),
        optional("usar_ubicacion", &T::usar_ubicacion), optional("cantidad", &T::cantidad),
        optional("rol", &T::rol), optional("actualizado", &T::actualizado),
        optional("presupuesto", &T::presupuesto), optional("pedidos", &T::pedidos),
        optional("tiendas_favoritas", &T::tiendas_favoritas), optional("favoritos", &T::favoritos),
        optional("pedidos_con_app_cerrada", &T::pedidos_con_app_cerrada),
        optional("busqueda_ia", &T::busqueda_ia, true));
}

Result<Guardado> parse_session(std::string_view text) {
    return parse_json<Guardado>(text);
}

Result<std::string> serialize_session(const Guardado& session) {
    return serialize_json(session, JsonForm::Indented);
}

void ensure_default_project(Guardado& session) {
    if (session.proyectos.empty()) {
        // `std::exchange` moves the lines out and leaves `presupuesto` empty, so the same budget
        // is not kept in two places. When there are projects already, `presupuesto` is left as it
        // is.
        session.proyectos.push_back({.nombre = std::string(DEFAULT_PROJECT_NAME),
                                     .lineas = std::exchange(session.presupuesto, {})});
    }
    // Subtracting 1 is sound only because the list now holds at least one project. With 2
    // projects, a stored index of 5 becomes 1.
    session.proyecto_actual =
        std::min<std::uint64_t>(session.proyecto_actual, session.proyectos.size() - 1);
}

Path session_path() {
    return get_data_dir() / "sesion.json";
}

std::optional<Guardado> read_session(const Path& path) {
    return read_data_file(path, parse_session);
}

Result<std::optional<FileStamp>> update_session(const Path& path, const SessionChange& change) {
    // The lock comes before the read. Taken later, it would let another process write between the
    // read and the write here, and that change would be lost.
    const Result<FileLock> lock = FileLock::acquire(path);
    if (!lock) return save_error(path, lock.error());
    Result<std::optional<Guardado>> stored = inspect_data_file(path, parse_session);
    // On this error `change` is not called and nothing is written.
    if (!stored) return stored.error();

    // `change` receives an empty optional when there is no session to start from. If it returns
    // nothing, the write is skipped but the stamp is still given.
    if (const std::optional<Guardado> changed = change(*std::move(stored))) {
        const Result<void> written = replace_data_text(path, serialize_session(*changed));
        if (!written) return written.error();
    }
    // The stamp is taken before `lock` is destroyed, so it belongs to the state left here and not
    // to a later write by another process.
    return file_stamp(path);
}

}  // namespace quilora
