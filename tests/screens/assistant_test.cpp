/*
 * Follows the assistant from a typed goal to a priced plan and on to the budget, with a fake AI
 * giving the plan and two fake stores the prices. Opening waits for the search for Ollama, asking
 * fills in goal and budget, and the tests then hold, release or fail the fakes to see the states
 * in between. Offers are stepped through in order of price, and the app refits the plan when the
 * budget, the offers or the ticked articles change. Late or extreme quotes are handed straight to
 * the app as messages.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "app/messages.h"
#include "model/money.h"
#include "model/session.h"
#include "support/fake_ai.h"
#include "support/fake_store.h"
#include "window/app_driver.h"

namespace quilora::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr std::string_view ASK = "✨  Armar con IA";
constexpr std::string_view ADD_ALL = "Agregar todo al presupuesto";
constexpr std::string_view AUTOMATIC = "Volver a la elección automática";

// The shares split the budget: of $2,200 the drill gets 60%, or $1,320, the hammers $660 and the
// ladder $220. An article without a quantity counts once.
constexpr std::string_view PLAN_REPLY = R"({"titulo": "Banco de trabajo", "items": [
    {"nombre": "El taladro", "busqueda": "taladro", "porcentaje": 60},
    {"nombre": "Los martillos", "busqueda": "martillo", "cantidad": 2, "porcentaje": 30},
    {"nombre": "La escalera", "busqueda": "escalera", "prioridad": "opcional", "porcentaje": 10}],
    "notas": ["Usa gafas"]})";

class Assistant : public testing::Test, public AppDriver {
protected:
    Assistant() {
        ai.answer(std::string(PLAN_REPLY));
        config.ia = ai.config();
        config.fuente = {north.fuente(), south.fuente()};
    }
    // Closes the app while the fakes, which are members of this class, still exist.
    ~Assistant() override { close(); }

    // The form moves when the search for Ollama ends.
    void open() {
        start({.tab = "asistente"});
        finish_jobs();
    }

    void ask(std::string_view budget) {
        open();
        fill("¿QUÉ QUIERES ARMAR O COMPRAR?", "un banco de trabajo");
        fill("$ sin límite", budget);
        click(ASK);
    }

    void expect_texts(std::initializer_list<std::string_view> wanted) {
        frame();
        for (const std::string_view text : wanted) {
            EXPECT_TRUE(find(text)) << "no \"" << text << "\" among:\n" << texts();
        }
    }

    // The three radio buttons come first.
    void toggle_article(std::size_t row) { click(find(Seen::Kind::Checkbox, 3 + row)); }

    FakeAi ai;
    // Not in order of price, and led by an offer that is no candidate.
    FakeStore north{"Norte",
                    {{"Taladro Agotado", 100, {}, false},
                     {"Taladro Caro", 1500},
                     {"Taladro Medio", 900, 1000},
                     {"Martillo Uña", 150},
                     {"Escalera Tijera", 800}}};
    FakeStore south{"Sur", {{"Taladro Barato", 600}, {"Martillo Bola", 200}}};
};

auto line_of(std::string item) {
    return Field(&BudgetLine::item, item);
}

TEST_F(Assistant, TurnsAGoalIntoAPricedPlanAndAddsExactlyWhatItShows) {
    // All three are held so that the screen can be checked between the steps: first without a
    // plan, then with a plan but no prices.
    ai.hold();
    north.hold();
    south.hold();
    ask("$2,200");
    run_until([&] { return !ai.prompts().empty(); });
    EXPECT_THAT(ai.prompts()[0].user, HasSubstr("un banco de trabajo"));
    EXPECT_FALSE(find("La IA está armando la lista…")->enabled);

    ai.release();
    run_until([&] { return shows("Banco de trabajo"); });
    // Until prices arrive an article shows its share of the budget, here 60% of 2,200.
    expect_texts({"Buscando precios en 2 tiendas…", "Buscando…", "• Usa gafas", "$1,320.00"});
    EXPECT_FALSE(find(ADD_ALL)->enabled);
    EXPECT_FALSE(find("Volver a buscar precios")->enabled);

    north.release();
    south.release();
    finish_jobs();
    EXPECT_EQ(status(), "Precios listos: revisa la propuesta");
    // The drill costs 900, as 1,500 is above its share; two hammers at 200 make 400 and the ladder
    // 800. That is 2,100, with 100 to spare. The ladder stays although it is above its own share,
    // since the whole still fits. The discount compares 900 with the earlier price of 1,000.
    expect_texts({"Taladro Medio", "opción 2 de 3", "-10%", "Martillo Bola", "$2,100.00",
                  "Te sobran $100.00", "Todo cabe"});
    EXPECT_FALSE(find(AUTOMATIC));

    click("⟳");
    // 1,500 + 400 + 800 = 2,700, which is 500 over.
    expect_texts({"Taladro Caro", "opción 3 de 3", "Te pasas por $500.00", "Revisar"});
    toggle_article(2);
    expect_texts({"Quitado por ti", "$1,900.00", "2 artículos con precio"});
    click("↗");
    EXPECT_THAT(opened_addresses, ElementsAre(north.product_url("Taladro Caro")));

    click(ADD_ALL);
    EXPECT_EQ(status(), "2 artículos agregados al presupuesto");
    const std::vector<BudgetLine> saved = read_session(session_path())->proyectos[0].lineas;
    EXPECT_THAT(saved, ElementsAre(line_of("Taladro Caro"), line_of("Martillo Bola")));
    // One drill at 1,500 and two hammers at 200, read back from the saved session.
    EXPECT_EQ(budget_total(saved), 1900);

    // After the dearest offer the steps begin again at the cheapest, 600.
    click("⟳");
    expect_texts({"Taladro Barato", "opción 1 de 3"});
    click(AUTOMATIC);
    // What the ladder left over now affords it.
    expect_texts({"Taladro Caro"});
}

TEST_F(Assistant, FollowsTheBudgetAsItIsTyped) {
    ask("");
    finish_jobs();
    // Without a limit the cheapest offers make 600 + 300 + 800 = 1,700. With 1,000 the optional
    // ladder goes, and what is left pays for the better hammers: 600 + 400. With 950 they stay at
    // 300, so 900. A budget of 899.996 is 900.00 to the cent and counts as met. With 800 nothing
    // optional remains to drop, so the plan stays over. Infinite, non-numeric and zero budgets
    // mean no limit.
    const struct {
        std::string_view budget, total, note;
    } cases[] = {{"1000", "$1,000.00", "Se quitaron 1 opcionales"},
                 {"950", "$900.00", "Se quitó para no pasarte del presupuesto"},
                 {"899.996", "$900.00", "Te sobran $0.00"},
                 {"800", "$900.00", "Quita opcionales o sube el presupuesto"},
                 {"inf", "$1,700.00", "Sin límite"},
                 {"nan", "$1,700.00", "Sin límite"},
                 {"0", "$1,700.00", "Sin límite"}};
    for (const auto& [budget, total, note] : cases) {
        SCOPED_TRACE(budget);
        fill("$ sin límite", budget);
        expect_texts({total, note});
    }
}

TEST_F(Assistant, KeepsAPickWhenCheaperOffersArriveAndDropsItWithANewSearch) {
    south.hold();
    ask("");
    // South is still held, so there are just North's two drills, at 900 and 1,500.
    run_until([&] { return app().plan_quotes_pending == 1; });
    click("⟳");
    expect_texts({"Taladro Caro", "opción 2 de 2"});

    south.release();
    finish_jobs();
    // South's drill at 600 moves the pick from second to third place: a pick follows its offer,
    // not its position.
    expect_texts({"Taladro Caro", "opción 3 de 3"});
    // Taking the article out and putting it back keeps the pick.
    toggle_article(0);
    toggle_article(0);
    expect_texts({"Taladro Caro"});

    // As many offers as before, so only their prices tell the two searches apart.
    north.set_price("Taladro Medio", 500);
    click("Volver a buscar precios");
    finish_jobs();
    // The new search starts from the cheapest offer again, now 500 ahead of 600 and 1,500.
    expect_texts({"Taladro Medio", "$500.00", "opción 1 de 3"});
    EXPECT_FALSE(find(AUTOMATIC));
}

TEST_F(Assistant, KeepsAPickThatALaterOfferPushesOffTheCandidates) {
    ask("");
    finish_jobs();
    click("⟳");
    // Copies the picked offer, one peso cheaper and under another name. By price the pick then
    // stands third: 600, 899, 900, 1,500.
    Offer again = app().plan_offers[0][app().plan_choices.at(0)];
    again.name = "Taladro Otro";
    again.price = 899;
    apply_message(app(), PlanItemQuote{app().plan_generation, 0, std::vector{again}});

    expect_texts({"Taladro Medio", "opción 3 de 4"});
    click(ADD_ALL);
    // The price added is that of the pick, not of the newcomer at 899.
    EXPECT_EQ(app().presupuesto.at(0).price_pack, 900);
}

TEST_F(Assistant, NoPickTakesTheTotalPastAnyNumber) {
    ask("");
    finish_jobs();
    // Each costs a number alone, but no two of them do together.
    const Offer crane{.name = "Taladro de torre", .price = 1e308, .url = "https://o.example/t"};
    const Offer gold{.name = "Martillo de oro", .price = 5e307, .url = "https://o.example/m"};
    apply_message(app(), PlanItemQuote{app().plan_generation, 0, std::vector{crane}});
    apply_message(app(), PlanItemQuote{app().plan_generation, 1, std::vector{gold}});
    // At this size a double loses the hundreds to rounding, so the same text fits two golden
    // hammers, 2 × 5e307, with an ordinary drill, and the crane with ordinary hammers.
    const std::string dear_total = format_currency(1e308 + 300 + 800);

    // The hammers' dearest option, then the drills' dearer ones, whose last comes round to the
    // cheapest.
    click("⟳", 1);
    click("⟳", 1);
    expect_texts({"Martillo de oro", "opción 3 de 3", dear_total});
    // The crane is left out of the steps: with the golden hammers it would make 2e308, beyond the
    // largest double of about 1.8e308.
    for (const char* shown : {"Taladro Medio", "Taladro Caro", "Taladro Barato"}) {
        click("⟳");
        expect_texts({shown, dear_total});
    }

    // A pick that ticking an article back brings in again is not laid over the fitting's choice.
    toggle_article(1);
    // Without the hammers the crane fits again: three steps lead from 600 over 900 and 1,500 to
    // it.
    click("⟳");
    click("⟳");
    click("⟳");
    expect_texts({"Taladro de torre", "opción 4 de 4"});
    toggle_article(1);
    expect_texts({"Taladro de torre", "Martillo Uña", "opción 1 de 3", dear_total});
    EXPECT_FALSE(shows("$—"));

    click(ADD_ALL);
    EXPECT_EQ(status(), "3 artículos agregados al presupuesto");
    EXPECT_TRUE(std::isfinite(budget_total(read_session(session_path())->proyectos[0].lineas)));
}

TEST_F(Assistant, SaysWhenAStoreHasAShopNearby) {
    ask("");
    finish_jobs();
    // The shop is matched to its store although its name is longer, and 2.345 km is shown as 2.3.
    app().nearby_shops = {{.nombre = "Norte Centro", .distancia_km = 2.345}};
    click(ADD_ALL);
    EXPECT_TRUE(shows("Norte · tienda física a 2.3 km") && shows("Sur · en línea")) << texts();
}

TEST_F(Assistant, SaysWhyThereIsNoPlanOrNoPrice) {
    config.fuente.clear();
    open();
    click(ASK);
    EXPECT_EQ(status(), "Escribe qué quieres armar o comprar");

    ai.answer("Lo siento, no sé.");
    click("Puesto de tacos");
    click(ASK);
    finish_jobs();
    // The click without a goal asked the AI nothing, so this is the first prompt.
    ASSERT_EQ(ai.prompts().size(), 1u);
    EXPECT_THAT(ai.prompts()[0].user, HasSubstr("Puesto de tacos"));
    expect_texts({"la IA no devolvió una lista", "Tu propuesta aparece aquí"});

    // A good answer now, but no store to ask: the plan appears with its three articles unpriced,
    // and the earlier error is gone.
    ai.answer(std::string(PLAN_REPLY));
    click(ASK);
    finish_jobs();
    EXPECT_EQ(status(), "No hay tiendas activas para esas categorías");
    expect_texts({"FALTAN PRECIOS", "3", "Sin precios: prueba en Buscar con otras palabras"});
    EXPECT_FALSE(shows("la IA no devolvió"));
    expect_sound_layout();
}

TEST_F(Assistant, APlanThatNoStoreAnsweredIsNotCalledPriced) {
    north.fail_with(500);
    south.fail_with(500);
    ask("");
    finish_jobs();
    EXPECT_EQ(status(), "No se pudo cotizar la propuesta: ninguna tienda respondió");

    // One store that answers, even with nothing, makes it a quote.
    south.fail_with({});
    click("Volver a buscar precios");
    finish_jobs();
    EXPECT_EQ(status(), "Precios listos: revisa la propuesta");
}

TEST_F(Assistant, ScrollsALongPlanAboveItsButtons) {
    ask("");
    finish_jobs();
    // Put straight into the plan: many long names, to make the list taller than its space.
    app().plan->items.resize(25, {.nombre = std::string(80, 'M'), .prioridad = "opcional"});
    frame();
    // The button's middle lies inside the visible area, so the list scrolls and does not push it
    // out.
    EXPECT_TRUE(find(ADD_ALL)->clip.contains(find(ADD_ALL)->rect.center()));
    EXPECT_THAT(layout_faults(), IsEmpty());
}

TEST_F(Assistant, OffersAnExampleThatReachesNoFile) {
    open();
    resize(SMALLEST_WINDOW);
    EXPECT_THAT(layout_faults(), IsEmpty());
    click("Ver un ejemplo sin internet");
    expect_texts({"25000", "Dentro del presupuesto"});

    const std::size_t lines = app().presupuesto.size();
    click(ADD_ALL);
    EXPECT_GT(app().presupuesto.size(), lines);
    // The example's lines reach the budget in memory, while the session on disk stays empty.
    EXPECT_THAT(read_session(session_path()).value().proyectos.at(0).lineas, IsEmpty());
}

}  // namespace
}  // namespace quilora::test
