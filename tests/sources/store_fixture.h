/*
 * Gives store tests a local server, a sandbox and canned pages, and reduces the result of a search
 * to one string to compare. Browser switches live outside the fixture, so it sets them before each
 * test and puts the defaults back afterwards.
 */
#pragma once

#include <gmock/gmock.h>

#include "base/text.h"
#include "sources/browser.h"
#include "sources/store_marks.h"
#include "sources/store_search.h"
#include "support/fake_store.h"
#include "support/sandbox.h"

namespace quilora::test {

inline constexpr const char* WALL_PAGE =
    "<html><head><title>Verifica tu identidad</title></head><body><h1>¿Eres un robot?</h1>"
    "<p>Mantén presionado el botón para confirmar que eres una persona.</p>"
    "<div id=\"px-captcha\"></div></body></html>";
inline constexpr const char* BLOCKED_PAGE =
    "<html><head><title>Access Denied</title></head><body><h1>Access Denied</h1></body></html>";
inline constexpr const char* SHELL_PAGE = "<html><body><div id=\"app\"></div></body></html>";
inline constexpr const char* WALL_ERROR =
    "manual: pide comprobar que eres persona: búscala tú con Abrir";

// A store on loopback, searched without any browser unless the test allows one.
class StoreFixture : public testing::Test {
protected:
    StoreFixture() { set_browser_switches({.navegador_auto = false}); }
    ~StoreFixture() override {
        // The session closes before the members are destroyed, so the server is still running at
        // that point.
        close_browser_session();
        set_browser_switches({});
    }

    Fuente store_of(std::string kind, std::string_view path = "/") const {
        return {.nombre = "Ferretería Sol", .tipo = std::move(kind), .url = server.url(path)};
    }

    // The names of the offers, or the error.
    static std::string outcome_of(const Fuente& store, std::string_view query = "martillo") {
        // Names come in brackets, so an empty result reads "[]" and cannot be confused with an
        // error text.
        const StoreSearchResult result = search_store(store, query);
        if (!result) return result.error().text;
        std::vector<std::string> names;
        for (const Offer& offer : *result) names.push_back(offer.name);
        return "[" + join(names, ", ") + "]";
    }

    static Reply hammer_page() { return {.body = results_page({{"Martillo de uña", 120}})}; }
    // What outcome_of returns when the single offer of hammer_page is read; change both together.
    static constexpr const char* HAMMER = "[Martillo de uña]";

    Sandbox sandbox;
    LoopbackServer server;
};

}  // namespace quilora::test
