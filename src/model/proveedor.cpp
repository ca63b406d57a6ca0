/*
 * Maps suppliers and their price lists to JSON, and reads and saves them in the data directory.
 * The user's own suppliers and the local-shop catalogue live in two files of one format, so both
 * go through the same parser and serializer. Reading turns every failure into an empty list, while
 * saving reports its failure to the caller.
 */
#include "model/proveedor.h"

#include "base/json_record.h"
#include "model/data_file.h"
#include "platform/environment.h"

namespace quilora {

// The quoted names are the keys in the saved files. Renaming one would cut the code off from data
// already stored under the old key.
constexpr auto fields_of(Tag<Producto>) {
    using T = Producto;
    return record("Producto", required("nombre", &T::nombre), required("precio", &T::precio),
                  optional("piezas", &T::piezas), optional("actualizado", &T::actualizado));
}

// `example` is left out on purpose: a supplier that is written and read back has it false,
// whatever it was before.
constexpr auto fields_of(Tag<Proveedor>) {
    using T = Proveedor;
    return record("Proveedor", required("nombre", &T::nombre), optional("tipo", &T::tipo),
                  optional("telefono", &T::telefono), optional("direccion", &T::direccion),
                  optional("web", &T::web), optional("categorias", &T::categorias),
                  optional("notas", &T::notas), optional("productos", &T::productos),
                  optional("formas", &T::formas), optional("externo", &T::externo),
                  optional("maps", &T::maps), optional("estrellas", &T::estrellas),
                  optional("resenas", &T::resenas), optional("verificado", &T::verificado),
                  optional("actualizado", &T::actualizado));
}

Result<std::vector<Proveedor>> parse_proveedores(std::string_view text) {
    return parse_json<std::vector<Proveedor>>(text);
}

Result<std::string> serialize_proveedores(const std::vector<Proveedor>& proveedores) {
    return serialize_json(proveedores, JsonForm::Indented);
}

Path proveedores_path() {
    return get_data_dir() / "proveedores.json";
}

Path locales_path() {
    return get_data_dir() / "locales.json";
}

std::vector<Proveedor> read_proveedores_file(const Path& path) {
    // The caller cannot tell a missing or unreadable file from one that holds an empty list.
    return read_data_file(path, parse_proveedores).value_or(std::vector<Proveedor>());
}

Result<void> save_proveedores(const std::vector<Proveedor>& proveedores) {
    // The serializer's result is handed over unopened, so a failure in it travels the same path as
    // a failed write. The parser goes along because it belongs to the same format.
    return write_data_file(proveedores_path(), serialize_proveedores(proveedores),
                           parse_proveedores);
}

Result<void> save_locales(const std::vector<Proveedor>& locales) {
    return write_data_file(locales_path(), serialize_proveedores(locales), parse_proveedores);
}

}  // namespace quilora
