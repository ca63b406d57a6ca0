/*
 * Exercises the budget tab through its fields and buttons: projects and their caps, lines, totals,
 * price changes, quotes typed by hand, orders and Excel exports. A test writes a session file,
 * starts the app on it, acts, and then looks at the screen, at the app's state or at the file read
 * back from disk. Writing the file again while the app runs imitates another process, and moving
 * time on lets the app pick up the change. Many cases use amounts at the edge of what a double, a
 * 32-bit count or a column can hold.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "app/budget_actions.h"
#include "app/theme.h"
#include "base/text.h"
#include "model/money.h"
#include "model/session.h"
#include "window/app_driver.h"

namespace quilora::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// 2 packs of 100 pieces make 200 pieces and a subtotal of 240. The line below has no address and
// leaves its pack size out, so its 3 packs count as 3 pieces.
const BudgetLine SCREWS{.item = "Tornillo",
                        .store = "Ferretería A",
                        .pack = 100,
                        .packs = 2,
                        .price_pack = 120,
                        .url = "https://a.example/tornillo"};
const BudgetLine SAND{.item = "Arena",
                      .store = "Don Pepe",
                      .canal = Canal::EnPersona,
                      .packs = 3,
                      .price_pack = 40.5};

class Budget : public testing::Test, public AppDriver {
protected:
    // As another process would.
    void store(std::vector<Proyecto> projects, std::size_t current = 0) {
        sandbox.write(session_path(), *serialize_session({.proyectos = std::move(projects),
                                                          .proyecto_actual = current}));
    }

    // The file must be in place before the app starts, as that is where it gets its projects.
    void open(std::vector<Proyecto> projects, std::size_t current = 0) {
        store(std::move(projects), current);
        start({.tab = "presupuesto"});
    }

    // Reads the file, so a check against it also proves that the app saved.
    std::vector<Proyecto> stored() { return read_session(session_path()).value().proyectos; }

    // A missing button counts as disabled too.
    bool is_enabled(std::string_view button) { return find(button) && find(button)->enabled; }
};

TEST_F(Budget, ProjectsAreCreatedSwitchedAndDeletedAndSurviveARestart) {
    open({{"Casa", {}, {SCREWS}}});
    click("Editar");
    // The last project cannot be deleted, so the button is not there.
    EXPECT_FALSE(find("Borrar proyecto"));
    click("+ Nuevo");
    fill("Nombre", "  ");
    // A name of blanks alone is refused; the one below is saved without its outer spaces.
    EXPECT_FALSE(is_enabled("Guardar"));
    fill("Nombre", " Oficina ");
    fill("Tope de gasto", "$ 2,500");
    expect_sound_layout();
    click("Guardar");
    EXPECT_TRUE(shows("Todavía no agregas nada."));
    EXPECT_TRUE(shows("Llevas $0.00 de $2,500.00 · te quedan $2,500.00"));
    for (const char* action : {"⬇ Exportar a Excel", "🔁 Hacer pedido frecuente", "Vaciar"}) {
        EXPECT_FALSE(is_enabled(action)) << action;
    }
    expect_sound_layout();

    restart({.tab = "presupuesto"});
    // The first click opens the list of projects at the current one, the second picks from it. The
    // number in brackets counts a project's lines.
    click("Oficina");
    click("Casa  (1)");
    EXPECT_TRUE(shows("Tornillo"));
    EXPECT_THAT(stored(), ElementsAre(Proyecto{"Casa", {}, {SCREWS}}, Proyecto{"Oficina", 2500}));

    // The editor stays with its project through a switch.
    click("Editar");
    click("Casa", 1);
    click("Oficina  (0)");
    // Oficina is the current project now, yet the editor was opened for Casa, so Casa is deleted.
    click("Borrar proyecto");
    EXPECT_THAT(stored(), ElementsAre(Proyecto{"Oficina", 2500}));
}

TEST_F(Budget, TheCapIsEditedInWholePesosAndOnlyANumberAboveZeroIsOne) {
    // The editor shows the cap in whole pesos, halves rounded up, and saving unchanged keeps what
    // it shows: 1234.49 becomes 1234. A cap of 0.125 shows as 0, which is not above zero, so no
    // cap is left.
    const std::tuple<double, const char*, std::optional<double>> edited[] = {
        {1234.56, "1235", 1235},    {1234.5, "1235", 1235},
        {1234.49, "1234", 1234},    {25000, "25000", 25000},
        {0.125, "0", std::nullopt}, {1e15 + 0.5, "1000000000000001", 1e15 + 1},
    };
    for (const auto& [cap, shown, kept] : edited) {
        open({{"Casa", cap}});
        click("Editar");
        EXPECT_EQ(find("$ opcional")->text, shown) << cap;
        click("Guardar");
        EXPECT_EQ(stored()[0].tope, kept) << cap;
    }

    // Spaces and thousands separators are ignored, and cents that are typed are kept. Text that
    // gives no finite number above zero removes the cap.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"25 000", 25000}, {"inf", {}}, {"25,000.50", 25000.5}, {"nan", {}}, {"0", {}}, {"-5", {}}};
    for (const auto& [text, cap] : cases) {
        click("Editar");
        fill("Tope de gasto", text);
        click("Guardar");
        EXPECT_EQ(stored()[0].tope, cap) << text;
    }
}

TEST_F(Budget, ATotalThatMeetsTheCapToTheCentIsNotOverIt) {
    // In doubles 3 × 0.1 comes out slightly above 0.3, so a direct comparison would report the cap
    // as passed. Amounts have to be compared to the cent.
    open({{"Casa", 0.3, {{.packs = 3, .price_pack = 0.1}}}});
    EXPECT_TRUE(shows("te quedan $0.00"));
    fill(find(Seen::Kind::Number), "4");
    press(Key::Enter);
    ASSERT_TRUE(find("Te pasas del tope por $0.10"));
    EXPECT_EQ(find("Te pasas del tope por $0.10")->color, palette().danger);
}

TEST_F(Budget, AfterAReloadTheEditorDeletesItsOwnProjectOrNone) {
    const Proyecto house{"Casa", {}, {SCREWS}}, twin{"Casa", {}, {SAND}}, office{"Oficina"},
        shop{"Local"};
    // The editor is opened for house, at index 1, and the file then changes beneath it. House is
    // still deleted when it has moved to another index, or when it stands in its place with more
    // lines. Nothing is deleted when another project has taken its place, when just the twin with
    // the same name is left, or when its place is gone.
    const struct {
        std::vector<Proyecto> before, reloaded, after;
    } cases[] = {
        {{office, house, shop}, {house, shop}, {shop}},
        {{office, house}, {office, {"Casa", {}, {SCREWS, SAND}}}, {office}},
        {{office, house}, {office, shop}, {office, shop}},
        {{office, house, twin}, {office, twin}, {office, twin}},
        {{office, house}, {office}, {office}},
    };
    for (const auto& [before, reloaded, after] : cases) {
        open(before, 1);
        click("Editar");
        store(reloaded);
        // Gives the app time to notice the file and reload it.
        advance(3);
        // The editor may have closed by itself when its project vanished; either way it must not
        // be open afterwards.
        if (find("Borrar proyecto")) click("Borrar proyecto");
        EXPECT_FALSE(find("Guardar"));
        EXPECT_EQ(stored(), after);
    }
}

TEST_F(Budget, LinesAreEditedOpenedRemovedAndEmptied) {
    open({{"Casa", {}, {SCREWS, SAND}}});
    // 2 × 100 screws and 3 of sand make 203 pieces.
    EXPECT_TRUE(shows("2 artículos · 203 piezas · 2 tiendas"));
    // A line without an address gets no button to open it.
    EXPECT_FALSE(find("Abrir ↗", 1));
    click("Abrir ↗");
    EXPECT_THAT(opened_addresses, ElementsAre(SCREWS.url));

    // Each line has two number fields, packs and then price, so 2 and 3 belong to the sand. The
    // packs are cut to the field's limit of 100,000, and 100,000 × 10.25 = 1,025,000.
    fill(find(Seen::Kind::Number, 2), "250000");
    press(Key::Enter);
    fill(find(Seen::Kind::Number, 3), "10.25");
    press(Key::Enter);
    click("Quitar");
    restart({.tab = "presupuesto"});
    EXPECT_FALSE(shows("Ferretería A"));
    EXPECT_TRUE(find("Don Pepe  (1)"));
    // The third of its kind: the amount stands in the subtotal, the store's total and the total.
    EXPECT_TRUE(find("$1,025,000.00", 2));

    click("Vaciar");
    EXPECT_THAT(stored(), ElementsAre(Proyecto{"Casa"}));
}

TEST_F(Budget, APriceBeingTypedNeverLandsOnTheLineThatAReloadPutsInItsRow) {
    open({{"Casa", {}, {SCREWS, SAND}}});
    // The price is typed but not confirmed when the reload removes this row's line and moves the
    // sand up into it.
    fill(find(Seen::Kind::Number, 1), "7");
    store({{"Casa", {}, {SAND}}});
    advance(3);
    // Typing on and pressing Enter must not reach the new line, which has to stay exactly as
    // stored.
    type("7");
    press(Key::Enter);
    EXPECT_THAT(app().presupuesto, ElementsAre(SAND));
}

TEST_F(Budget, ALongBudgetOfLargeAmountsIsCountedWholeAndLaidOut) {
    std::vector<BudgetLine> lines(40, SAND);
    // 100,000 × 100,000 is 10,000,000,000 pieces, and the other 39 lines add 117. The sum does not
    // fit in 32 bits.
    lines[0] = {.item = std::string(200, 'x'),
                .store = "Materiales para construcción del centro, sucursal norte",
                .pack = 100'000,
                .packs = 100'000,
                .price_pack = 9'999'999};
    open({{std::string(80, 'W'), 10, lines}});
    EXPECT_TRUE(shows("40 artículos · 10000000117 piezas · 2 tiendas"));
    expect_sound_layout();
    const Seen* total = find("TOTAL DEL PRESUPUESTO");
    // The lower right corner is inside the visible area, so the total is not cut off by the long
    // list.
    EXPECT_TRUE(total->clip.contains(total->rect.max));

    click("Historial");
    EXPECT_TRUE(shows("40 artículos · 2 tiendas · 39 en persona · 1 en línea"));
    expect_sound_layout();
    click("Ver");
    EXPECT_EQ(app().tab, Tab::Presupuesto);
}

TEST_F(Budget, NoLineHoweverWideItsNumbersPushesTheColumnsAsideNorLeavesThemSo) {
    const std::vector<std::string> titles = {"PRODUCTO", "TIENDA",          "CANAL",
                                             "PZAS/PAQ", "PAQUETES",        "PRECIO PAQ.",
                                             "SUBTOTAL", "CAMBIO DE PRECIO"};
    // As the layout faults allow, for the snapping to pixels.
    const auto in_view = [](const Seen* widget) {
        // A negative inset widens the visible area by 1.5. A widget that was not found counts as
        // out of view.
        const Rect shown = widget ? widget->clip.inset(-1.5f) : Rect();
        return widget && shown.contains(widget->rect.min) && shown.contains(widget->rect.max);
    };
    // Where each column begins.
    const auto header = [&] {
        std::vector<float> starts;
        for (const std::string& title : titles) starts.push_back(find(title)->rect.min.x);
        return starts;
    };
    open({{"Casa", {}, {SCREWS, SAND}}});
    // Holds the starts of the columns at the usual size first and at the smallest second; the
    // checks below rely on that order.
    std::vector<std::vector<float>> usual;
    for (const Vec2 size : {USUAL_WINDOW, SMALLEST_WINDOW}) {
        resize(size);
        usual.push_back(header());
    }

    // As another process, such as the MCP server, may add one.
    const BudgetLine crane{.item = "Grúa", .store = "Sur", .packs = 1, .price_pack = 4e298};
    // Far above what the price field accepts by hand, so it can come in just through the file.
    store({{"Casa", {}, {SCREWS, SAND, crane}}});
    advance(3);
    // At the smallest size the table scrolls sideways rather than cut an amount that the fields
    // can hold.
    for (const Vec2 size : {USUAL_WINDOW, SMALLEST_WINDOW}) {
        resize(size);
        for (const std::string& title : titles) EXPECT_TRUE(in_view(find(title))) << title;
        // The buttons at the end of the rows are checked at the usual size alone, since the
        // smaller window has to be scrolled to reach them.
        for (std::size_t row = 0; row < 3 && size == USUAL_WINDOW; ++row) {
            EXPECT_TRUE(in_view(find("Quitar", row))) << row;
        }
        // Field 5 is the price of the third line, the crane.
        EXPECT_TRUE(in_view(find(Seen::Kind::Number, 5)));
        EXPECT_TRUE(find(format_currency(line_subtotal(SCREWS))));
        EXPECT_TRUE(find(format_currency(line_subtotal(SAND))));
    }
    EXPECT_TRUE(in_view(find(format_currency(4e298))));
    // Where there is room, the store keeps its width and the product most of it.
    resize(USUAL_WINDOW);
    const auto width_of = [](const std::vector<float>& starts, std::size_t column) {
        // Measured up to the start of the next column, so it cannot be asked for the last one.
        return starts[column + 1] - starts[column];
    };
    EXPECT_EQ(width_of(header(), 1), width_of(usual[0], 1));
    EXPECT_GT(width_of(header(), 0), width_of(usual[0], 0) / 2);
    expect_sound_layout();

    // Set back, the line leaves the columns as they were.
    fill(find(Seen::Kind::Number, 5), "5");
    press(Key::Enter);
    // Makes sure that the smaller price was taken before the columns are compared with their first
    // positions.
    ASSERT_EQ(stored()[0].lineas.at(2).price_pack, 5);
    for (std::size_t size = 0; size < 2; ++size) {
        resize(size == 0 ? USUAL_WINDOW : SMALLEST_WINDOW);
        EXPECT_EQ(header(), usual[size]) << size;
    }
}

TEST_F(Budget, TheTableKeepsItsHeightHoweverManyStoresTheTotalsList) {
    std::vector<BudgetLine> lines;
    for (int store = 0; store < 40; ++store) {
        lines.push_back({.item = "Cal", .store = fmt::format("Tienda {}", store), .packs = 1});
    }
    open({{"Casa", {}, lines}});
    std::size_t rows = 0;
    // Counts the rows whose button is fully visible, stopping at the first one cut off or absent.
    // With 40 stores in the totals, at least 8 rows must remain.
    while (const Seen* remove = find("Quitar", rows)) {
        if (!remove->clip.contains(remove->rect.max)) break;
        ++rows;
    }
    EXPECT_GE(rows, 8u);
}

TEST_F(Budget, AnAmountReadsTheSameInEveryPlace) {
    open({{"Casa",
           {},
           {{.item = "Pija", .store = "A", .packs = 1, .price_pack = 1.505},
            {.item = "Muestra", .store = "B", .packs = 2, .price_pack = -0.0}}}});
    // The double nearest to 1.505 lies just below it, so plain formatting would give 1.50. The
    // amount is rounded as written, to 1.51, and negative zero loses its sign.
    EXPECT_EQ(find(Seen::Kind::Number, 1)->text, "$1.51");
    EXPECT_EQ(find(Seen::Kind::Number, 3)->text, "$0.00");
    std::size_t shown = 0;
    for (const Seen& widget : window.seen()) {
        shown += widget.text == "$1.51";
        // Looks through everything drawn, so a place that formats amounts in its own way would be
        // caught.
        EXPECT_FALSE(contains(widget.text, "$1.50") || contains(widget.text, "-0")) << widget.text;
    }
    // The field, the subtotal, the store's total and the total.
    EXPECT_EQ(shown, 4u) << texts();
}

TEST_F(Budget, EachPriceIsComparedWithTheLastEarlierDay) {
    // The sandbox's day is 10 March 2025, so the point with 120 is today's and must be passed over
    // in favour of the 100 from the day before.
    History history{
        .items = {{SCREWS.url, {.points = {{"2025-03-09", 100}, {"2025-03-10", 120}}}}}};
    ASSERT_TRUE(save_history(history, history_path()));
    open({{"Casa", {}, {SCREWS}}});
    EXPECT_TRUE(find("ayer estaba a $100.00"));
    expect_sound_layout();

    // Measured against 100: a change of 0.4% reads as the same, 101 is a rise of 1.0% and 90 a
    // fall of 10.0%.
    const std::tuple<const char*, const char*, Color> cases[] = {
        {"100.40", "igual que ayer", palette().text_muted},
        {"101", "subió 1.0%", palette().danger},
        {"90", "bajó 10.0%", palette().accent}};
    for (const auto& [price, text, color] : cases) {
        fill(find(Seen::Kind::Number, 1), price);
        press(Key::Enter);
        ASSERT_TRUE(find(text)) << texts();
        EXPECT_EQ(find(text)->color, color);
    }
}

TEST_F(Budget, AQuoteByHandNeedsAProductAndAPriceThatIsANumber) {
    open({{"Casa"}});
    // The form starts from the last search: its product, and its quantity of 25 as the number of
    // packs.
    app().searched_query = "varilla";
    app().cantidad = "25";
    click("+ Agregar a mano");
    EXPECT_TRUE(find("Cotización en persona"));
    expect_sound_layout();
    // Text that merely begins with a number is refused as well.
    for (const char* price : {"inf", "nan", "12 pesos", "12 50", ""}) {
        fill("Precio por paquete", price);
        EXPECT_FALSE(is_enabled("Agregar al presupuesto")) << price;
    }
    fill("Precio por paquete", " $1,250.50 ");
    // Zero pieces in a pack are stored as 1. The store was left blank and becomes "Sin tienda".
    fill("Piezas por paquete", "0");
    click("Agregar al presupuesto");
    EXPECT_EQ(status(), "Cotización agregada al presupuesto");

    click("+ Agregar a mano");
    fill("Precio por paquete", "9");
    fill("Producto", " ");
    EXPECT_FALSE(is_enabled("Agregar al presupuesto"));
    fill("Producto", " Cal ");
    fill("Tienda", " Don Pepe ");
    fill("Teléfono", "555");
    // A leading plus sign is accepted, giving 12, while packs that are no number fall back to 1.
    fill("Piezas por paquete", "+12");
    fill("Paquetes", "x");
    click("En línea");
    EXPECT_TRUE(find("Agregar"));
    click("Agregar al presupuesto");

    const std::string now = "10/03/2025 09:30";
    EXPECT_THAT(
        stored()[0].lineas,
        ElementsAre(
            BudgetLine{"varilla", "Sin tienda", Canal::EnPersona, 1, 25, 1250.5, "", "", now},
            BudgetLine{"Cal", "Don Pepe", Canal::EnLinea, 12, 1, 9, "", "555", now}));
}

// Tab walks the window opened last, whichever the other window beneath it is and whichever of
// them is drawn first.
TEST_F(Budget, TabWalksTheWindowOpenedLastOnly) {
    open({{"Casa"}});
    struct Window {
        Tab tab;
        const char* opener;
        // A field of the window and the one after it, where Tab takes the keys.
        const char* field;
        // Finds, in the app's own state, the text of the field that Tab should reach, so the check
        // does not depend on the screen.
        std::string* (*next)(App&);
    };
    const Window supplier{Tab::Proveedores, "+ Agregar proveedor", "Dirección",
                          [](App& app) { return &app.supplier_form->supplier.web; }};
    const Window quote{Tab::Presupuesto, "+ Agregar a mano", "Producto",
                       [](App& app) { return &app.inperson_quote->store; }};
    const Window project{Tab::Presupuesto, "+ Nuevo", "Nombre",
                         [](App& app) { return &app.project_editor->cap_text; }};
    // The supplier window comes both below and above the others, so a fixed drawing order could
    // not pass all the cases.
    const std::pair<const Window*, const Window*> cases[] = {
        {&supplier, &quote}, {&supplier, &project}, {&quote, &supplier}, {&project, &supplier}};
    for (const auto& [beneath, above] : cases) {
        SCOPED_TRACE(fmt::format("{} under {}", beneath->opener, above->opener));
        for (const Window* opened : {beneath, above}) {
            app().tab = opened->tab;
            frame();
            click(opened->opener);
        }
        fill(above->field, "Cal");
        press(Key::Tab);
        type("Don Pepe");
        EXPECT_EQ(*above->next(app()), "Don Pepe");
        // What was typed must not have gone to the window beneath as well.
        EXPECT_EQ(*beneath->next(app()), "");
        // Two windows are open, so both are closed before the next case.
        click("Cerrar");
        click("Cerrar");
    }
}

TEST_F(Budget, AQuoteByHandRefusesWhatTheTablesFieldsWouldNotHoldAndSaysWhy) {
    open({{"Casa"}});
    click("+ Agregar a mano");
    fill("Producto", "Cal");
    const std::string price = "No se agrega: el precio por paquete va de $0.00 a $10,000,000.00";
    const std::string packs = "No se agrega: los paquetes van de 1 a 100,000";
    // Numbers too large for a double, such as 1e999 or 400 nines, are refused as too dear and not
    // treated as missing. Pack counts at and beyond the 32-bit limit must not wrap round to a
    // small one. The limits themselves are accepted, and so are a price of -0 and 0 packs.
    const struct {
        std::string price;
        const char* packs;
        std::string refusal;
    } cases[] = {
        {"1e300", "1", price},
        {"10,000,000.01", "1", price},
        {"-5", "1", price},
        {"1e999", "1", price},
        {std::string(400, '9'), "1", price},
        {"5", "100001", packs},
        {"5", "4294967295", packs},
        {"5", "99999999999", packs},
        {"$10,000,000", "100,000", ""},
        {"-0", "0", ""},
    };
    for (const auto& [typed_price, typed_packs, refusal] : cases) {
        fill("Precio por paquete", typed_price);
        fill("Paquetes", typed_packs);
        const std::string row = fmt::format("{} × {}", typed_price, typed_packs);
        EXPECT_EQ(is_enabled("Agregar al presupuesto"), refusal.empty()) << row;
        EXPECT_EQ(shows("No se agrega"), !refusal.empty()) << row;
        if (refusal.empty()) continue;
        const Seen* said = find(refusal);
        ASSERT_TRUE(said) << row << "\n" << texts();
        EXPECT_EQ(said->color, palette().danger);
        // The reason is drawn in the same window as the button it explains.
        EXPECT_EQ(said->layer, find("Agregar al presupuesto")->layer);
    }
    fill("Precio por paquete", "1e300");
    expect_sound_layout();

    // A price that is no number says nothing: there is nothing to add yet.
    fill("Precio por paquete", "abc");
    EXPECT_FALSE(is_enabled("Agregar al presupuesto"));
    EXPECT_FALSE(shows("No se agrega"));

    fill("Precio por paquete", "-0");
    click("Agregar al presupuesto");
    const BudgetLine added = stored()[0].lineas.at(0);
    // The packs still hold the "0" of the last case, which is stored as 1.
    EXPECT_EQ(added.packs, 1u);
    // Negative zero is stored as plain zero, so no sign can show up in an amount.
    EXPECT_FALSE(std::signbit(added.price_pack));
    EXPECT_FALSE(shows("$-0.00"));
}

TEST_F(Budget, NoOfferJoinsThatWouldLeaveTheTotalWithoutANumber) {
    const BudgetLine crane{.item = "Grúa", .store = "Sur", .packs = 1, .price_pack = 1e308};
    open({{"Casa", {}, {crane}}});
    // Say from a supplier's list.
    add_offer_to_budget(app(), {.name = "Cal", .price = 1e307, .store = "Sur"}, 10);
    EXPECT_EQ(status(),
              "No se agregó: con ese precio el total del presupuesto no se puede calcular");
    EXPECT_EQ(stored()[0].lineas.size(), 1u);
    EXPECT_FALSE(shows("$—")) << texts();
}

TEST_F(Budget, AnEditThatWouldLeaveATotalWithoutANumberIsNotTaken) {
    const BudgetLine crane{.item = "Grúa", .store = "Sur", .packs = 1, .price_pack = 1e308};
    const BudgetLine lime{.item = "Cal", .store = "Norte", .packs = 1, .price_pack = 1e306};
    open({{"Casa", {}, {crane, lime}}});
    // Field 2 holds the packs of the lime. 100,000 × 1e306 is already infinite; 100 × 1e306 is
    // 1e308 and overflows once the crane's 1e308 is added; 50 packs bring the total to 1.5e308,
    // which still fits.
    const struct {
        const char* packs;
        std::uint32_t kept;
    } cases[] = {
        // The line's own subtotal would be past any number.
        {"100000", 1},
        // Its subtotal is a number, but the budget's total would not be.
        {"100", 1},
        {"50", 50},
    };
    for (const auto& [packs, kept] : cases) {
        fill(find(Seen::Kind::Number, 2), packs);
        press(Key::Enter);
        EXPECT_EQ(stored()[0].lineas[1].packs, kept) << packs;
        // A refused number is taken out of the field too, which shows the kept value again.
        EXPECT_EQ(find(Seen::Kind::Number, 2)->text, std::to_string(kept)) << packs;
        EXPECT_FALSE(shows("$—")) << packs;
    }
}

TEST_F(Budget, BecomesAnOrderThatIsAlreadyQuoted) {
    open({{"Casa", {}, {SCREWS, SAND}}});
    click("🔁 Hacer pedido frecuente");
    EXPECT_EQ(app().tab, Tab::Pedidos);
    click("Presupuesto");
    // Removes the sand, so the second order has lines from one store.
    click("Quitar", 1);
    click("🔁 Hacer pedido frecuente");

    // The orders are read after a restart, so they must have been saved.
    restart();
    const std::vector<Pedido>& orders = app().pedidos;
    ASSERT_EQ(orders.size(), 2u);
    // Lines from two stores make an order that looks in all of them.
    EXPECT_EQ(orders[0].donde, "todas");
    // One store becomes the favourite, and "Casa" is taken, so the name gets a number. The article
    // asks for 200 pieces, 2 packs of 100, and the budget's line serves as today's quote.
    EXPECT_EQ(orders[1], (Pedido{.nombre = "Casa (2)",
                                 .donde = "favorita",
                                 .tienda_favorita = SCREWS.store,
                                 .articulos = {{"Tornillo", 200, SCREWS.url, SCREWS.store}},
                                 .ultima = "2025-03-10",
                                 .cotizado_el = "10/03/2025 09:30 · desde el presupuesto",
                                 .cotizado = {SCREWS}}));
}

TEST_F(Budget, AnExportIsNamedForItsMomentAndOpened) {
    open({{"Casa", {}, {SCREWS}}});
    const Path folder = sandbox.root() / "Documents" / "Morvane" / "Presupuestos";
    click("Carpeta de Excel");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    click("⬇ Exportar a Excel");
    // A day later the name differs, so the second export does not replace the first.
    sandbox.advance_days(1);
    click("Historial");
    click("⬇ Exportar Excel");

    const Path first = folder / "presupuesto-20250310-093000.xlsx";
    const Path second = folder / "presupuesto-20250311-093000.xlsx";
    // The folder's own button opened it first, before the exports were opened.
    EXPECT_THAT(opened_paths, ElementsAre(folder, first, second));
    EXPECT_EQ(status(), "Excel guardado en " + path_text(second));
    // An xlsx file is a ZIP archive, which begins with these letters.
    EXPECT_THAT(sandbox.read(first), testing::StartsWith("PK"));
}

TEST_F(Budget, AnExportThatFailsSaysSoAndOpensNothing) {
    // A file stands where the folder should be created, so saving has to fail.
    sandbox.write(sandbox.root() / "Documents", "a file in the folder's way");
    open({{"Casa", {}, {SCREWS}}});
    click("⬇ Exportar a Excel");
    EXPECT_THAT(status(), testing::StartsWith("No se pudo guardar el Excel: "));
    EXPECT_THAT(opened_paths, IsEmpty());
}

}  // namespace
}  // namespace quilora::test
