// "Spielstufe wählen": the level field's text decides which level is loaded.
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include "levels/catalogue.h"
#include "platform/convert.h"
#include "render/board_picture.h"
#include "window_fixture.h"

namespace brolk::game::testing {
namespace {

using platform::BoxKind;
using LevelField = WindowTest;

// Eight rows of ten blanks: what a failed load leaves on the board.
const Rows kEmptyBoard = {"          ", "          ", "          ", "          ",
                          "          ", "          ", "          ", "          "};

// Leading blanks, a "+" and the prefixes "$", "0x" and "x" still read as 2. Any value outside 1 to
// count, such as 0, negatives, 999 or INT_MAX, loads level 1. The field's text is never changed.
TEST_F(LevelField, LoadsTheNumberItHoldsOrLevelOneWhenOutOfRange) {
    // The catalogue's first entry holds the number of levels; the last level, count, must still
    // load itself.
    const int count = StrToInt(builtInCatalogue().front());
    struct Case {
        const char* text;
        int level;
    };
    const Case cases[] = {
        {"2", 2}, {" 2", 2}, {"+2", 2}, {"$2", 2},  {"0x2", 2},        {"x2", 2},
        {"0", 1}, {"-0", 1}, {"-5", 1}, {"999", 1}, {"2147483647", 1},
    };
    for (const Case& c : cases) {
        ui.e_stufe->setText(QString::fromLatin1(c.text));
        ui.b_stufe->click();
        EXPECT_EQ(state.LevelNo, c.level) << c.text;
        EXPECT_EQ(boardRows(), levelRows(c.level)) << c.text;
        EXPECT_EQ(ui.L1->text(), QStringLiteral("Spielstufe %1").arg(c.level)) << c.text;
        EXPECT_EQ(ui.e_stufe->text(), QString::fromLatin1(c.text)) << "never written back";
    }
    ui.e_stufe->setText(QString::number(count));
    ui.b_stufe->click();
    EXPECT_EQ(state.LevelNo, count);
    EXPECT_TRUE(boxes.shown.empty());
}

// A trailing blank, letters, empty text and 2147483648 (one past INT_MAX) each give exactly one
// error box and a blank board. Level 2 is loaded first, so the number, title and solution that
// stay are clearly level 2's and not level 1's defaults.
TEST_F(LevelField, TextThatIsNoNumberReportsTheErrorAndLeavesTheBoardEmpty) {
    for (const char* text : {"7 ", "abc", "", "2147483648"}) {
        boxes.shown.clear();
        ui.e_stufe->setText(QStringLiteral("2"));
        ui.b_stufe->click();
        ui.e_stufe->setText(QString::fromLatin1(text));
        ui.b_stufe->click();
        EXPECT_EQ(boxes.shown, (std::vector<std::pair<BoxKind, QString>>{
                                   {BoxKind::Error, QStringLiteral("'%1' is not a valid integer "
                                                                   "value.")
                                                        .arg(QString::fromLatin1(text))}}))
            << text;
        EXPECT_EQ(boardRows(), kEmptyBoard) << text;
        EXPECT_EQ(state.LevelNo, 2) << text;
        EXPECT_EQ(ui.L1->text(), QStringLiteral("Spielstufe 2")) << text;
        EXPECT_EQ(state.Solution, findLevel(builtInCatalogue(), 2).solution) << text;
    }
}

// The board stays as the error left it: blank. Whenever the window is painted again, it shows
// that blank board, not the level before.
TEST_F(LevelField, AfterAnErrorTheNextPaintShowsTheBlankBoard) {
    // The window must be on screen first, so hiding and showing it forces a real repaint.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ui.e_stufe->setText(QStringLiteral("abc"));
    ui.b_stufe->click();
    ASSERT_EQ(boardRows(), kEmptyBoard);
    form->hide();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QApplication::processEvents();
    // The expected picture: the current, blank board and lives painted at the box's size of 784 by
    // 627.
    const QImage blank = render::paintBoardPicture(state.game.Board, state.Lives, QSize(784, 627));
    // Reads the screen where the box sits in the window (x 193), so the check covers what was
    // really painted, not only the picture held in memory.
    const QImage onScreen = form->screen()
                                ->grabWindow(form->winId(), 193, 0, 784, 627)
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(onScreen, blank);
    EXPECT_EQ(grabBoard(), blank);
}

// After answerWith(nullptr) a real message box opens; the closer records its title, text and
// critical icon.
TEST_F(LevelField, ErrorBoxIsTheRealOne) {
    dialogs.answerWith(nullptr);
    ModalCloser realBoxes;
    ui.e_stufe->setText(QStringLiteral("abc"));
    ui.b_stufe->click();
    ASSERT_EQ(realBoxes.closed.size(), 1u);
    EXPECT_EQ(realBoxes.closed[0].title, QStringLiteral("Brolk-Puzzle"));
    EXPECT_EQ(realBoxes.closed[0].text, QStringLiteral("'abc' is not a valid integer value."));
    EXPECT_EQ(realBoxes.closed[0].icon, QMessageBox::Critical);
}

// Loading leaves selection, drag flag and DemoStep alone. It only updates the step label, to the
// solution's length divided by 3, since each move is three characters such as "53r".
TEST_F(LevelField, LoadingKeepsTheSelectionAndTheDemonstrationStep) {
    UbrolkState& m = state;
    m.game.SelCol = 4;
    m.game.SelRow = 3;
    m.game.Dragging = true;
    m.DemoStep = 2;
    ui.e_stufe->setText(QStringLiteral("2"));
    ui.b_stufe->click();
    EXPECT_EQ((std::tuple{m.game.SelCol, m.game.SelRow, m.game.Dragging, m.DemoStep}),
              (std::tuple{4, 3, true, 2}));
    EXPECT_EQ(
        ui.Label2->text(),
        QStringLiteral("Schrittzahl %1").arg(findLevel(builtInCatalogue(), 2).solution.size() / 3));
}

}  // namespace
}  // namespace brolk::game::testing
