#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "settings/config_file.h"
#include "settings/default_sources.h"
#include "settings/store_scope.h"

namespace quilora::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

Config parsed(std::string_view text) {
    const Result<Config> config = parse_config_toml(text);
    EXPECT_TRUE(config) << config.error().text;
    return config.value_or({});
}

std::string report_of(std::string_view text) {
    const Result<Config> config = parse_config_toml(text);
    return config ? "no error" : config.error().text;
}

TEST(SettingsText, TheBuiltInOneHoldsTheFactoryStores) {
    const Config config = parsed(DEFAULT_SOURCES_TOML);
    EXPECT_EQ(config.version, 5u);
    EXPECT_EQ(config.radio_km, 8);
    EXPECT_EQ(config.ia, IaConfig());
    EXPECT_EQ(config.fuente.size(), 21u);
    EXPECT_EQ(std::ranges::count(config.fuente, true, &Fuente::verificada), 9);
    EXPECT_EQ(std::ranges::count(config.fuente, true, &Fuente::navegador), 10);
    const std::pair<std::string_view, std::size_t> active[] = {
        {"", 20}, {"ferreteria", 4}, {"computo", 12}, {"oficina", 5}, {"super", 7}, {"general", 7}};
    for (const auto& [scope, count] : active) {
        EXPECT_EQ(active_stores_in_scopes(config, {std::string(scope)}).size(), count) << scope;
    }
}

TEST(SettingsText, MissingAndUnknownKeysLeaveTheDefaults) {
    EXPECT_EQ(parsed("[viejo.ajuste]\nVersion = 3").ia.otra_id, "openai");
    EXPECT_EQ(parsed("radio_km = nan"), Config());
    EXPECT_EQ(parsed("[ia]\nProveedor = 'claude'").ia, IaConfig());
}

TEST(SettingsText, ReadsRecordsAsTablesInlineTablesOrArrays) {
    const Config expected{.ia = {.proveedor = "claude"},
                          .grupo = {{"Obra", {}}},
                          .fuente = {{.nombre = "A", .tipo = "web", .url = "u"}}};
    for (std::string_view text : {
             "\xEF\xBB\xBF[ia]\r\nproveedor='claude'\r\n[[grupo]]\r\nnombre='Obra'\r\n"
             "[[fuente]]\r\nnombre='A'\r\ntipo='web'\r\nurl='u'\r\nprecio=3",
             "ia.proveedor='claude'\ngrupo=[{nombre='Obra'}]\nfuente=[{url='u',tipo='web',nombre='"
             "A'}]",
             "ia=['claude']\ngrupo=[['Obra',[],'de más']]\nfuente=[['A','web','u']]",
         }) {
        EXPECT_EQ(parsed(text), expected) << text;
    }
}

TEST(SettingsText, NamesTheFirstFault) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"version = -1", "invalid value: integer `-1`, expected u32"},
        {"version = 4294967296", "invalid value: integer `4294967296`, expected u32"},
        {"version = 5.0", "invalid type: floating point, expected u32"},
        {"radio_km = '8'\nnavegador_auto = 1", "invalid type: string, expected f64"},
        {"fuente = 'A'", "invalid type: string, expected a sequence"},
        {"ia = 'ollama'", "invalid type: string, expected struct IaConfig"},
        {"[[ia]]", "invalid type: map, expected a string"},
        {"[[fuente]]\nNombre = 'A'\ntipo = 'web'", "missing field `nombre`"},
        {"[[fuente]]\nactiva = 'sí'", "invalid type: string, expected a boolean"},
        {"[[grupo]]\ntiendas = ['A', 2]", "invalid type: integer, expected a string"},
        {"fuente = [['A', 'web']]", "invalid length 2, expected struct Fuente with 13 elements"},
        {"version = 5\nversion = 5", "duplicate key `version` in document root"},
        {"[ia]\notra_id = ''\notra_id = ''", "duplicate key `otra_id` in table `ia`"},
        {"[ia]\n[ia]", "duplicate key `ia` in document root"},
    };
    for (const auto& [text, reason] : cases) {
        EXPECT_THAT(report_of(text), StartsWith("TOML parse error at line ")) << text;
        EXPECT_THAT(report_of(text), EndsWith(fmt::format("\n{}\n", reason))) << text;
    }
}

TEST(SettingsText, UnderlinesTheFaultInItsLine) {
    EXPECT_EQ(report_of(std::string(9, '\n') + "grupo = [{nombre = 'Año', tiendas = true}]\r\n"),
              "TOML parse error at line 10, column 37\n"
              "   |\n"
              "10 | grupo = [{nombre = 'Año', tiendas = true}]\n"
              "   |                                     ^^^^\n"
              "invalid type: boolean, expected a sequence\n");
    EXPECT_THAT(report_of("[ia]\nclaude_api_key = \"abc"),
                HasSubstr("2 | claude_api_key = ****\n"));
}

TEST(SettingsText, AReportNeverShowsASecret) {
    for (std::string_view text : {
             "[ia]\nclaude_api_key = \"a7654321\n",
             "[ia]\notra_clave = a7654321",
             "[ia]\nclaude_apikey \"a7654321\"",
             "[ia]\notra_clave = ''\notra_clave = 'a7654321'",
             "denue_token = 7654321",
             "denue_token = 76543217654321765432176543",
             "google_places_key: “a7654321”",
             "fuente = [{nombre = 'A', token = 'a7654321'}]",
             "ia = ['claude', '', '', 'a7654321', 5]",
             "[ia]\nsk-ant-a7654321-bcdefghijklm\n",
         }) {
        EXPECT_THAT(report_of(text), StartsWith("TOML parse error")) << text;
        EXPECT_THAT(report_of(text), Not(HasSubstr("654")));
    }
}

TEST(SettingsText, IsWrittenInItsLayout) {
    Config config{.version = 5,
                  .radio_km = 8,
                  .ia = {},
                  .fuente = {{.nombre = "Ñ",
                              .tipo = "web",
                              .url = "u",
                              .enlace_contiene = "",
                              .categorias = {"super", "general"}}}};
    EXPECT_EQ(serialize_config(config), R"(version = 5
radio_km = 8.0
grupo = []
navegador_auto = true
navegador_visible = false
locales_csv = ""
locales_formulario = ""
google_places_key = ""

[ia]
proveedor = "ollama"
ollama_url = "http://localhost:11434"
ollama_modelo = ""
claude_api_key = ""
claude_modelo = "claude-haiku-5-5"
otra_id = ""
otra_url = ""
otra_clave = ""
otra_modelo = ""
ollama_vision = ""

[[fuente]]
nombre = "Ñ"
tipo = "web"
url = "u"
enlace_contiene = ""
activa = true
certificada = false
categorias = [
    "super",
    "general",
]
verificada = false
propia = false
navegador = false
)");
    config.grupo = {{"Obra", {"Ñ"}}};
    EXPECT_THAT(serialize_config(config),
                HasSubstr("\n\n[[grupo]]\nnombre = \"Obra\"\ntiendas = [\"Ñ\"]\n\n[[fuente]]\n"));
}

TEST(SettingsText, ReadsBackWhateverWasWritten) {
    std::string awkward = "\"\"\" ñ \u2028 🔨 ";
    for (int code = 0; code < 128; ++code) awkward += static_cast<char>(code);
    Config config = parsed(DEFAULT_SOURCES_TOML);
    config.grupo = {{awkward, {awkward, ""}}};
    config.fuente[0].categorias.clear();
    for (double radius : {0.1, -3.0, 1e300, 1e16, HUGE_VAL}) {
        config.radio_km = radius;
        EXPECT_EQ(parsed(serialize_config(config)), config) << radius;
    }
    EXPECT_EQ(parsed(serialize_config({.locales_csv = "a\xff"})).locales_csv, "a\uFFFD");
}

}  // namespace
}  // namespace quilora::test
