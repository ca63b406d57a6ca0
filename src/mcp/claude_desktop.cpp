/*
 * Adds this program to the servers listed in Claude Desktop's JSON configuration by reading the
 * document, changing one entry and writing it all back. The old text is copied to a sibling file
 * before it is parsed, so even a text that turns out to be broken has been offered for copying. A
 * failure to read or parse ends the work before the configuration is touched.
 */
#include "mcp/claude_desktop.h"

#include <tuple>

#include "ai/setup_probe.h"
#include "base/json.h"
#include "base/product.h"
#include "platform/environment.h"
#include "platform/files.h"

namespace quilora {
namespace {

// The entries of other servers often hold their keys.
constexpr FileAccess CONFIG_ACCESS = FileAccess::OwnerOnly;

// A file that exists and does not read is a failure, so that it is never replaced.
Result<Json> back_up_and_read(const Path& file) {
    if (!file_stamp(file)) return Json();
    const Result<std::string> text = read_file(file);
    if (!text) return text.error();
    // The suffix goes after the whole file name, extension included. A copy that can't be written
    // does not stop the connection.
    std::ignore = write_file(Path(file) += ".respaldo", *text, CONFIG_ACCESS);

    Result<Json> config = parse_json_value(*text);
    if (config && !config->is_object() && !config->is_null()) return fail("no es un objeto JSON");
    return config;
}

}  // namespace

Result<std::string> connect_claude_desktop() {
    const std::optional<Path> file = claude_desktop_config_path();
    if (!file) return fail("no encontré la carpeta de Claude");

    Result<Json> config = back_up_and_read(*file);
    if (!config) {
        return fail("la configuración de Claude Desktop no se pudo leer: {}", config.error().text);
    }
    // Setting by the key APP_ID makes a second connection replace the entry instead of adding
    // another.
    Json servers = (*config)["mcpServers"];
    servers.set(std::string(APP_ID), Json::Object{{"command", path_text(executable_path())},
                                                  {"args", Json::Array{"--mcp"}}});
    config->set("mcpServers", std::move(servers));

    const auto written =
        write_file(*file, to_json_text(*config, JsonForm::Indented), CONFIG_ACCESS);
    if (!written) return written.error();
    return "Conectado. Cierra Claude Desktop por completo (también de la bandeja) y ábrelo: ya "
           "puede buscar precios con Quilora.";
}

}  // namespace quilora
