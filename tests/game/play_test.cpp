// Playing with the mouse, and what happens when the last block has gone.
#include <QMessageBox>
#include <QTest>

#include "bestliste/bestliste.h"
#include "board/rules.h"
#include "levels/catalogue.h"
#include "platform/convert.h"
#include "window_fixture.h"

namespace brolk::game::testing {
namespace {

using platform::BoxKind;

// Each helper sends QTest mouse events to the paint box at the centre of a cell, so every move
// runs through the form's own mouse handling just as a player's would.
class Playing : public WindowTest {
protected:
    // The button defaults to the left one; AnyButtonPicksUpAndDrops passes the right button to
    // show that any button works.
    void press(int col, int row, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(ui.pb1, button, {}, cellCentre(col, row));
    }
    void moveTo(int col, int row) { QTest::mouseMove(ui.pb1, cellCentre(col, row)); }
    void release(int col, int row, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(ui.pb1, button, {}, cellCentre(col, row));
    }
    // A whole drag from one cell to another, the way a player makes it.
    void drag(int col, int row, int toCol) {
        // The order of press, move and release matters: the block is picked up on the press and
        // moved or dropped during the move, so by the release the move may already be over.
        press(col, row);
        moveTo(toCol, row);
        release(toCol, row);
    }
    // The first three moves of level 1 ("53r66l43r"): its last "b" then stands at (5, 3).
    void playLevelOneButTheLastMove() {
        drag(5, 3, 6);
        drag(6, 6, 5);
        drag(4, 3, 5);
        ASSERT_EQ(CountBlocks(state.game), 3);
    }
};

// A block over a hole falls while the button is still held, so the release that follows must leave
// the board unchanged.
TEST_F(Playing, BlockDraggedOverAHoleDropsWhileTheButtonIsStillHeld) {
    press(5, 3);
    EXPECT_TRUE(state.game.Dragging);
    moveTo(6, 3);
    EXPECT_FALSE(state.game.Dragging);
    // The "a" taken from (5, 3) fell through the empty column down to row 6.
    EXPECT_EQ(state.game.at(6, 6), 'a');
    EXPECT_EQ(state.game.at(6, 3), kFree);
    const Rows dropped = boardRows();
    release(6, 3);  // the drag has ended already
    EXPECT_EQ(boardRows(), dropped);
}

TEST_F(Playing, AnyButtonPicksUpAndDrops) {
    press(5, 3, Qt::RightButton);
    moveTo(6, 3);
    release(6, 3, Qt::RightButton);
    EXPECT_EQ(state.game.at(6, 6), 'a');
}

// The last block drops and its group vanishes during the move, so the congratulation, the score
// and the loading of level 2 all happen before the release.
TEST_F(Playing, SolvingLevelOneCongratulatesScoresAndLoadsLevelTwo) {
    playLevelOneButTheLastMove();
    press(5, 3);
    moveTo(6, 3);  // over the hole: the block drops and its group vanishes, button still held
    EXPECT_EQ(boxes.shown, (std::vector<std::pair<BoxKind, QString>>{
                               {BoxKind::Message, "Gratulation! Spielstufe 1 ist gelöst!"}}));
    // The score becomes 12 plus the solved level's number, so solving level 1 gives 13.
    EXPECT_EQ(scores.Score, 13);
    // Only every tenth level adds a life, so solving level 1 leaves the 8 lives as they were.
    EXPECT_EQ(state.Lives, 8.0);
    EXPECT_EQ(state.LevelNo, 2);
    EXPECT_EQ(ui.e_stufe->text(), QStringLiteral("2"));
    EXPECT_EQ(ui.L1->text(), QStringLiteral("Spielstufe 2"));
    EXPECT_EQ(boardRows(), levelRows(2));
    // The release that arrives after level 2 has loaded must move nothing and must not show a
    // second box.
    release(6, 3);
    EXPECT_EQ(boardRows(), levelRows(2));
    EXPECT_EQ(boxes.shown.size(), 1u);
}

// The events go to the window rather than the paint box, and adding the paint box's offset turns
// cell coordinates into window coordinates.
TEST_F(Playing, ReleaseOutsideThePaintBoxStillEndsTheMove) {
    drag(5, 3, 6);  // "53r"
    QWindow* window = form->windowHandle();
    const QPoint offset = ui.pb1->pos();
    QTest::mousePress(window, Qt::LeftButton, {}, offset + cellCentre(6, 6));
    QTest::mouseMove(window, offset + cellCentre(5, 6));
    ASSERT_EQ(state.game.at(5, 6), 'a');
    // In the window, x = 100 lies inside the 193-pixel-wide panel P2.
    QTest::mouseMove(window, QPoint(100, 300));  // over the panel, left of the paint box
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(100, 300));
    EXPECT_FALSE(state.game.Dragging);
    EXPECT_EQ(state.game.at(5, 6), kFree);  // "a" at (4, 6), (5, 6), (5, 7) vanished
    EXPECT_EQ(state.game.at(4, 6), kFree);
    EXPECT_EQ(state.game.at(5, 7), kFree);
}

// Each case replays level 1 but sets LevelNo beforehand, so the completion is counted as the
// completion of level c.solved.
TEST_F(Playing, EveryTenthLevelGrantsALifeAndTheLastLeadsToTheFirst) {
    const int count = StrToInt(builtInCatalogue().front());
    struct Case {
        int solved;
        double lives;
    };
    // With 280 levels, 280 % 10 is 0, so solving the last level also grants a life, and the level
    // after it is 1.
    const Case cases[] = {{9, 8.0}, {10, 9.0}, {11, 8.0}, {count, count % 10 == 0 ? 9.0 : 8.0}};
    for (const Case& c : cases) {
        state.Lives = 8.0;
        scores.Score = 0;
        ui.e_stufe->setText(QStringLiteral("1"));
        // With the field set to "1", D2Click puts level 1 back before each case, which the
        // replayed moves need.
        form->D2Click();
        playLevelOneButTheLastMove();
        state.LevelNo = c.solved;  // as if this level were on the board
        drag(5, 3, 6);
        EXPECT_EQ(state.Lives, c.lives) << c.solved;
        // Score is reset to 0 before each case, so solving level 10, for example, must leave 22.
        EXPECT_EQ(scores.Score, 12 + c.solved) << c.solved;
        const int next = c.solved < count ? c.solved + 1 : 1;
        EXPECT_EQ(ui.e_stufe->text(), QString::number(next)) << c.solved;
        EXPECT_EQ(state.LevelNo, next) << c.solved;
    }
}

// Solving the level stops Timer1, but the button keeps the "Stopp" caption that D3Click gave it.
TEST_F(Playing, CompletionStopsARunningDemonstrationAndKeepsItsCaption) {
    form->D3Click();
    ASSERT_TRUE(form->Timer1->isActive());
    playLevelOneButTheLastMove();
    drag(5, 3, 6);
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(ui.b_loesung->text(), QStringLiteral("Stopp"));
    EXPECT_EQ(state.LevelNo, 2);
}

// After answerWith(nullptr), the congratulation must appear as exactly one real modal message box,
// which ModalCloser records and closes.
TEST_F(Playing, CongratulationIsARealMessageBox) {
    dialogs.answerWith(nullptr);
    ModalCloser realBoxes;
    playLevelOneButTheLastMove();
    drag(5, 3, 6);
    ASSERT_EQ(realBoxes.closed.size(), 1u);
    EXPECT_EQ(realBoxes.closed[0].title, QStringLiteral("Brolk-Puzzle"));
    EXPECT_EQ(realBoxes.closed[0].text, QStringLiteral("Gratulation! Spielstufe 1 ist gelöst!"));
    EXPECT_EQ(realBoxes.closed[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(state.LevelNo, 2);
}

}  // namespace
}  // namespace brolk::game::testing
