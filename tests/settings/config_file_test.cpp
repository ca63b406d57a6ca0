#include "settings/config_file.h"

#include <gmock/gmock.h>

#include "base/lists.h"
#include "platform/environment.h"
#include "settings/default_sources.h"
#include "support/sandbox.h"

namespace quilora::test {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view API_STORE = "Mercado Libre (API oficial)";
constexpr std::string_view OLD_SETTINGS = R"(version = 4
radio_km = 12
navegador_auto = false
google_places_key = "g"
ia.claude_api_key = "c"
grupo = [["Obra", ["Mía"]]]
fuente = [
    {nombre = "Mía", tipo = "auto", url = "https://mia.example/", propia = true},
    {nombre = "Retirada", tipo = "auto", url = "https://retirada.example/"},
    {nombre = "Liverpool", tipo = "auto", url = "https://otra.example/", activa = false},
]
)";

Fuente& store_named(Config& config, std::string_view name) {
    return *find_first(config.fuente, [&](const Fuente& store) { return store.nombre == name; });
}

// Windows has no such rights.
void expect_private(const Path& file) {
    if (current_system() != System::Posix) return;
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write)
        << file;
}

class SettingsFile : public testing::Test {
protected:
    LoadedConfig load(std::string_view text) {
        sandbox.write(path, text);
        return load_config(path);
    }

    Sandbox sandbox;
    const Path path = config_path();
    const Path backup = sandbox.data("fuentes.toml.anterior");
    const Config built_in = *parse_config_toml(DEFAULT_SOURCES_TOML);
};

TEST_F(SettingsFile, IsCreatedFromTheBuiltInText) {
    const LoadedConfig loaded = load_config(path);
    EXPECT_EQ(loaded.config, built_in);
    EXPECT_EQ(loaded.warning, std::nullopt);
    EXPECT_EQ(sandbox.read(sandbox.data("fuentes.toml")), DEFAULT_SOURCES_TOML);
    EXPECT_FALSE(fs::exists(backup));
    expect_private(path);
}

TEST_F(SettingsFile, InAPlaceThatCannotBeWrittenStillLoadsButDoesNotSave) {
    sandbox.write(sandbox.root() / "archivo", "");
    const Path blocked = sandbox.root() / "archivo" / "fuentes.toml";
    EXPECT_EQ(load_config(blocked).config, built_in);
    EXPECT_FALSE(write_config(built_in, blocked));
}

TEST_F(SettingsFile, OfTheCurrentVersionIsUsedAsItStands) {
    EXPECT_EQ(load("version = 5 # mío").config, Config{.version = 5});
    EXPECT_EQ(sandbox.read(path), "version = 5 # mío");
    expect_private(path);
    ASSERT_TRUE(write_config(built_in, path));
    EXPECT_EQ(load_config(path).config, built_in);
    EXPECT_FALSE(fs::exists(backup) || fs::exists(sandbox.data("fuentes.toml.ilegible")));
}

TEST_F(SettingsFile, ThatDoesNotReadIsKeptAsideBeforeASaveReplacesIt) {
    const struct {
        std::string_view text, kept_as;
        bool warns;
    } cases[] = {{"version = 4\n[[fuente]", "fuentes.toml.ilegible", true},
                 {"version = 5 # M\xe9xico", "fuentes.toml.ilegible.2", false}};
    for (const auto& [text, kept_as, warns] : cases) {
        const LoadedConfig loaded = load(text);
        EXPECT_EQ(loaded.config, built_in);
        EXPECT_EQ(loaded.warning.value_or("").starts_with(
                      "fuentes.toml tiene un error, uso las fuentes de fábrica: TOML parse error"),
                  warns);
        EXPECT_EQ(sandbox.read(path), text);

        ASSERT_TRUE(write_config(built_in, path));
        EXPECT_EQ(sandbox.read(sandbox.data(kept_as)), text);
        expect_private(sandbox.data(kept_as));
    }
    EXPECT_FALSE(fs::exists(backup));
}

TEST_F(SettingsFile, MendedByHandIsKeptAsideUnlessItWasLoadedAgain) {
    const std::string_view mended = "version = 5\ngoogle_places_key = 'g'";
    const Path kept = sandbox.data("fuentes.toml.ilegible");
    load("google_places_key = 'g");
    ASSERT_TRUE(write_config(load(mended).config, path));
    EXPECT_FALSE(fs::exists(kept));

    const Config in_use = load("google_places_key = 'g").config;
    sandbox.write(path, mended);
    ASSERT_TRUE(write_config(in_use, path));
    EXPECT_EQ(sandbox.read(kept), mended);
}

TEST_F(SettingsFile, OfAnOlderVersionIsMigratedWithABackup) {
    Config expected = built_in;
    expected.denue_token.reset();
    expected.radio_km = 12;
    expected.google_places_key = "g";
    expected.ia.claude_api_key = "c";
    expected.grupo = {{"Obra", {"Mía"}}};
    store_named(expected, "Liverpool").activa = false;
    expected.fuente.push_back(
        {.nombre = "Mía", .tipo = "auto", .url = "https://mia.example/", .propia = true});

    EXPECT_EQ(load(OLD_SETTINGS).config, expected);
    EXPECT_EQ(sandbox.read(path), serialize_config(expected));
    EXPECT_EQ(sandbox.read(backup), OLD_SETTINGS);
    expect_private(path);
    expect_private(backup);
}

TEST_F(SettingsFile, ThatIsEmptyIsMigratedLikeAnyOldOne) {
    Config expected = built_in;
    expected.denue_token.reset();
    expected.radio_km.reset();
    expected.ia = get_default_ia_config();

    EXPECT_EQ(load("").config, expected);
    EXPECT_EQ(sandbox.read(path), serialize_config(expected));
    EXPECT_TRUE(fs::exists(backup));
    EXPECT_EQ(sandbox.read(backup), "");
}

TEST_F(SettingsFile, MigrationLeavesTheApiStoreOnOnlyWithAToken) {
    const struct {
        std::string_view key, token;
        bool active;
    } cases[] = {{"token = ' t '", " t ", true}, {"token = '  '", "  ", false}, {"", "", false}};
    for (const auto& [key, token, active] : cases) {
        Config config =
            load(fmt::format("[[fuente]]\nnombre = '{}'\ntipo = ''\nurl = ''\n{}", API_STORE, key))
                .config;
        EXPECT_EQ(store_named(config, API_STORE).activa, active) << key;
        EXPECT_EQ(store_named(config, API_STORE).token, token);
    }
}

TEST_F(SettingsFile, StaysOldOnDiskUntilItsBackupCanBeWritten) {
    fs::create_directories(backup);
    const Config migrated = load(OLD_SETTINGS).config;
    EXPECT_EQ(migrated.version, 5u);
    EXPECT_FALSE(write_config(migrated, path));
    EXPECT_EQ(sandbox.read(path), OLD_SETTINGS);

    fs::remove(backup);
    EXPECT_TRUE(write_config(migrated, path));
    EXPECT_EQ(sandbox.read(backup), OLD_SETTINGS);
}

}  // namespace
}  // namespace quilora::test
