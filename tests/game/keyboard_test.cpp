// The keyboard as on the desktop the forms were made for: Enter presses the focused button, Tab
// moves on from the instructions.
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "bestliste/tbestenliste.h"
#include "window_fixture.h"

namespace brolk::game::testing {
namespace {

using Keyboard = WindowTest;

// Each button is pressed once with Return and once with keypad Enter. Its lambda checks the
// press's effect: reset leaves 7.5 lives, level loads 5 from the field, and demonstration starts
// the timer. The list button must open exactly one modal window, of class TBestenliste.
TEST_F(Keyboard, EnterOnAFocusedButtonPressesIt) {
    const struct {
        const char* button;
        std::function<bool(Tbrolk&, const ModalCloser&)> pressed;
    } cases[] = {
        {"b_zurueck", [this](Tbrolk&, const ModalCloser&) { return state.Lives == 7.5; }},
        {"b_stufe", [this](Tbrolk&, const ModalCloser&) { return state.LevelNo == 5; }},
        {"b_loesung", [](Tbrolk& form, const ModalCloser&) { return form.Timer1->isActive(); }},
        {"b_liste",
         [](Tbrolk&, const ModalCloser& closer) {
             return closer.classNames() ==
                    std::vector<std::string>{"brolk::bestliste::TBestenliste"};
         }},
    };
    const std::pair<Qt::Key, Qt::KeyboardModifier> keys[] = {{Qt::Key_Return, Qt::NoModifier},
                                                             {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& c : cases) {
        for (const auto& [key, modifier] : keys) {
            // Made before each press, so the modal windows it lists come from that press.
            ModalCloser closer;
            ui.e_stufe->setText(QStringLiteral("5"));
            auto* button = form->findChild<QPushButton*>(c.button);
            ASSERT_NE(button, nullptr) << c.button;
            form->activateWindow();
            button->setFocus();
            QTest::keyClick(button, key, modifier);
            EXPECT_TRUE(c.pressed(*form, closer)) << c.button << " key " << std::hex << key;
            // Stopping the timer and rebuilding the fixture gives each press a new window with a
            // full budget and level 1. Without it, a running demonstration or spent lives would
            // carry into the next case.
            form->Timer1->stop();
            TearDown();  // a fresh window and game for the next case
            SetUp();
        }
    }
}

// A click in the instructions gives them focus. Tab must then move focus on instead of inserting a
// character, so the text must stay the same.
TEST_F(Keyboard, TabMovesOnFromTheInstructionsAndLeavesTheirTextAlone) {
    const QString text = ui.Me1->toPlainText();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::mouseClick(ui.Me1->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_TRUE(ui.Me1->hasFocus());
    QTest::keyClick(ui.Me1, Qt::Key_Tab);
    EXPECT_FALSE(ui.Me1->hasFocus());
    EXPECT_EQ(ui.Me1->toPlainText(), text);
}

}  // namespace
}  // namespace brolk::game::testing
