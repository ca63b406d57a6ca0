// A new user's first day, through the real program in a real window: keys and clicks reach it
// through the X server, and what it did is read back from the files it leaves.
#include <gmock/gmock.h>

#include <filesystem>
#include <map>

#include "base/text.h"
#include "e2e/close_window.h"
#include "model/history.h"
#include "model/session.h"
#include "support/fake_store.h"
#include "support/program.h"
#include "support/saved_config.h"
#include "support/stand_in_command.h"
#include "support/virtual_display.h"
#include "support/waiting.h"

namespace quilora::test {
namespace {

using testing::HasSubstr;

// Where the controls stand in the window at its first size of 1440 by 900, in pixels from its
// corner. When the layout moves them, these follow.
struct Point {
    int x;
    int y;
};
constexpr Point QUERY_FIELD = {335, 58};
constexpr Point PIECES_FIELD = {808, 58};
constexpr Point SEARCH_BUTTON = {1245, 50};
constexpr Point FIRST_ROW_ADD = {1010, 308};
constexpr Point EXPORT_BUTTON = {1343, 862};
// The project strip along the bottom, in the screen's pixels: the window stands centred on it.
constexpr std::string_view PROJECT_STRIP = "1300x40+180+892";

std::string run_tool(const std::string& program, std::vector<std::string> arguments) {
    const Result<ProcessOutput> run = run_process({to_path(program), std::move(arguments)});
    if (!run || run->exit_code != 0) {
        ADD_FAILURE() << program << ": " << (run ? run->err : run.error().text);
        return {};
    }
    return run->out;
}

bool holds_text(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

class Journey : public testing::Test {
protected:
    Journey() { save_config({.fuente = {store.fuente()}}); }

    void open_window() {
        program = *ChildProcess::start({to_path(QUILORA_EXECUTABLE), {}});
        window = std::string(
            trim(run_tool("xdotool", {"search", "--sync", "--name", "^Morvane Quilora$"})));
        ASSERT_FALSE(window.empty());
        // A click before the first picture lands on a layout that is not yet the one shown.
        ASSERT_TRUE(eventually([&] {
            const std::string strip = project_strip();
            return !strip.empty() && strip.find_first_not_of(strip.front()) != std::string::npos;
        }));
    }

    void click(Point point, int times = 1) {
        run_tool("xdotool",
                 {"mousemove", "--window", window, std::to_string(point.x), std::to_string(point.y),
                  "click", "--repeat", std::to_string(times), "1"});
    }

    // Key by key, as a person types on a Latin American keyboard: an accent is the dead key
    // before its letter.
    void type(std::string_view text) {
        static const std::map<std::string, std::vector<std::string>, std::less<>> special = {
            {" ", {"space"}},           {"ñ", {"ntilde"}},          {"Ñ", {"shift+ntilde"}},
            {"á", {"dead_acute", "a"}}, {"Á", {"dead_acute", "A"}}, {"í", {"dead_acute", "i"}},
            {"ó", {"dead_acute", "o"}}, {"ú", {"dead_acute", "u"}}};
        std::vector<std::string> keys = {"key", "--delay", "20"};
        while (!text.empty()) {
            const std::string_view rest = text;
            pop_char(text);
            const std::string_view character = rest.substr(0, rest.size() - text.size());
            if (const auto found = special.find(character); found != special.end()) {
                keys.insert(keys.end(), found->second.begin(), found->second.end());
            } else {
                keys.emplace_back(character);
            }
        }
        run_tool("xdotool", std::move(keys));
    }

    void key(std::string_view name) { run_tool("xdotool", {"key", std::string(name)}); }

    void search(std::string_view query, std::string_view pieces) {
        click(PIECES_FIELD);
        key("ctrl+a");
        type(pieces);
        click(QUERY_FIELD);
        key("ctrl+a");
        type(query);
        key("Return");
    }

    std::string project_strip() {
        return run_tool("import", {"-window", "root", "-crop", std::string(PROJECT_STRIP), "-depth",
                                   "8", "rgb:-"});
    }

    // The texts of the workbook that the export button wrote, once they hold `expected`.
    std::string exported_texts(std::string_view expected) {
        std::string texts;
        const bool found = eventually([&] {
            std::error_code not_yet;
            for (const auto& entry : std::filesystem::directory_iterator(workbooks, not_yet)) {
                // One still being written does not read yet.
                const Result<ProcessOutput> read = run_process(
                    {"python3", {"-c", std::string(READ_SHARED_TEXTS), path_text(entry.path())}});
                if (read) texts = read->out;
            }
            return holds_text(texts, expected);
        });
        EXPECT_TRUE(found) << texts;
        return texts;
    }

    static constexpr std::string_view READ_SHARED_TEXTS =
        "import sys, zipfile; print(zipfile.ZipFile(sys.argv[1]).read('xl/sharedStrings.xml')"
        ".decode())";

    Sandbox sandbox;
    VirtualDisplay display{sandbox};
    StandInCommand opener{sandbox, "xdg-open"};
    FakeStore store{"Ferretería Ñandú",
                    {{"Válvula de paso para cañería 1/2 caja con 10 piezas", 1890.5},
                     {"Cemento gris 50 kg", 265}}};
    Path workbooks = sandbox.root() / "Documents" / "Morvane" / "Presupuestos";
    std::optional<ChildProcess> program;
    std::string window;
};

TEST_F(Journey, SearchAddExportCloseMidSearchAndReopen) {
    open_window();
    // Ñ and the accents reach the store as typed; the price joins the history once the answer
    // is in, and the row is drawn in that same frame.
    constexpr std::string_view QUERY = "VÁLVULA de paso para cañería Ñ";
    // The search saves the session, with the pieces as the field held them.
    const auto typed_in_full = [&] {
        const std::optional<Guardado> saved = read_session(session_path());
        return !store.queries().empty() && store.queries().back() == QUERY && saved &&
               saved->cantidad == "20";
    };
    for (int tries = 0; !typed_in_full(); ++tries) {
        // The tests' X server lends each character beyond its layout a spare key for one stroke,
        // and now and then the window reads the stroke after the key is given back; on a busy
        // machine a stroke into the pieces can be lost too.
        ASSERT_LT(tries, 5) << (store.queries().empty() ? "" : store.queries().back());
        const std::size_t asked = store.queries().size();
        search(QUERY, "20");
        ASSERT_TRUE(eventually([&] { return store.queries().size() > asked; }));
    }
    ASSERT_TRUE(eventually([&] { return holds_text(sandbox.read(history_path()), "Válvula"); }));

    const std::string empty_strip = project_strip();
    click(FIRST_ROW_ADD);
    ASSERT_TRUE(eventually([&] { return holds_text(sandbox.read(session_path()), "Válvula"); }));
    ASSERT_TRUE(eventually([&] { return project_strip() != empty_strip; }));
    const Guardado added = read_session(session_path()).value();
    ASSERT_EQ(added.proyectos.at(0).lineas.size(), 1U);
    EXPECT_EQ(added.proyectos.at(0).lineas.at(0).packs, 2U);

    // Another process adds a line, and the window, left alone, shows it.
    const std::string before = project_strip();
    const ProcessOutput mcp = run_quilora(
        {"--mcp"}, mcp_request(1, "tools/call",
                               tool_call("agregar_al_presupuesto", {{"producto", "Arena fina"},
                                                                    {"tienda", "Bodega Sur"},
                                                                    {"precio_paquete", 410}})));
    EXPECT_THAT(mcp.out, HasSubstr(R"(\"ok\": true)"));
    EXPECT_TRUE(eventually([&] { return project_strip() != before; }));

    click(EXPORT_BUTTON);
    const std::string texts = exported_texts("Arena fina");
    EXPECT_THAT(texts, HasSubstr("Válvula de paso"));
    EXPECT_THAT(texts, HasSubstr("Ferretería Ñandú"));
    ASSERT_FALSE(opener.calls().empty());
    EXPECT_THAT(opener.calls().back().at(0), HasSubstr("presupuesto-"));

    // Closed while a store has not answered, it ends at once and leaves its files whole.
    store.hold();
    const std::size_t asked = store.queries().size();
    search("cemento gris", "3");
    ASSERT_TRUE(eventually([&] { return store.queries().size() > asked; }));
    ASSERT_TRUE(ask_window_to_close(window));
    EXPECT_TRUE(eventually([&] { return !program->is_running(); }));
    store.release();

    std::filesystem::remove_all(workbooks);
    open_window();
    click(EXPORT_BUTTON);
    const std::string reopened = exported_texts("Arena fina");
    EXPECT_THAT(reopened, HasSubstr("Válvula de paso"));
    const Guardado kept = read_session(session_path()).value();
    EXPECT_EQ(kept.proyectos.at(0).lineas.size(), 2U);
    EXPECT_THAT(sandbox.read(history_path()), HasSubstr("Válvula"));
    ASSERT_TRUE(ask_window_to_close(window));
    EXPECT_TRUE(eventually([&] { return !program->is_running(); }));
}

}  // namespace
}  // namespace quilora::test
