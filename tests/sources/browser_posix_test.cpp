#include <future>
#include <thread>

#include "base/stop.h"
#include "sources/store_fixture.h"
#include "support/stand_in_browser.h"
#include "support/virtual_display.h"
#include "support/waiting.h"

namespace quilora::test {
namespace {

using testing::Contains;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

constexpr const char* BLOCKED_ERROR = "la tienda bloquea la lectura automática";
constexpr const char* BROWSER_ERROR = "el navegador no devolvió la página";

class Browser : public StoreFixture {
protected:
    Browser() { set_browser_switches({}); }

    static std::string printing(std::string_view page) {
        return fmt::format("cat <<'END'\n{}\nEND", page);
    }

    // Shows its products only after asking for them, and is too long for a short frame.
    Reply drawn_page() {
        server.on("/data", hammer_page());
        return {.body = "<html><body><div id='app'></div><!--" + std::string(200'000, 'x') +
                        "--><script>setTimeout(async () => {"
                        "  app.innerHTML = await (await fetch('/data')).text();"
                        "}, 100)</script></body></html>"};
    }

    Fuente store = store_of("web", "/s?q={q}");
};

TEST_F(Browser, IsUsedOnlyForAPageThatIsBlockedOrEmpty) {
    const struct {
        Reply reply;
        bool uses_browser;
    } cases[] = {
        {{.body = SHELL_PAGE}, true},
        {{.body = BLOCKED_PAGE, .status = 403}, true},
        {{.body = results_page({})}, false},
        {{.body = WALL_PAGE, .status = 403}, false},
        {{.status = 404}, false},
        {{.status = 429}, false},
        {{.status = 500}, false},
        {{.body = SHELL_PAGE, .break_off = true}, false},
    };
    for (const auto& row : cases) {
        const StandInCommand browser = stand_in_browser(sandbox, printing(hammer_page().body));
        forget_store_marks(store);
        server.on("/s", row.reply);
        EXPECT_EQ(outcome_of(store) == HAMMER, row.uses_browser)
            << row.reply.status << row.reply.body;
        EXPECT_EQ(has_store_mark(store, StoreMark::Nav), row.uses_browser);
    }
}

TEST_F(Browser, AStoreThatWantsItGetsAPlainRequestOnlyWhenItIsOffOrBroken) {
    store.navegador = true;
    server.on("/s", Reply{.body = results_page({{"Directo", 10}})});
    {
        const StandInCommand browser = stand_in_browser(sandbox, printing(hammer_page().body));
        EXPECT_EQ(outcome_of(store), HAMMER);
        EXPECT_TRUE(server.requests().empty());
        set_browser_switches({.navegador_auto = false});
        EXPECT_EQ(outcome_of(store), "[Directo]");
    }
    set_browser_switches({});
    const StandInCommand broken = stand_in_browser(sandbox, "echo sin memoria >&2; exit 3");
    EXPECT_EQ(outcome_of(store), "[Directo]");
    EXPECT_THAT(sandbox.read(sandbox.data("navegador.log")), HasSubstr("sin memoria"));
}

TEST_F(Browser, WhatItReturnsWithoutOffersIsNotRememberedAsWorking) {
    const ScopedEnv no_x("DISPLAY", std::nullopt);
    const ScopedEnv no_wayland("WAYLAND_DISPLAY", std::nullopt);
    set_browser_switches({.navegador_visible = true});
    server.on("/s", Reply{.body = SHELL_PAGE});
    const std::pair<std::string, const char*> cases[] = {
        {"", BROWSER_ERROR},
        {BLOCKED_PAGE, BLOCKED_ERROR},
        {R"(<html><body id="t" class="neterror"><div class="error-code">ERR_TIMED_OUT</div>)",
         "sin conexión con la tienda"},
        {WALL_PAGE, WALL_ERROR},
    };
    for (const auto& [page, error] : cases) {
        const StandInCommand browser = stand_in_browser(sandbox, printing(page));
        EXPECT_EQ(outcome_of(store), error);
        EXPECT_FALSE(has_store_mark(store, StoreMark::Nav));
    }
}

TEST_F(Browser, DoesNotRepeatItsVainGuessesAtOnce) {
    const StandInCommand browser = stand_in_browser(sandbox, printing(SHELL_PAGE));
    store = store_of("auto");
    store.navegador = true;
    EXPECT_FALSE(search_store(store, "martillo"));
    const std::size_t full_round = browser.calls().size();
    EXPECT_FALSE(search_store(store, "martillo"));
    EXPECT_EQ(browser.calls().size(), full_round + 1);

    sandbox.advance_days(1);
    EXPECT_FALSE(search_store(store, "martillo"));
    EXPECT_EQ(browser.calls().size(), 2 * full_round + 1);
}

TEST_F(Browser, IsGivenOnlyWebAddresses) {
    const StandInCommand browser = stand_in_browser(sandbox, printing(SHELL_PAGE));
    for (const char* url :
         {"--renderer-cmd-prefix=calc", "file:///etc/passwd", "javascript:1", ""}) {
        EXPECT_THAT(fetch_page_dump_dom(url).error().text, HasSubstr("http"));
        EXPECT_THAT(fetch_page_devtools(url, "prueba").error().text, HasSubstr("http"));
    }
    EXPECT_TRUE(browser.calls().empty());
}

TEST_F(Browser, TwoRunAtATimeOnOwnProfilesAndAllGiveUpWhenStopped) {
    const StandInCommand browser = stand_in_browser(sandbox, "sleep 1000");
    std::vector<std::jthread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&](std::stop_token token) {
            const StopScope scope(token);
            EXPECT_EQ(fetch_page_dump_dom(server.url("/")).error().text, "búsqueda cancelada");
        });
        if (i == 1) {
            ASSERT_TRUE(eventually([&] { return browser.calls().size() == 2; }));
        }
    }
    // Those that wait for a slot end while both slots are still taken.
    readers.resize(2);
    readers.clear();
    EXPECT_THAT(browser.calls(),
                testing::UnorderedElementsAre(Contains(EndsWith("sin-ventana-1")),
                                              Contains(EndsWith("sin-ventana-2"))));
    EXPECT_TRUE(eventually([&] { return !is_browser_running(sandbox); }));
}

TEST_F(Browser, IsFoundOnWindowsWithEdgeFirst) {
    const ScopedEnv programs("ProgramFiles", path_text(sandbox.root() / "64"));
    const ScopedEnv older_programs("ProgramFiles(x86)", path_text(sandbox.root() / "32"));
    EXPECT_EQ(find_browser(System::Windows), std::nullopt);
    for (const char* path : {"AppData/Local/Google/Chrome/Application/chrome.exe",
                             "32/Microsoft/Edge/Application/msedge.exe"}) {
        sandbox.write(sandbox.root() / path, "");
        EXPECT_EQ(find_browser(System::Windows), sandbox.root() / path);
    }
}

TEST_F(Browser, ChromiumReadsAPageDrawnByScriptWithoutAWindow) {
    const StandInCommand chromium = offline_chromium(sandbox);
    server.on("/s", drawn_page());
    EXPECT_EQ(outcome_of(store), HAMMER);
    EXPECT_TRUE(has_store_mark(store, StoreMark::Nav));

    server.on("/api/*", json_reply(R"([{"productName": "Pico & <pala>", "link": "/m/p",
        "items": [{"sellers": [{"commertialOffer": {"Price": 120}}]}]}])"));
    EXPECT_EQ(outcome_of(store_of("vtex")), "[Pico & <pala>]");
    EXPECT_THAT(server.requests().back().headers.at("user-agent"), HasSubstr("Chrome"));

    EXPECT_EQ(fetch_page_dump_dom(dead_url()).error().text, "sin conexión con la tienda");
    EXPECT_TRUE(eventually([&] { return !is_browser_running(sandbox); }));
}

TEST_F(Browser, ChromiumWithAWindowReadsWhatTheHeadlessOneIsRefused) {
    const VirtualDisplay display(sandbox);
    const StandInCommand chromium = offline_chromium(sandbox);
    set_browser_switches({.navegador_visible = true});
    server.on("/s", [page = drawn_page()](const Received& request) {
        const bool has_window = contains(request.headers.at("user-agent"), " Chrome/");
        return has_window ? page : Reply{.body = BLOCKED_PAGE, .status = 403};
    });
    // The browser must outlive the job's thread that started it.
    EXPECT_EQ(std::async(std::launch::async, [&] { return outcome_of(store); }).get(), HAMMER);
    EXPECT_TRUE(has_store_mark(store, StoreMark::Vis));

    // Neither a dialog nor half of an emoji keeps a page from being read.
    server.on("/s", Reply{.body = "<p><script>alert(1); document.write('\\ud83d')</script>",
                          .status = 404});
    EXPECT_EQ(outcome_of(store), "la página no existe");
    EXPECT_EQ(fetch_page_devtools(dead_url(), "prueba").error().text, "sin conexión con la tienda");
    EXPECT_THAT(chromium.calls(),
                testing::ElementsAre(Contains("--dump-dom"), Not(Contains("--headless=new"))));

    FakeStore slow("Lenta", {});
    slow.hold();
    std::jthread reader([&](std::stop_token token) {
        const StopScope scope(token);
        EXPECT_EQ(fetch_page_devtools(slow.product_url("x"), "prueba").error().text,
                  "búsqueda cancelada");
    });
    ASSERT_TRUE(slow.wait_for_requests(1));
    reader = {};

    EXPECT_TRUE(fetch_page_devtools(server.url("/data"), "prueba"));
    EXPECT_TRUE(is_browser_running(sandbox));
    close_browser_session();
    EXPECT_TRUE(eventually([&] { return !is_browser_running(sandbox); }));
}

}  // namespace
}  // namespace quilora::test
