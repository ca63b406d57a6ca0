/*
 * Tests the tab that quotes a ready-made list of articles for a trade. The fixture is itself the
 * app driver, so tests call click() and find() directly, and it opens on that tab with one fake
 * store. A quote sends one query per marked article; each row then shows its best offer, which can
 * be added to the budget.
 */
#include <gmock/gmock.h>

#include "model/session.h"
#include "support/fake_store.h"
#include "window/app_driver.h"

namespace quilora::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::string_view QUOTE = "Cotizar toda la lista";
constexpr std::string_view ADD_BEST = "Agregar lo mejor al presupuesto";

class Roles : public testing::Test, public AppDriver {
protected:
    Roles() {
        config.fuente = {store.fuente()};
        start({.tab = "roles"});
    }
    // Closes the app while the store still exists: members are destroyed before the base class, so
    // leaving this to the driver would be too late.
    ~Roles() override { close(); }

    // The control of that kind on the line of an article.
    const Seen* in_row(std::string_view article, Seen::Kind kind) {
        // Takes the bottom edge of the article's name as a height and returns the first control of
        // that kind whose span crosses it. The article must be on screen, as the result of find()
        // is used unchecked.
        const float line = find(article)->rect.max.y;
        for (const Seen& widget : window.seen()) {
            if (widget.kind == kind && widget.rect.min.y < line && line < widget.rect.max.y) {
                return &widget;
            }
        }
        return nullptr;
    }

    void quote() {
        click(QUOTE);
        finish_jobs();
    }

    // The cheapest cement is out of stock, and the bars come loose or as a pack of 50, so the best
    // offer depends on stock and quantity.
    FakeStore store{"Obra",
                    {{"Cemento gris 50 kg Agotado", 100, {}, false},
                     {"Cemento gris 50 kg Fuerte", 250},
                     {"Varilla corrugada 3/8 suelta", 100},
                     {"Varilla corrugada 3/8 paquete 50 piezas", 3000, 4000},
                     {"Castillo inflable en oferta", 900}}};
};

TEST_F(Roles, QuotesTheMarkedArticlesAndAddsTheBestOfEach) {
    EXPECT_TRUE(shows("Busca en 1 tiendas de: Construcción y ferretería, Tiendas generales."));
    // Index 7 is the eighth row; unmarking one leaves the seven queries expected below.
    EXPECT_TRUE(find("Sin cotizar", 7));
    EXPECT_FALSE(find(ADD_BEST)->enabled);

    click(in_row("Mortero 50 kg", Seen::Kind::Checkbox));
    quote();
    EXPECT_EQ(status(), "Cotización del rol lista");
    EXPECT_EQ(store.queries().size(), 7u);
    EXPECT_TRUE(find("$2,500.00") && find("$2,000.00") && find("Sin coincidencias")) << texts();

    // For 20 bars loose ones win at $2,000.00. For 40 they would cost $4,000.00, so the $3,000.00
    // pack takes over and the budget gets 2,500 + 3,000 = 5,500.
    fill(in_row("Varilla corrugada 3/8", Seen::Kind::Number), "40");
    EXPECT_TRUE(find("Varilla corrugada 3/8 paquete 50 piezas")) << texts();
    click(ADD_BEST);
    EXPECT_EQ(status(), "2 artículos agregados al presupuesto");
    EXPECT_EQ(budget_total(read_session(session_path())->proyectos[0].lineas), 5500);

    // With the cement unmarked just the pack is added again: 5,500 + 3,000 = 8,500.
    click(in_row("Cemento gris 50 kg", Seen::Kind::Checkbox));
    click(ADD_BEST);
    EXPECT_EQ(budget_total(app().presupuesto), 8500);
    click("↗");
    EXPECT_THAT(opened_addresses, ElementsAre(store.product_url("Cemento gris 50 kg Fuerte")));
    // The search panel has a "+" too.
    click(find("↗") + 1);
    EXPECT_EQ(status(), "Agregado: Cemento gris 50 kg Fuerte");
    EXPECT_EQ(budget_total(app().presupuesto), 11000);
}

TEST_F(Roles, ShowsPromotionsAndHowAPriceMoved) {
    EXPECT_TRUE(shows("Cotiza la lista para ver promociones"));
    quote();
    ASSERT_TRUE(find("-25%") && find("$4,000.00") && find("promo")) << texts();
    EXPECT_LT(find("-25%")->rect.min.y, find("promo")->rect.min.y);

    // A day must pass for the old price to count as yesterday's. Ten bags now cost 10 x $240.00.
    sandbox.advance_days(1);
    store.set_price("Cemento gris 50 kg Fuerte", 240);
    quote();
    EXPECT_TRUE(find("$2,400.00") && find("ayer $250.00")) << texts();
    expect_sound_layout();
}

TEST_F(Roles, AChangeOfTradeRetiresTheQuoteAndIsRemembered) {
    store.hold();
    click(QUOTE);
    // The request must be under way before the trade changes, or no late answer would exist to
    // drop.
    ASSERT_TRUE(store.wait_for_requests(1));
    frame();
    EXPECT_FALSE(find("Cotizando…")->enabled);

    click("Plomería");
    EXPECT_TRUE(find(QUOTE)->enabled);
    store.release();
    finish_jobs();
    EXPECT_TRUE(find("Sin cotizar", 5)) << texts();
    EXPECT_EQ(status(), "");

    resize(SMALLEST_WINDOW);
    restart({.tab = "roles"});
    EXPECT_TRUE(find("Codo PVC 1/2"));
    EXPECT_THAT(layout_faults(), IsEmpty());
}

TEST_F(Roles, KeepsEveryRowsButtonsInViewAtAnyWidth) {
    restart({.tab = "roles", .demo = true});
    // Large quantities make the amounts wide, which pushes the buttons towards the edge.
    for (RoleRow& row : app().role_rows) row.quantity = 100'000;
    for (float width = SMALLEST_WINDOW.x; width <= USUAL_WINDOW.x; width += 8) {
        resize({width, USUAL_WINDOW.y});
        for (const Seen& widget : window.seen()) {
            // Rows cut off below by scrolling are skipped, so the check concerns the width.
            if (widget.text != "+" || widget.clip.max.y < widget.rect.max.y) continue;
            EXPECT_TRUE(widget.clip.contains(widget.rect.max - Vec2{1, 1})) << "at " << width;
        }
    }
}

}  // namespace
}  // namespace quilora::test
