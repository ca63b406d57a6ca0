/*
 * Drives the orders tab through a simulated window and checks what it shows, what it writes to the
 * session file, and which addresses or system commands it hands out. The fixture joins a fake
 * store with two priced products to an app driver: start() writes a session into the sandbox and
 * opens the tab on it, and saved() reads the file back. Quotes run as background jobs, so a test
 * calls finish_jobs() before it looks at a result, or holds the store to see the state in between.
 * Expected dates rest on the sandbox clock, which starts on 10 March 2025 at 09:30.
 */
#include <gmock/gmock.h>

#include "app/theme.h"
#include "model/session.h"
#include "net/url.h"
#include "support/fake_store.h"
#include "support/stand_in_command.h"
#include "window/app_driver.h"

namespace quilora::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Tests find the switch by this exact label, so it has to change together with the text on the
// page.
constexpr std::string_view DAILY_SWITCH = "Cotizar aunque la app esté cerrada (7:00 a. m.)";
constexpr std::string_view ARTICLE_FIELD = "Agregar artículo: tortilla de maíz 10 kg";

// Orders 2 pieces of one article. With cada_dias at 0 the order is not quoted by itself, so the
// store is asked when a test clicks; at $250.00 a piece the default article comes to $500.00, the
// total several tests expect.
Pedido on_request(std::string name, std::string article = "cemento gris") {
    return {.nombre = std::move(name), .cada_dias = 0, .articulos = {{std::move(article), 2}}};
}

// One pack of one piece, so the subtotal of the line equals price and a test can set a total
// directly.
BudgetLine quoted_line(double price, std::string url = "") {
    return {.item = "Arena",
            .store = "Velmira",
            .pack = 1,
            .packs = 1,
            .price_pack = price,
            .url = url};
}

class OrdersPage : public testing::Test {
protected:
    // Has to happen before start(), which opens the app on this config. The store is declared
    // before the window, so it outlives the window that asks it.
    OrdersPage() { window.config.fuente = {store.fuente()}; }

    // Writes the file before the window opens, so the app loads the session as one it had saved
    // itself. A second call in the same test starts over with another session, which the tests
    // that loop over cases rely on.
    void start(const Guardado& session = {}) {
        window.sandbox.write(session_path(), *serialize_session(session));
        window.start({.tab = "pedidos"});
    }
    // Reads the file and not the app's memory, so a check on the result also proves that the
    // change was saved. An unreadable file makes value() throw, which fails the test.
    static Guardado saved() { return read_session(session_path()).value(); }

    // The store is held before the click; otherwise the quote could end before the waiting text is
    // looked for.
    void start_held_quote() {
        store.hold();
        window.click("Cotizar ahora");
        EXPECT_TRUE(window.find("cotizando…"));
    }
    // The release comes first because the jobs cannot finish while the store holds back its
    // answers.
    void finish_quote() {
        store.release();
        window.finish_jobs();
        EXPECT_FALSE(window.find("cotizando…"));
    }

    FakeStore store{"Velmira", {{"Cemento gris 50 kg", 250}, {"Varilla 3/8", 150.5}}};
    AppDriver window;
};

// The template has five articles and the store sells two of them: 20 x $250.00 = $5,000.00 and 30
// x $150.50 = $4,515.00, together $9,515.00. The other three must be named as missing on the page
// and in the message, outside the total.
TEST_F(OrdersPage, ATemplateIsQuotedAndBecomesAWhatsAppOrderAndBudgetLines) {
    start();
    EXPECT_TRUE(window.find("Todavía no tienes pedidos frecuentes."));
    window.expect_sound_layout();
    window.click("Usar plantilla ▾");
    window.click("Obra · quincenal  (5 artículos)");
    window.fill("WhatsApp del proveedor", "55 1234 5678 / 55 8765 4321");
    window.click("Cotizar ahora");
    window.finish_jobs();
    EXPECT_EQ(window.status(), "Obra · quincenal cotizado: $9,515.00 · faltan 3 artículos");
    EXPECT_TRUE(window.find("Total $9,515.00"));
    EXPECT_TRUE(window.find("Velmira · 20 paq. de 1 · $250.00 c/u"));
    EXPECT_TRUE(window.find("No se encontró: arena m3, alambre recocido, clavo 2 1/2"));
    EXPECT_TRUE(window.find("listo hoy"));
    EXPECT_EQ(saved().pedidos.at(0).cotizado_el, "10/03/2025 09:30 · a mano");

    const std::string message =
        "Hola, quiero hacer mi pedido (Obra · quincenal):\n"
        "- 20 paq. de Cemento gris 50 kg (20 pzas): $5,000.00\n"
        "- 30 paq. de Varilla 3/8 (30 pzas): $4,515.00\n"
        "Total aprox.: $9,515.00\n"
        "Sin precio (no van en el total):\n"
        "- 2 x arena m3\n"
        "- 2 x alambre recocido\n"
        "- 5 x clavo 2 1/2\n"
        "Gracias.";
    // The supplier's field holds two numbers; the chat goes to the first, without its spaces and
    // with 52 in front. The message is percent-encoded in the address, but the clipboard gets it
    // as plain text.
    window.click("Pedir por WhatsApp");
    EXPECT_THAT(window.opened_addresses,
                ElementsAre(fmt::format("{}/525512345678?text={}", window.app().services.whatsapp,
                                        percent_encode(message))));
    window.click("Copiar pedido");
    EXPECT_EQ(window.window.clipboard(), message);

    window.click("Pasar al presupuesto");
    EXPECT_EQ(window.status(), "2 artículos pasaron al presupuesto");
    // The budget lines must equal the quoted ones exactly, and a project has to exist afterwards
    // although the session began without one.
    EXPECT_EQ(saved().proyectos.at(0).lineas, saved().pedidos.at(0).cotizado);
}

// A double ends near 1.8e308, so a second line of 1e308 beside the crane would make the total
// infinite. Lines are taken one at a time: that one is refused, and the $90.00 after it still fits
// and goes in.
TEST_F(OrdersPage, AQuoteMovesIntoTheBudgetOnlyWhatItsTotalCanTake) {
    // The address tells this line from the quoted one with the same price, so the final check
    // shows which of the two stayed.
    const BudgetLine crane = quoted_line(1e308, "https://a.example/grua");
    start({.proyectos = {{.nombre = "Obra", .lineas = {crane}}},
           .pedidos = {{.cotizado = {quoted_line(1e308), quoted_line(90)}}}});

    window.click("Pasar al presupuesto");

    EXPECT_EQ(window.status(),
              "1 artículos pasaron al presupuesto · 1 no: con ese precio el total del "
              "presupuesto no se puede calcular");
    EXPECT_THAT(saved().proyectos.at(0).lineas, ElementsAre(crane, quoted_line(90)));
}

TEST_F(OrdersPage, NewOrdersGetAFreeNameAndTheFirstFavouriteStore) {
    start({.tiendas_favoritas = {"Velmira", "Otra"}});
    for (int count = 0; count < 3; ++count) window.click("+ Nuevo pedido");
    // The newest order is selected, at index 2 of three. It has no articles yet, so there is
    // nothing to quote and the button is off.
    EXPECT_EQ(window.app().selected_order, 2u);
    EXPECT_FALSE(window.find("Cotizar ahora")->enabled);

    // Deleting the last order moves the selection to the one before it, so the index stays inside
    // the list.
    window.click("Borrar");
    EXPECT_EQ(window.app().selected_order, 1u);
    EXPECT_THAT(saved().pedidos,
                ElementsAre(Pedido{.nombre = "Mi pedido", .tienda_favorita = "Velmira"},
                            Pedido{.nombre = "Mi pedido (2)", .tienda_favorita = "Velmira"}));
}

// Makes each edit through the page and compares the whole order at the end. The order called Casa
// comes first and must stay untouched, which shows that edits go to the selected order and not to
// the first.
TEST_F(OrdersPage, EveryEditIsSavedInTheSelectedOrder) {
    const Articulo favourite{"pala cuadrada", 3, "https://a.example/pala", "Velmira"};
    start({.pedidos = {on_request("Casa"), on_request("Obra")}, .favoritos = {favourite}});
    // Set in memory after the start, so the supplier can be chosen as a favourite beside the
    // stores.
    window.app().proveedores = {{.nombre = "Don Chuy"}};
    window.click("Obra");
    window.fill("Obra", "Obra negra");
    window.click("Activo");
    window.click("Solo cuando yo diga");
    window.click("Cada 3 días");
    window.click("En todas las tiendas (lo más barato)");
    window.click("En mis tiendas favoritas");
    EXPECT_TRUE(window.shows("Aún no marcas tiendas favoritas"));
    window.click("Elegir…");
    window.click("Don Chuy (proveedor local)");

    window.click("★ De mis favoritos ▾");
    window.click("pala cuadrada · Velmira");
    // The original article stands first and is the one removed, which leaves the favourite at the
    // head of the list.
    window.click("Quitar");
    // Quantities are typed text: "+12" is read as 12 and "1,000" as 1000, while "0" and the number
    // too large for the field both become 1. The spaces around the article's name are dropped.
    for (const char* count : {"+12", "1,000", "0", "99999999999"}) {
        window.app().order_article_qty = count;
        window.fill(ARTICLE_FIELD, " cal ");
        window.press(Key::Enter);
    }
    // The entry field is empty after the last Enter, so this click must add nothing; the expected
    // list has no further article.
    window.click("+ Agregar");
    window.fill("12 pzas", "40");
    window.press(Key::Enter);

    const Pedido edited{
        .nombre = "Obra negra",
        .cada_dias = 3,
        .donde = "favoritas",
        .tienda_favorita = "Don Chuy",
        .articulos = {favourite, {"cal", 40}, {"cal", 1000}, {"cal", 1}, {"cal", 1}},
        .activo = false};
    EXPECT_THAT(saved().pedidos, ElementsAre(on_request("Casa"), edited));
}

// The selection changes while the article field of the first order still has the keyboard. The
// letters typed next must reach neither order: the field that had the focus is gone, and the new
// one in its place must not inherit it.
TEST_F(OrdersPage, TypingDoesNotPassToAnotherOrder) {
    start({.pedidos = {on_request("Casa"), on_request("Obra")}});
    window.fill("cemento gris", "cal");
    window.app().selected_order = 1;
    window.type("xyz");
    EXPECT_THAT(saved().pedidos, ElementsAre(on_request("Casa", "cal"), on_request("Obra")));
}

TEST_F(OrdersPage, AQuoteFollowsItsOrderPastNamesakesRenamesAndDeletions) {
    start({.pedidos = {on_request("Casa"), on_request("Otra"), on_request("Obra")}});
    window.click("Obra");
    start_held_quote();
    window.fill("Obra", "Otra");
    EXPECT_TRUE(window.find("cotizando…"));
    window.click("Casa");
    EXPECT_FALSE(window.find("cotizando…"));
    window.click("Borrar");
    finish_quote();

    const std::vector<Pedido> orders = saved().pedidos;
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0], on_request("Otra"));
    EXPECT_EQ(budget_total(orders[1].cotizado), 500);
    // The mark of a running quote has to go as well, or the order would seem to be waiting for
    // ever.
    EXPECT_THAT(window.app().quoting_orders, IsEmpty());
}

// Two ways to lose a quote under way. When the article changes, the prices no longer belong to the
// order, and the status says so. When the order is deleted, its equal-named neighbour must not
// receive them.
TEST_F(OrdersPage, AQuoteIsDroppedWhenItsArticlesOrItsOrderAreGone) {
    start({.pedidos = {on_request("Obra"), on_request("Obra")}});
    start_held_quote();
    window.fill("cemento gris", "cemento gris 25 kg");
    finish_quote();
    EXPECT_EQ(window.status(), "No se pudo cotizar Obra: cambiaron sus artículos");
    EXPECT_THAT(saved().pedidos.at(0).cotizado, IsEmpty());

    start_held_quote();
    window.click("Borrar");
    EXPECT_FALSE(window.find("cotizando…"));
    finish_quote();
    EXPECT_THAT(saved().pedidos, ElementsAre(on_request("Obra")));
}

// Last quoted on 1 March with 7 days between quotes, the order fell due on the 8th and is quoted
// at the start without a click. A failure leaves the whole order as it was, its date included, so
// it remains due.
TEST_F(OrdersPage, ADueOrderKeepsItsLastQuoteUntilAStoreAnswers) {
    Pedido order = on_request("Obra");
    order.cada_dias = 7;
    order.ultima = "2025-03-01";
    order.cotizado = {quoted_line(480)};
    store.fail_with(500);
    start({.pedidos = {order}});
    window.finish_jobs();
    EXPECT_EQ(window.status(), "No se pudo cotizar Obra: ninguna tienda respondió");
    EXPECT_THAT(saved().pedidos, ElementsAre(order));

    store.fail_with(std::nullopt);
    // Nothing is clicked here: moving the clock on is what brings the second attempt. It finds 2 x
    // $250.00 and compares that with the $480.00 still kept.
    window.advance(601);
    window.finish_jobs();
    EXPECT_EQ(window.status(), "Obra: $500.00 (antes $480.00)");
    EXPECT_TRUE(window.shows("automático"));
}

// The one favourite store is not among the configured ones and the supplier lists no products, so
// there is nobody to ask. That must not count as a quote that came out empty.
TEST_F(OrdersPage, AnOrderWithNobodyToAskKeepsItsLastQuote) {
    Pedido order = on_request("Obra");
    order.donde = "favoritas";
    order.tienda_favorita = "Don Chuy";
    order.cotizado = {quoted_line(480)};
    start({.pedidos = {order}, .tiendas_favoritas = {"Cerrada"}});
    window.app().proveedores = {{.nombre = "Don Chuy"}};
    window.click("Cotizar ahora");
    window.finish_jobs();
    EXPECT_THAT(window.status(), HasSubstr("Ese pedido no tiene tiendas"));
    EXPECT_THAT(saved().pedidos, ElementsAre(order));
}

TEST_F(OrdersPage, AQuoteThatFindsNothingKeepsTheLastOne) {
    Pedido order = on_request("Obra", "arena fina");
    order.articulos.push_back({"grava de rio", 1});
    order.ultima = "2025-03-01";
    order.cotizado = {quoted_line(1533)};
    start({.pedidos = {order}});
    window.click("Cotizar ahora");
    window.finish_jobs();

    // Both articles were really asked for, which sets this case apart from a store that does not
    // answer.
    EXPECT_EQ(store.queries(), (std::vector<std::string>{"arena fina", "grava de rio"}));
    EXPECT_EQ(window.status(),
              "No se pudo cotizar Obra: no se encontró ninguno de sus artículos (arena fina, "
              "grava de rio)");
    // Memory and file are compared separately, so neither may hold a half-applied quote.
    EXPECT_EQ(window.app().pedidos.at(0), order);
    EXPECT_THAT(saved().pedidos, ElementsAre(order));
    EXPECT_TRUE(window.find("Total $1,533.00"));
}

// Whether the last quote found both articles, or nothing beside the total before it, as a quote
// that found nothing was once kept.
TEST_F(OrdersPage, AnArticleNotFoundIsNoSaving) {
    // The earlier total of $1,533.00 covered two articles and the new $500.00 covers one.
    // Comparing them would announce a saving of $1,033.00 that comes from the missing article
    // alone.
    Pedido whole = on_request("Obra");
    whole.articulos.push_back({"arena fina", 1});
    whole.cotizado = {quoted_line(1000), quoted_line(533)};
    Pedido emptied = whole;
    emptied.cotizado.clear();
    emptied.total_anterior = 1533;
    emptied.faltantes = {"cemento gris", "arena fina"};
    for (const Pedido& order : {whole, emptied}) {
        // Names the failing case by its number of quoted lines, 2 or 0.
        SCOPED_TRACE(order.cotizado.size());
        start({.pedidos = {order}});
        window.click("Cotizar ahora");
        window.finish_jobs();

        EXPECT_EQ(window.status(), "Obra cotizado: $500.00 · falta 1 artículo");
        EXPECT_EQ(saved().pedidos.at(0).total_anterior, std::nullopt);
        EXPECT_THAT(saved().pedidos.at(0).faltantes, ElementsAre("arena fina"));
        EXPECT_TRUE(window.shows("falta 1 artículo"));
        EXPECT_FALSE(window.shows("vs antes"));
        EXPECT_FALSE(window.shows("la vez pasada"));
    }
}

// If blank text matched any product, the supplier's Cal would add 3 x $60.00 and bring the total
// to $680.00. The blank article must not be listed as missing either.
TEST_F(OrdersPage, AnArticleWhoseTextWasErasedBuysNothing) {
    Pedido order = on_request("Obra");
    order.articulos.push_back({" ", 3});
    start({.pedidos = {order}});
    window.app().proveedores = {{.nombre = "Don Chuy", .productos = {{"Cal", 60}}}};
    window.click("Cotizar ahora");
    window.finish_jobs();
    EXPECT_EQ(window.status(), "Obra cotizado: $500.00");
    EXPECT_FALSE(window.shows("No se encontró"));
}

// The default interval is 7 days. An order without a date is due today; 5 December gives 12
// December, even though that has passed; a date that cannot be read counts from today and gives 17
// March. A pause hides the date, and so does an interval of 0 or one too long to yield a date.
TEST_F(OrdersPage, ACardTellsWhenItsOrderIsQuoted) {
    const struct {
        Pedido order;
        std::string_view badge;
    } cases[] = {
        {{}, "se cotiza solo el 10/03"},
        {{.ultima = "2024-12-05"}, "se cotiza solo el 12/12"},
        {{.ultima = "ayer"}, "se cotiza solo el 17/03"},
        {{.ultima = "2025-03-10"}, "se cotiza solo el 17/03"},
        {{.ultima = "2025-03-10", .cotizado = {quoted_line(5)}, .activo = false}, "en pausa"},
        {{.cada_dias = 0}, ""},
        {{.cada_dias = UINT32_MAX, .ultima = "2025-03-01"}, ""},
    };
    for (const auto& [order, badge] : cases) {
        start({.pedidos = {order}});
        // An empty badge means that the phrase must be absent, since searching for empty text
        // would prove nothing.
        EXPECT_TRUE(badge.empty() ? !window.shows("se cotiza solo el") : window.shows(badge))
            << window.texts();
    }
}

TEST_F(OrdersPage, ATotalIsComparedWithTheOneBefore) {
    const struct {
        double total;
        std::string_view change;
        // A pointer to member lets the table name a colour, which is then read from the palette in
        // use when the check runs.
        Color Palette::*color;
        bool on_card;
    } cases[] = {
        {98, "-$2.00", &Palette::accent, true},
        {103.5, "+$3.50", &Palette::danger, true},
        {100, "-$0.00", &Palette::accent, false},
    };
    // Cheaper or equal takes the accent colour and dearer the danger one. An equal total still
    // shows its difference in the detail, but the card leaves it out.
    for (const auto& [total, change, color, on_card] : cases) {
        start({.pedidos = {{.cotizado = {quoted_line(total)}, .total_anterior = 100}}});
        const Seen* comparison = window.find(fmt::format("la vez pasada $100.00 ({})", change));
        ASSERT_TRUE(comparison) << window.texts();
        EXPECT_EQ(comparison->color, palette().*color);
        EXPECT_EQ(window.shows(fmt::format("{} vs antes", change)), on_card);
    }
}

TEST_F(OrdersPage, OnlyTheWebAddressesOfAQuoteAreOpened) {
    // The addresses cover none at all, a local file, a name that merely begins with http, and a
    // real web address. Opening the whole quote must pass on just the last.
    start({.pedidos = {{.cotizado = {quoted_line(1), quoted_line(2, "file:///bin/sh"),
                                     quoted_line(3, "httpd.exe"),
                                     quoted_line(4, "https://a.example/arena")}}}});
    window.click("Abrir en las tiendas ↗");
    window.click("↗", 1);
    EXPECT_THAT(window.opened_addresses,
                ElementsAre("https://a.example/arena", "https://a.example/arena"));
}

// Fills the texts with a long name and makes the amounts wide: 100,000 packs at $9,999.00 come to
// $999,900,000.00, compared with an earlier total of $1.00.
TEST_F(OrdersPage, LongTextsAndLargeAmountsFit) {
    const std::string text = "Ferretería y Materiales para la Construcción del Bajío, S.A. de C.V.";
    const Articulo article{text, 100'000, "https://a.example/", text};
    start({.pedidos = {{.nombre = text,
                        .cada_dias = 0,
                        .donde = "favorita",
                        .tienda_favorita = text,
                        .articulos = {article},
                        .cotizado = {{text, text, Canal::EnLinea, 1, 100'000, 9'999, article.url}},
                        .total_anterior = 1,
                        .faltantes = {text, text}}},
           .favoritos = {article}});
    window.expect_sound_layout();
}

// Checks the exact arguments for creating and deleting the task. The path is quoted inside the
// command so that one with spaces stays a single program name.
TEST_F(OrdersPage, TheDailyTaskIsSwitchedOnAndOffOnWindows) {
    const StandInCommand schtasks(window.sandbox, "schtasks");
    window.system = System::Windows;
    start();
    window.click(DAILY_SWITCH);
    EXPECT_THAT(window.status(), HasSubstr("Listo: tus pedidos se cotizan solos"));
    EXPECT_TRUE(saved().pedidos_con_app_cerrada);

    window.click(DAILY_SWITCH);
    EXPECT_EQ(window.status(), "Se quitó la cotización automática con la app cerrada");
    EXPECT_FALSE(saved().pedidos_con_app_cerrada);
    const std::string command = fmt::format("\"{}\" --pedidos", path_text(executable_path()));
    EXPECT_THAT(schtasks.calls(),
                ElementsAre(ElementsAre("/Create", "/F", "/SC", "DAILY", "/ST", "07:00", "/TN",
                                        "Morvane QX pedidos", "/TR", command),
                            ElementsAre("/Delete", "/F", "/TN", "Morvane QX pedidos")));
}

TEST_F(OrdersPage, TheDailyTaskIsACrontabLineElsewhere) {
    // Acts as a small crontab: with "-" it stores its input as the table, and otherwise it prints
    // the table, so the app's read and write both work on a file in the sandbox.
    const StandInCommand crontab(window.sandbox, "crontab",
                                 R"([ "$1" = - ] && exec cat > "$HOME/table"; cat "$HOME/table")");
    const Path table = window.sandbox.root() / "table";
    window.sandbox.write(table, "@daily respaldo\n");
    window.system = System::Posix;
    start();
    window.click(DAILY_SWITCH);
    EXPECT_THAT(window.sandbox.read(table),
                HasSubstr(fmt::format("0 7 * * * '{}' --pedidos", path_text(executable_path()))));

    window.click(DAILY_SWITCH);
    // The user's own line must survive both changes, and switching off must leave the table
    // exactly as it began.
    EXPECT_EQ(window.sandbox.read(table), "@daily respaldo\n");
}

// The command fails with a text on its error output, which is shown without the spaces around it.
// The switch began on, so it must stay on in the window and in the file while the task still
// exists.
TEST_F(OrdersPage, TheSwitchStaysAsItWasWhenTheSystemRefuses) {
    const StandInCommand schtasks(window.sandbox, "schtasks", "echo ' Denegado ' >&2; exit 1");
    window.system = System::Windows;
    start({.pedidos_con_app_cerrada = true});
    window.click(DAILY_SWITCH);
    EXPECT_EQ(window.status(), "No se pudo programar: Denegado");
    EXPECT_TRUE(window.find(DAILY_SWITCH)->selected);
    EXPECT_TRUE(saved().pedidos_con_app_cerrada);
}

}  // namespace
}  // namespace quilora::test
