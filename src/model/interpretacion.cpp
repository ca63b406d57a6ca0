/*
 * Turns interpretations into JSON and back, and keeps the whole table in one data file. A single
 * field record serves the reading of one value and of the table, and the table's parser is passed
 * along both when the file is loaded and when it is written.
 */
#include "model/interpretacion.h"

#include "base/json_record.h"
#include "model/data_file.h"
#include "platform/environment.h"

namespace quilora {

// The quoted names are the keys in the stored JSON, so changing one no longer fits files already
// saved.
constexpr auto fields_of(Tag<Interpretacion>) {
    using T = Interpretacion;
    return record("Interpretacion", optional("producto", &T::producto),
                  optional("marca", &T::marca), optional("presentacion", &T::presentacion),
                  optional("busqueda", &T::busqueda), optional("alternativas", &T::alternativas),
                  optional("excluir", &T::excluir), optional("categorias", &T::categorias));
}

Result<Interpretacion> read_interpretacion(const Json& value) {
    return read_json<Interpretacion>(value);
}

Result<Interpretations> parse_interpretations(std::string_view text) {
    return parse_json<Interpretations>(text);
}

std::string serialize_interpretations(const Interpretations& interpretations) {
    // Only a number can fail to be written, and these hold none.
    return *serialize_json(interpretations, JsonForm::Compact);
}

Path interpretations_path() {
    return get_data_dir() / "interpretaciones.json";
}

// An error from the read becomes an empty table, which a caller cannot tell from a file without
// entries.
Interpretations load_interpretations(const Path& path) {
    return read_data_file(path, parse_interpretations).value_or(Interpretations());
}

Result<void> save_interpretations(const Interpretations& interpretations, const Path& path) {
    return write_data_file(path, serialize_interpretations(interpretations), parse_interpretations);
}

}  // namespace quilora
