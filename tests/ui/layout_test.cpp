/*
 * Checks where widgets end up and which window takes the clicks and keys, by drawing small pages
 * through a UiDriver. The driver is given a function that builds the page anew in each frame, so
 * whatever must outlast a frame, such as an open flag or a field's text, lives in the test and is
 * captured by reference. A test draws a frame, finds widgets by their text, acts on them, and then
 * looks at rectangles, faults or the captured variables.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <array>

#include "window/ui_driver.h"

namespace quilora::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::string_view LONG_NAME =
    "Tornillo para madera de cabeza plana, zincado, en caja de quinientas piezas";

TEST(Layout, IsAtRestInItsFirstFrame) {
    UiDriver ui({600, 400}, [](Ui& w) {
        w.column({.width = FILL, .padding = 10, .fill = rgb(1, 2, 3)}, [&] {
            w.row([&] {
                w.label("small", {.size = 10});
                w.button("tall", {.min_size = {0, 60}});
                w.spacer();
                w.label("right");
            });
        });
        w.column({.align = Align::Center}, [&] { w.label("middle"); });
        w.spacer();
        w.label("bottom");
    });
    ui.frame();
    // The row starts below the padding of 10 and is as tall as its 60 high button, so its middle
    // is at 10 + 30 = 40. The small label comes before that button and still has to be centred on
    // it in the first frame.
    EXPECT_NEAR(ui.find("small")->rect.center().y, 40, 1);
    EXPECT_NEAR(ui.find("right")->rect.max.x, 590, 1);
    EXPECT_NEAR(ui.find("middle")->rect.center().x, 300, 1);
    // The first column takes 10 + 60 + 10 = 80, and the next one follows without a gap.
    EXPECT_NEAR(ui.find("middle")->rect.min.y, 80, 1);
    EXPECT_NEAR(ui.find("bottom")->rect.max.y, 400, 1);
}

TEST(Layout, TextsGiveWayButAmountsAndButtonsDoNot) {
    UiDriver ui({900, 400}, [](Ui& w) {
        w.row([&] {
            w.label(LONG_NAME, {.overflow = Overflow::Ellipsis});
            w.label("$1,234,567.00", {.overflow = Overflow::Extend});
            w.button("Agregar");
        });
        w.wrap([&] {
            for (int i = 0; i < 9; ++i) w.button(fmt::format("filtro {}", i));
        });
        w.columns({.count = 3, .min_width = 200}, [&] {
            for (const char* name : {"uno", "dos", "tres"}) w.label(name);
        });
    });
    ui.frame();
    // Taken while there is plenty of room, to compare with the width in the narrow window.
    const float amount = ui.find("$1,234,567.00")->rect.width();
    EXPECT_EQ(ui.find("tres")->rect.min.y, ui.find("uno")->rect.min.y);

    ui.resize({420, 400});
    EXPECT_THAT(ui.layout_faults(), IsEmpty());
    EXPECT_EQ(ui.find("$1,234,567.00")->rect.width(), amount);
    EXPECT_NEAR(ui.find("Agregar")->rect.max.x, 420, 1);
    EXPECT_GT(ui.find("filtro 8")->rect.min.y, ui.find("filtro 0")->rect.max.y);
    // Three columns of at least 200 need 600. In 420 at most two fit, so "tres" moves to a new
    // line and starts under "uno".
    EXPECT_EQ(ui.find("tres")->rect.min.x, ui.find("uno")->rect.min.x);
}

TEST(Layout, FaultsAreNoticed) {
    // One page with three faults: a button 300 wide in a window of 100, a character the fonts do
    // not have, and a label placed over the button. The matcher below also fixes the order in
    // which they are reported.
    UiDriver ui({100, 100}, [](Ui& w) {
        w.button("ancho", {.min_size = {300, 26}});
        w.place({{0, 0}, {50, 20}}, [&] { w.label("漢"); });
    });
    ui.frame();
    EXPECT_THAT(ui.layout_faults(), ElementsAre(testing::StartsWith("is cut"), "lacks a glyph: 漢",
                                                testing::StartsWith("overlap")));
}

TEST(Table, BuildsOnlyTheRowsInViewAndKeepsEveryCellInReach) {
    std::vector<std::size_t> clicked;
    UiDriver ui({300, 300}, [&](Ui& w) {
        const Table table{.scroll = {.id = "t"},
                          .columns = {{"PRODUCTO", FILL, 200}, {"PRECIO", 20}, {"", 60}},
                          .rows = 100'000};
        w.table(table, [&](const TableRow& row) {
            row.cell([&] { w.label(LONG_NAME, {.overflow = Overflow::Ellipsis}); });
            row.cell([&] { w.label("$1,234,567.00", {.overflow = Overflow::Extend}); });
            row.cell([&] {
                // The button bears the row's index, so that a test can pick out one row by its
                // text.
                if (w.button(std::to_string(row.index)).clicked) clicked.push_back(row.index);
            });
        });
    });
    ui.frame();
    // With 100,000 rows, a bound of 40 seen items holds only if rows out of view are not built at
    // all.
    EXPECT_LT(ui.window.seen().size(), 40);
    EXPECT_THAT(ui.layout_faults(), IsEmpty());
    ui.click("2");
    ui.window.turn_wheel(-44);
    ui.frame();
    ui.click("62");
    EXPECT_THAT(clicked, ElementsAre(2, 62));
    // Row 2 has left the view after the wheel, so it is no longer built and there is nothing to
    // find.
    EXPECT_EQ(ui.find("2"), nullptr);
}

TEST(Dialog, IsCentredScrollsWhenTallAndKeepsClicksFromThePage) {
    bool open = true;
    int below = 0;
    int last = 0;
    UiDriver ui({600, 300}, [&](Ui& w) {
        // This button covers the whole page, so a click that got past the dialog would be counted
        // in `below`.
        below += w.button("debajo", {.min_size = {FILL, 300}}).clicked;
        if (!open) return;
        // The dialog returns false once it is closed, and the check above then leaves it out of
        // later frames.
        open = w.dialog({.id = "d", .title = "Título", .width = 300}, [&] {
            for (int i = 0; i < 30; ++i) w.label("línea");
            last += w.button("último").clicked;
        });
    });
    ui.frame();
    // A dialog 300 wide in a window of 600 starts at (600 - 300) / 2 = 150, and its title is
    // expected 16 further in.
    EXPECT_NEAR(ui.find("Título")->rect.min.x, 166, 1);
    ui.click_at({300, 150});
    // This button comes after thirty lines, more than the window can show, so the click counts
    // only if the dialog scrolls to it.
    ui.click("último");
    ui.click("Cerrar");
    EXPECT_EQ(below, 0);
    EXPECT_EQ(last, 1);
    EXPECT_FALSE(ui.shows("Título"));
}

// A field of the page that is clicked takes the keys, but Tab walks the window on top only.
TEST(Dialog, LeavesTheKeysToAFieldOfThePageThatIsClickedAndKeepsTabToItself) {
    std::string page;
    std::string first;
    std::string second;
    UiDriver ui({600, 400}, [&](Ui& w) {
        w.field(page, {.hint = "página", .width = 120});
        // The result is dropped, so the dialog is asked for again in each frame.
        std::ignore = w.dialog({.id = "d", .title = "Título", .width = 300}, [&] {
            w.field(first, {.hint = "uno"});
            w.field(second, {.hint = "dos"});
        });
    });
    ui.frame();
    ui.fill("página", "varilla");
    EXPECT_EQ(page, "varilla");

    // Each step lands on the window's close button, which takes no letters, or on one of its
    // fields, whose text the letter then replaces.
    const struct {
        bool back;
        const std::string* lands_in;
    } steps[] = {{false, nullptr}, {false, &first}, {false, &second},
                 {false, nullptr}, {true, &second}, {true, &first}};
    char letter = 'a';
    for (const auto& [back, lands_in] : steps) {
        // Each step types a letter of its own, from "a" to "f", so that a field holding it can
        // only have got it in this step. In the second step "b" lands in `first`; in the fourth,
        // "d" lands in neither field, because Tab has come round to the close button.
        const std::string typed(1, letter++);
        ui.press(Key::Tab, {.shift = back});
        ui.type(typed);
        const std::string* landed = first == typed ? &first : second == typed ? &second : nullptr;
        EXPECT_EQ(landed, lands_in) << typed;
    }
    // The letters typed on the close button must not have leaked into the page's field either.
    EXPECT_EQ(page, "varilla");
}

// The window opened last is on top, whatever the order the windows are drawn in: Tab walks it
// alone, and once it closes, the one it covered.
TEST(Dialog, TabWalksOnlyTheWindowOpenedLast) {
    std::array<bool, 3> open{};
    std::array<std::string, 3> typed;
    UiDriver ui({600, 400}, [&](Ui& w) {
        // Windows are drawn by index, while the cases below open them in other orders, which keeps
        // the two apart.
        for (std::size_t i = 0; i < open.size(); ++i) {
            if (!open[i]) continue;
            const std::string title = fmt::format("ventana {}", i);
            open[i] = w.dialog({.id = title, .title = title, .width = 400 - 100.0f * i},
                               [&] { w.field(typed[i], {.hint = "campo"}); });
        }
    });
    // The first Tab lands on the close button of the window on top, the second on its field.
    const auto tab_twice_and_type = [&] {
        // Emptied first, so that an "x" from the call before is not taken for this one.
        typed = {};
        ui.press(Key::Tab);
        ui.press(Key::Tab);
        ui.type("x");
        std::string landed;
        // Gives one character for each window, its index if it got the letter and a dash if not:
        // "--2" means that only window 2 did.
        for (std::size_t i = 0; i < typed.size(); ++i)
            landed += typed[i] == "x" ? static_cast<char>('0' + i) : '-';
        return landed;
    };
    // In the second case window 0 is opened last and gets the letter, "0--". Once it closes,
    // window 1, opened just before it, is on top: "-1-".
    const struct {
        std::array<std::size_t, 3> opened;
        const char* lands_in;
        const char* then_in;
    } cases[] = {{{0, 1, 2}, "--2", "-1-"}, {{2, 1, 0}, "0--", "-1-"}, {{1, 2, 0}, "0--", "--2"}};
    for (const auto& [opened, lands_in, then_in] : cases) {
        SCOPED_TRACE(fmt::format("{}{}{}", opened[0], opened[1], opened[2]));
        for (const std::size_t i : opened) {
            open[i] = true;
            // One frame for each window lets the order of opening be noticed. With all the flags
            // set before a single frame, only the order of drawing would be left.
            ui.frame();
        }
        EXPECT_EQ(tab_twice_and_type(), lands_in);
        // Each open window has a button with this text, and the one on top is meant to close.
        ui.click("Cerrar");
        EXPECT_EQ(tab_twice_and_type(), then_in);
        // A frame without windows ends this case, so that the next one opens all three afresh.
        open = {};
        ui.frame();
    }
}

}  // namespace
}  // namespace quilora::test
