// The window "Bestenliste" on the desktop: its fonts, its menu's key names, the keyboard in the
// rank column and a right click on the list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include "bestliste/tbestenliste.h"
#include "platform/dialogs.h"
#include "score_fixture.h"

namespace brolk::bestliste {
namespace {

// Each test opens the window over a full twenty-rank list, so the score of 5000 goes above every
// stored rank into row 0; the unique_ptr deletes the window when the test ends.
class OnTheDesktop : public testing::ScoreFolderTest {
protected:
    void SetUp() override {
        ScoreFolderTest::SetUp();
        writeFile(testing::sectionOf("Brolk-Puzzle", testing::fullList()));
        scores.Score = 5000;  // ranked first and selected
        window = std::make_unique<TBestenliste>(scores, dialogs, today);
        window->show();
        window->activateWindow();
        // Keyboard tests send keys to the focus widget, which an inactive window lacks; a failed
        // assert here ends SetUp and skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    template <class Control>
    Control* control(const char* name) const {
        // findChild searches all descendants by object name; a missing control is logged with its
        // name as a non-fatal failure.
        Control* found = window->findChild<Control*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    std::unique_ptr<TBestenliste> window;
};

TEST_F(OnTheDesktop, EveryControlHasItsFontInPixels) {
    const struct {
        const char* name;
        int pixels;
        bool bold;
        bool italic;
    } controls[] = {
        {"Button1", 13, false, false}, {"Button2", 13, true, false}, {"Button3", 13, false, false},
        {"P4", 16, true, true},        {"Memo1", 13, true, false},   {"LB1", 13, false, false},
        {"CB1", 13, false, false},     {"L1", 13, true, false},      {"Edit1", 13, false, false},
    };
    for (const auto& c : controls) {
        // QFontInfo reports the font the system actually matched, so a machine without DejaVu Sans
        // fails the family check even when the widget asks for it.
        const QFontInfo font(control<QWidget>(c.name)->font());
        EXPECT_EQ(font.family(), "DejaVu Sans") << c.name;
        EXPECT_EQ(font.pixelSize(), c.pixels) << c.name;
        EXPECT_EQ(font.bold(), c.bold) << c.name;
        EXPECT_EQ(font.italic(), c.italic) << c.name;
    }
    // The label shows all of its text, left of the name field.
    const auto* label = control<QLabel>("L1");
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    // geometry().right() is x + width - 1, so a label ending just where Edit1 starts still passes.
    EXPECT_LE(label->geometry().right(), control<QWidget>("Edit1")->x());
    // What the screen showed as too narrow: "Bestwert" at 13 pixels.
    QFont expected(QStringLiteral("DejaVu Sans"));
    expected.setPixelSize(13);
    // Comparing against a freshly built 13-pixel DejaVu Sans font checks the rendered width, which
    // a matching family name alone would not.
    EXPECT_EQ(control<QWidget>("CB1")->fontMetrics().horizontalAdvance("Bestwert"),
              QFontMetrics(expected).horizontalAdvance("Bestwert"));
}

TEST_F(OnTheDesktop, ThePopupMenuNamesItsKeysEnterAndEsc) {
    QStringList keys;
    // M2 is read first, so the expected list says M2 is labelled Enter and M1 Esc, in the names
    // the platform shows in menus.
    for (const char* name : {"M2", "M1"}) {
        keys << control<QAction>(name)->shortcut().toString(QKeySequence::NativeText);
    }
    EXPECT_EQ(keys, (QStringList{"Enter", "Esc"}));
}

TEST_F(OnTheDesktop, TabLeavesTheRankNumbersAsTheyAre) {
    auto* memo = control<QTextEdit>("Memo1");
    const QString ranks = memo->toPlainText();
    memo->setFocus();
    ASSERT_TRUE(memo->hasFocus());
    // A QTextEdit normally takes Tab as a character; here the key must move the focus on and leave
    // the text and its scroll position untouched.
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_FALSE(memo->hasFocus());
    EXPECT_EQ(memo->toPlainText(), ranks);
    EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(OnTheDesktop, ARightClickOnTheListOpensTheMenuAndKeepsTheNewEntrySelected) {
    auto* list = control<QListWidget>("LB1");
    ASSERT_EQ(list->currentRow(), 0);
    QWidget* lines = list->viewport();
    // Row 3 lies away from the selected row 0, so a click that moved the selection would show up
    // below.
    const QPoint third = list->visualItemRect(list->item(3)).center();
    QTest::mousePress(lines, Qt::RightButton, {}, third);
    // QTest presses do not produce a context menu event, so one is sent by hand between press and
    // release, in viewport coordinates.
    QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, third, lines->mapToGlobal(third));
    QApplication::sendEvent(lines, &menuAsked);
    QTest::mouseRelease(lines, Qt::RightButton, {}, third);
    QWidget* popup = QApplication::activePopupWidget();
    EXPECT_TRUE(popup && popup->parent() == window.get());
    // Closing the popup releases its grab on mouse and keyboard before the window is torn down.
    if (popup) popup->close();
    QList<int> selected;
    for (const QListWidgetItem* item : list->selectedItems()) selected << list->row(item);
    EXPECT_EQ(selected, QList<int>{0});
    EXPECT_EQ(list->currentRow(), 0);
}

}  // namespace
}  // namespace brolk::bestliste
