// "Lösung zeigen": the stored solution played move by move on the timer's ticks.
#include <QApplication>
#include <QDialog>
#include <QTest>

#include "bestliste/bestliste.h"
#include "board/rules.h"
#include "window_fixture.h"

namespace brolk::game::testing {
namespace {

using platform::BoxKind;
using Demonstration = WindowTest;

// Level 1's stored solution has four moves. The first three ticks leave blocks on the board, show
// no box and keep the timer running. The fourth tick clears the board, shows the solved message,
// stops the timer and resets the caption. Level 1 is then loaded again with the score unchanged at
// 0. Lives stay at the 6.7 left after the start took 1.3 from 8, and the next start takes another
// 1.3: 6.7 − 1.3 = 5.4.
TEST_F(Demonstration, PlaysLevelOneToTheEndAndLoadsItAgain) {
    ui.b_loesung->click();
    // The first move "53r" takes the block at (5, 3) one column right, where it falls to (6, 6).
    form->Timer1Timer();  // "53r"
    EXPECT_EQ(state.game.at(6, 6), 'a');
    form->Timer1Timer();
    form->Timer1Timer();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(form->Timer1->isActive());
    form->Timer1Timer();  // the last move clears the board
    EXPECT_EQ(boxes.shown, (std::vector<std::pair<BoxKind, QString>>{
                               {BoxKind::Message, QStringLiteral("Das Puzzle ist gelöst!")}}));
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(ui.b_loesung->text(), QStringLiteral("Demonstration"));
    EXPECT_EQ(boardRows(), levelRows(1));
    EXPECT_EQ(state.LevelNo, 1);
    EXPECT_EQ(scores.Score, 0);
    EXPECT_DOUBLE_EQ(state.Lives, 6.7);
    ui.b_loesung->click();  // starts the next demonstration
    EXPECT_EQ(ui.b_loesung->text(), QStringLiteral("Stopp"));
    EXPECT_DOUBLE_EQ(state.Lives, 5.4);
}

// Stopping after one tick keeps the board of that move and stops the timer. Lives stay at 6.7, so
// stopping gives back nothing of the 1.3 the start cost.
TEST_F(Demonstration, StoppingLeavesTheBoardAsTheLastMoveLeftIt) {
    ui.b_loesung->click();
    form->Timer1Timer();
    const Rows afterFirstMove = boardRows();
    ui.b_loesung->click();
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(ui.b_loesung->text(), QStringLiteral("Lösung zeigen"));
    EXPECT_EQ(boardRows(), afterFirstMove);
    EXPECT_DOUBLE_EQ(state.Lives, 6.7);
}

TEST_F(Demonstration, TickEndsTheDragOfThePlayer) {
    ui.b_loesung->click();
    QTest::mousePress(ui.pb1, Qt::LeftButton, {}, cellCentre(4, 6));  // the "a" at (4, 6)
    ASSERT_TRUE(state.game.Dragging);
    // The tick clears Dragging, so the player's following move and release are ignored and the
    // board stays as the tick left it.
    form->Timer1Timer();
    EXPECT_FALSE(state.game.Dragging);
    const Rows afterTick = boardRows();
    QTest::mouseMove(ui.pb1, cellCentre(5, 6));
    QTest::mouseRelease(ui.pb1, Qt::LeftButton, {}, cellCentre(5, 6));
    EXPECT_EQ(boardRows(), afterTick);
}

TEST_F(Demonstration, StopsQuietlyWhenNoStoredMoveIsLeft) {
    ui.b_loesung->click();
    // Three ticks play moves 1 to 3. The reset reloads level 1 but leaves the step count, so the
    // next tick plays move 4 on a fresh board.
    for (int i = 0; i < 3; ++i) form->Timer1Timer();
    ui.b_zurueck->click();  // the level starts again, the demonstration goes on at move 4
    form->Timer1Timer();
    // Move 4 alone doesn't solve the restarted board, so no solved message may come.
    ASSERT_GT(CountBlocks(state.game), 0);
    // With all four moves used, the tick stops the timer and resets the caption without any box.
    form->Timer1Timer();  // no fifth move
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(ui.b_loesung->text(), QStringLiteral("Lösung zeigen"));
}

// The player plays "53r" by hand before the first tick. The tick then finds no block at (5, 3),
// changes nothing and shows no box, yet still advances DemoStep to 1.
TEST_F(Demonstration, MoveNamingACellWithoutABlockIsSkipped) {
    ui.b_loesung->click();
    form->pb1MouseDown(cellCentre(5, 3).x(), cellCentre(5, 3).y());  // the player plays "53r"
    form->pb1MouseMove(cellCentre(6, 3).x(), cellCentre(6, 3).y());
    const Rows played = boardRows();
    form->Timer1Timer();  // "53r" again: (5, 3) is empty now
    EXPECT_EQ(boardRows(), played);
    EXPECT_EQ(state.DemoStep, 1);
    EXPECT_TRUE(boxes.shown.empty());
}

// With 1.0 lives, the start's cost of 1.3 ends the run, and a score of 30 opens the high-score
// window while the start is unfinished. A tick inside that window finds level 2 and DemoStep 1
// unchanged, so no move is played. Once it closes, level 1 is loaded, DemoStep is 0 and the timer
// runs.
TEST_F(Demonstration, NoMoveIsPlayedWhileItsStartIsStillResetting) {
    ui.e_stufe->setText(QStringLiteral("2"));
    ui.b_stufe->click();
    state.Lives = 1.0;  // the start ends the run
    state.DemoStep = 1;
    scores.Score = 30;  // so the high-score window opens
    Rows duringWindow;
    int stepDuringWindow = -1;
    // Only a QDialog is handled: the callback ticks once, records board and step, then rejects the
    // window so the start can go on.
    const brolk::testing::ModalDriver driver(5, [&](QWidget* modal) {
        auto* window = qobject_cast<QDialog*>(modal);
        if (!window) return;
        form->Timer1Timer();  // a tick that falls due meanwhile
        duringWindow = boardRows();
        stepDuringWindow = state.DemoStep;
        window->reject();
    });
    ui.b_loesung->click();
    EXPECT_EQ(duringWindow, levelRows(2));
    EXPECT_EQ(stepDuringWindow, 1);
    EXPECT_EQ(boardRows(), levelRows(1));
    EXPECT_EQ(state.DemoStep, 0);
    EXPECT_TRUE(form->Timer1->isActive());
}

}  // namespace
}  // namespace brolk::game::testing
