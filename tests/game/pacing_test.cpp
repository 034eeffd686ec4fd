// The pauses of a move: counted, and once kept in real time.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <vector>

#include "window_fixture.h"

namespace brolk::game::testing {
namespace {

using Pacing = WindowTest;

TEST_F(Pacing, FallingBlockSleepsInRealTimeAndInputWaitsTillTheMoveEnds) {
    form->setPacing(game::Pacing::real());
    // A press on the "b" at (7, 6) given while the move runs.
    const QPoint b = cellCentre(7, 6);
    QCoreApplication::postEvent(
        ui.pb1, new QMouseEvent(QEvent::MouseButtonPress, b, ui.pb1->mapToGlobal(b), Qt::LeftButton,
                                Qt::LeftButton, Qt::NoModifier));
    QElapsedTimer clock;
    clock.start();
    form->pb1MouseDown(cellCentre(5, 3).x(), cellCentre(5, 3).y());
    form->pb1MouseMove(cellCentre(6, 3).x(), cellCentre(6, 3).y());  // "a" falls three cells
    const qint64 elapsed = clock.elapsed();
    EXPECT_GE(elapsed, 150);
    EXPECT_EQ(state.game.at(6, 6), 'a');
    EXPECT_FALSE(state.game.Dragging) << "the press was handled during the move";
    QCoreApplication::processEvents();
    EXPECT_TRUE(state.game.Dragging);
    EXPECT_EQ(state.game.SelCol, 7);
}

TEST_F(Pacing, EveryFallenCellSleepsFiftyAndEveryClearedCellHas32FrameDelays) {
    std::vector<int> sleeps;
    int frameDelays = 0;
    form->setPacing({[&](int ms) { sleeps.push_back(ms); }, [&] { ++frameDelays; }});
    form->pb1MouseDown(cellCentre(5, 3).x(), cellCentre(5, 3).y());  // level 1, "53r"
    form->pb1MouseMove(cellCentre(6, 3).x(), cellCentre(6, 3).y());
    EXPECT_EQ(sleeps, (std::vector<int>{50, 50, 50}));
    EXPECT_EQ(frameDelays, 0);
    form->pb1MouseDown(cellCentre(6, 6).x(), cellCentre(6, 6).y());  // "66l" clears three cells
    form->pb1MouseUp(cellCentre(5, 6).x(), cellCentre(5, 6).y());
    EXPECT_EQ(frameDelays, 3 * 32);
}

}  // namespace
}  // namespace brolk::game::testing
