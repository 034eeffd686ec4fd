// "Zurücksetzen" and the budget of lives; the cost of starting a demonstration.
#include <QApplication>
#include <QTest>

#include "bestliste/bestliste.h"
#include "window_fixture.h"

namespace brolk::game::testing {
namespace {

using Lives = WindowTest;

// Reset reloads the level last confirmed (2), not the unconfirmed "3", and undoes the player's
// change. It costs half a life: 8 − 0.5 = 7.5.
TEST_F(Lives, ResetRestartsTheLevelForHalfALife) {
    ui.e_stufe->setText(QStringLiteral("2"));
    ui.b_stufe->click();
    state.game.at(6, 3) = kFree;               // the player has changed the board
    ui.e_stufe->setText(QStringLiteral("3"));  // typed but not confirmed
    ui.b_zurueck->click();
    EXPECT_EQ(state.Lives, 7.5);
    EXPECT_EQ(boardRows(), levelRows(2));
    EXPECT_EQ(ui.e_stufe->text(), QStringLiteral("3"));
}

// Fifteen resets take 7.5 of the 8 lives and leave 0.5 with the run still going. The sixteenth
// reaches 0 and ends the run: with 40 points the list opens, then lives return to 8, the score to
// 0 and field, title and board to level 1.
TEST_F(Lives, FifteenResetsLeaveHalfALifeAndTheSixteenthEndsTheRun) {
    ui.e_stufe->setText(QStringLiteral("2"));
    ui.b_stufe->click();
    scores.Score = 40;
    ModalCloser highScores;
    for (int i = 0; i < 15; ++i) form->D1Click();
    EXPECT_EQ(state.Lives, 0.5);
    EXPECT_EQ(state.LevelNo, 2);
    EXPECT_TRUE(highScores.closed.empty());
    form->D1Click();
    EXPECT_EQ(highScores.classNames(), std::vector<std::string>{"brolk::bestliste::TBestenliste"});
    EXPECT_EQ(state.Lives, 8.0);
    EXPECT_EQ(scores.Score, 0);
    EXPECT_EQ(state.LevelNo, 1);
    EXPECT_EQ(ui.e_stufe->text(), QStringLiteral("1"));
    EXPECT_EQ(ui.L1->text(), QStringLiteral("Spielstufe 1"));
    EXPECT_EQ(boardRows(), levelRows(1));
}

// 0.3 − 0.5 falls below zero and ends the run. The negative score is set to 0, and with no points
// the list stays closed.
TEST_F(Lives, ResetThatGoesBelowZeroEndsTheRunAndANegativeScoreBecomesZero) {
    state.Lives = 0.3;
    scores.Score = -4;
    ModalCloser highScores;
    form->D1Click();
    EXPECT_EQ(state.Lives, 8.0);
    EXPECT_EQ(scores.Score, 0);
    EXPECT_TRUE(highScores.closed.empty()) << "no points, no high-score list";
}

// The start takes 1.3 (8 → 6.7), reloads level 1 over the changed board, ticks every 800 ms from
// step 0 and moves focus to the level field.
TEST_F(Lives, DemonstrationStartCostsOnePointThreeAndRestartsTheLevel) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ui.e_spieler->setFocus();
    state.game.at(5, 3) = kFree;
    ui.b_loesung->click();
    EXPECT_DOUBLE_EQ(state.Lives, 6.7);
    EXPECT_EQ(boardRows(), levelRows(1));
    EXPECT_EQ(ui.b_loesung->text(), QStringLiteral("Stopp"));
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(form->Timer1->interval(), 800);
    EXPECT_EQ(state.DemoStep, 0);
    EXPECT_EQ(QApplication::focusWidget(), ui.e_stufe);
}

// Five starts take 5 × 1.3 and three resets 3 × 0.5, in all 8 in exact numbers. The floating-point
// rest stays just above 0, so the run goes on and the checked point shows white where no ball is
// drawn. One more reset goes below zero and ends the run.
TEST_F(Lives, FiveStartsAndThreeResetsLeaveRoundingDustThatShowsNoBall) {
    for (int i = 0; i < 5; ++i) {
        form->D3Click();  // start
        form->D3Click();  // stop: gives nothing back
    }
    for (int i = 0; i < 3; ++i) form->D1Click();
    EXPECT_GT(state.Lives, 0.0);
    EXPECT_LT(state.Lives, 1e-15);
    EXPECT_EQ(ui.b_loesung->text(), QStringLiteral("Lösung zeigen"));
    const QImage shot = grabBoard();
    EXPECT_EQ(colourAt(shot, 72 + 644 + 12, 57 + 516 - 30 + 12), QColor(Qt::white));
    form->D1Click();
    EXPECT_EQ(state.Lives, 8.0);
}

// A start at 1.3 lives reaches 0 and ends the run. Level 1 loads with a full 8 lives, the start's
// cost isn't charged again, and the demonstration still starts.
TEST_F(Lives, StartThatUsesUpTheLivesShowsLevelOneWithAFullBudget) {
    ui.e_stufe->setText(QStringLiteral("2"));
    ui.b_stufe->click();
    state.Lives = 1.3;
    form->D3Click();
    EXPECT_EQ(state.Lives, 8.0);
    EXPECT_EQ(state.LevelNo, 1);
    EXPECT_EQ(boardRows(), levelRows(1));
    EXPECT_TRUE(form->Timer1->isActive());
}

TEST_F(Lives, HighScoreButtonOpensTheList) {
    ModalCloser highScores;
    ui.b_liste->click();
    EXPECT_EQ(highScores.classNames(), std::vector<std::string>{"brolk::bestliste::TBestenliste"});
}

}  // namespace
}  // namespace brolk::game::testing
