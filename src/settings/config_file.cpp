#include "settings/config_file.h"

#include <cstdlib>

#include "base/lists.h"
#include "base/text.h"
#include "platform/environment.h"
#include "platform/file_rights.h"
#include "platform/unread_files.h"
#include "settings/default_sources.h"

namespace quilora {
namespace {

constexpr std::uint32_t CURRENT_VERSION = 5;

Config built_in_config() {
    Result<Config> config = parse_config_toml(DEFAULT_SOURCES_TOML);
    if (!config) {
        fmt::print(stderr, "config por defecto: {}", config.error().text);
        std::abort();
    }
    return *std::move(config);
}

// The settings hold API keys, and so do their copies.
Result<void> write_private_file(const Path& path, std::string_view text) {
    return write_file(path, text, FileAccess::OwnerOnly);
}

Path backup_path(Path path) {
    return path.replace_extension("toml.anterior");
}

// A built-in store takes only its switch and its token from the user's.
void merge_store(std::vector<Fuente>& stores, const Fuente& users) {
    Fuente* known =
        find_first(stores, [&](const Fuente& store) { return store.nombre == users.nombre; });
    if (!known) {
        if (users.propia) stores.push_back(users);
        return;
    }
    const bool lacks_token =
        known->tipo == "mercadolibre_api" && is_blank(users.token.value_or(""));
    known->activa = users.activa && !lacks_token;
    if (users.token) known->token = users.token;
}

Config migrate(Config config) {
    Config base = built_in_config();
    for (const Fuente& store : config.fuente) merge_store(base.fuente, store);
    config.version = base.version;
    config.navegador_auto = base.navegador_auto;
    config.navegador_visible = base.navegador_visible;
    config.fuente = std::move(base.fuente);
    return config;
}

// Keeps what a save would otherwise destroy: a file that does not read, now or when it was loaded,
// or one whose migration never reached the disk.
Result<void> preserve_old_file(const Path& path, std::uint32_t new_version) {
    const Result<std::string> text = read_file(path);
    const Result<Config> old = text ? parse_config_toml(*text) : text.error();
    if (!old) note_unread_file(path);
    if (auto kept = keep_unread_file(path, FileAccess::OwnerOnly); !kept) return kept;
    const bool migrates = old && old->version < CURRENT_VERSION && new_version >= CURRENT_VERSION;
    return migrates ? write_private_file(backup_path(path), *text) : Result<void>();
}

LoadedConfig fall_back(const Path& path, std::optional<std::string> warning = std::nullopt) {
    note_unread_file(path);
    return {built_in_config(), std::move(warning)};
}

}  // namespace

Path config_path() {
    return get_data_dir() / "fuentes.toml";
}

// Its writes may fail: the settings in memory serve all the same, and the next load tries again.
LoadedConfig load_config(const Path& path) {
    if (!file_stamp(path)) (void)write_private_file(path, DEFAULT_SOURCES_TOML);
    // An editor, or a copy made by hand, may have left them open to others.
    for (const Path& file : {path, backup_path(path)}) restrict_to_owner(file);
    const Result<std::string> text = read_file(path);
    if (!text || !is_valid_utf8(*text)) return fall_back(path);

    Result<Config> config = parse_config_toml(*text);
    if (!config) {
        return fall_back(path,
                         fmt::format("fuentes.toml tiene un error, uso las fuentes de fábrica: {}",
                                     config.error().text));
    }
    forget_unread_file(path);
    if (config->version >= CURRENT_VERSION) return {*std::move(config)};

    Config migrated = migrate(*std::move(config));
    if (write_private_file(backup_path(path), *text)) {
        (void)write_private_file(path, serialize_config(migrated));
    }
    return {std::move(migrated)};
}

Result<void> write_config(const Config& config, const Path& path) {
    if (auto preserved = preserve_old_file(path, config.version); !preserved) return preserved;
    return write_private_file(path, serialize_config(config));
}

}  // namespace quilora
