/*
 * Tries out single widgets through a UiDriver: what a click, a key or a drag does to the variables
 * that the page function captures. The page is built again in each frame from those variables, so
 * a test can act on the driver, read the variables, or change them itself as a program would.
 */
#include <gmock/gmock.h>

#include "window/ui_driver.h"

namespace quilora::test {
namespace {

using testing::ElementsAre;

constexpr Vec2 SIZE = {600, 400};

TEST(Widgets, TextsFromStoresAreOnlyText) {
    std::vector<int> clicked;
    UiDriver ui(SIZE, [&](Ui& w) {
        for (int i = 0; i < 2; ++i) {
            // Both buttons have the same text, so they must be told apart by more than that. The
            // number given to click picks one of them, counting from 0.
            if (w.button("100% %s##x").clicked) clicked.push_back(i);
        }
        // Bytes that are not valid UTF-8: 0xff and 0xfe never occur in it, and 0xc3 begins a
        // character that does not go on.
        w.label("\xff\xfe roto \xc3");
    });
    ui.frame();
    ui.click("100% %s##x", 1);
    ui.click("100% %s##x", 0);
    EXPECT_THAT(clicked, ElementsAre(1, 0));
}

TEST(Widgets, ACardTakesOnlyTheClicksItsButtonsLeave) {
    std::vector<std::string> clicked;
    UiDriver ui(SIZE, [&](Ui& w) {
        const Response card = w.column({.padding = 10, .clickable = true}, [&] {
            w.label("texto");
            if (w.button("botón").clicked) clicked.push_back("botón");
        });
        if (card.clicked) clicked.push_back("tarjeta");
        // A click taken by the disabled button would empty the list, so the expectation below also
        // covers that.
        if (w.button("apagado", {.enabled = false}).tooltip("por qué").clicked) clicked.clear();
    });
    ui.frame();
    for (const char* text : {"botón", "texto", "apagado"}) ui.click(text);
    EXPECT_THAT(clicked, ElementsAre("botón", "tarjeta"));
    ui.hover("apagado");
    EXPECT_TRUE(ui.shows("por qué"));
}

TEST(Widgets, AnEntryClosesItsListAndACheckBoxDoesNot) {
    std::string chosen = "uno";
    bool ticked = false;
    UiDriver ui(SIZE, [&](Ui& w) {
        w.combo(chosen, {.id = "c"}, [&] {
            w.checkbox("marca", ticked);
            if (w.entry("dos").clicked) chosen = "dos";
        });
    });
    ui.frame();
    ui.click("uno");
    ui.click("marca");
    // This entry can be clicked only if the check box has left the list open.
    ui.click("dos");
    EXPECT_TRUE(ticked);
    EXPECT_EQ(ui.texts(), "dos\n");
}

TEST(Field, EditsByCharacterWithClipboardAndUndo) {
    std::string text;
    std::string other = "viejo";
    int submitted = 0;
    UiDriver ui(SIZE, [&](Ui& w) {
        // What appears ahead of a field must not take its focus.
        if (text.size() > 2) w.button("nuevo");
        submitted += w.field(text, {.hint = "busca"}).submitted;
        w.field(other, {.rows = 3});
    });
    ui.frame();
    ui.fill("busca", "cañón🔍");
    // Removes the whole four-byte character. The caret then goes left past "n", and Shift selects
    // the "ó" before it, which is cut.
    ui.press(Key::Backspace);
    ui.press(Key::Left);
    ui.press(Key::Left, {.shift = true});
    ui.press(Key::X, {.control = true});
    EXPECT_EQ(text, "cañn");
    EXPECT_EQ(ui.window.clipboard(), "ó");
    ui.press(Key::Z, {.control = true});
    EXPECT_EQ(text, "cañón");

    ui.window.clipboard() = " de\r\nagua";
    ui.press(Key::End);
    ui.press(Key::V, {.control = true});
    // The line break of the clipboard, "\r\n", becomes a single space in a field of one line.
    EXPECT_EQ(text, "cañón de agua");

    ui.press(Key::Tab);
    ui.type("uno\ndos");
    // The program adds to the text while the field has the focus, and the next letter must go
    // after the addition rather than overwrite it.
    other += "\ndel programa";
    ui.type("!");
    EXPECT_EQ(other, "uno\ndos\ndel programa!");

    ui.click("busca");
    ui.press(Key::Enter);
    EXPECT_EQ(submitted, 1);
}

TEST(Number, ChangesOnlyByAnEditAndThenWithinItsRange) {
    double price = 0.375;
    UiDriver ui(SIZE, [&](Ui& w) {
        w.number(price, {.max = 100, .speed = 0.5, .decimals = 2, .prefix = "$"});
    });
    ui.frame();
    const auto number = [&] { return ui.find(Seen::Kind::Number); };
    ui.click(number());
    ui.press(Key::Enter);
    // Two decimals cannot show 0.375, so writing back the shown text would have changed the price.
    EXPECT_EQ(price, 0.375);

    // The rows build on each other: "nan" leaves the 12.5 of the row before, "1,000" is held to
    // the maximum of 100, and "-3" to 0.
    const std::pair<const char*, double> typed[] = {
        {"$12.5", 12.5}, {"nan", 12.5}, {"1,000", 100}, {"-3", 0}};
    for (const auto& [text, value] : typed) {
        ui.fill(number(), text);
        ui.press(Key::Enter);
        EXPECT_EQ(price, value) << text;
    }
    ui.fill(number(), "7");
    ui.press(Key::Escape);
    EXPECT_EQ(price, 0);

    ui.drag(number()->rect.center(), {40, 0});
    // 40 pixels at a speed of 0.5 add 20 to the 0 left by Escape.
    EXPECT_EQ(price, 20);
}

}  // namespace
}  // namespace quilora::test
