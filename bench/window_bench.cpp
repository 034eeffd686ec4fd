// The main window's figures: painting the board, the frame delay, and how much a move's wall
// time exceeds the pauses it must make. Runs on the platform QT_QPA_PLATFORM names (offscreen
// when there is no display).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>

#include <memory>
#include <vector>

#include "board/pointer.h"
#include "game/Ubrolk.h"
#include "game/paint_box.h"
#include "game/startup.h"
#include "levels/catalogue.h"
#include "platform/dialogs.h"
#include "render/board_picture.h"
#include "render/clearing.h"

namespace {

using brolk::game::Tbrolk;

// A board of 80 lettered blocks: the most text and the most fills one picture can hold.
brolk::Grid fullBoard() {
    brolk::Grid board{};
    board.fill(' ');
    for (int c = 1; c <= brolk::kColumns; ++c) {
        for (int r = 1; r <= brolk::kRows; ++r) board[brolk::cellIndex(c, r)] = 'a' + (c + r) % 8;
    }
    return board;
}

brolk::Grid levelOneBoard() {
    brolk::GameState state;
    brolk::placeLevel(state, brolk::findLevel(brolk::builtInCatalogue(), 1));
    return state.Board;
}

void BM_BoardPicture(benchmark::State& run, brolk::Grid board) {
    for (auto _ : run) {
        QImage picture = brolk::render::paintBoardPicture(board, 8.0, QSize(784, 627));
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK_CAPTURE(BM_BoardPicture, level1, levelOneBoard())->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK_CAPTURE(BM_BoardPicture, full, fullBoard())->Repetitions(5)->ReportAggregatesOnly();

// A main window on screen with level 1 loaded and instant animations, on a state of its own.
std::unique_ptr<brolk::game::Game> shownGame() {
    auto game = std::make_unique<brolk::game::Game>();
    game->mainWindow = std::make_unique<Tbrolk>(game->state, game->scores, game->dialogs);
    game->mainWindow->setPacing(brolk::game::Pacing::instant());
    game->mainWindow->show();
    QApplication::processEvents();
    return game;
}

// The whole pb1Paint: a new picture, shown in the window at once. Each call shows a change: a
// block one cell lower (as in a falling step), the next level of the catalogue, or a board on
// which every cell differs from the one before.
enum class Change { FallingStep, NextLevel, EveryCell };

void BM_pb1Paint(benchmark::State& run, Change change) {
    const auto game = shownGame();
    Tbrolk* const form = game->mainWindow.get();
    brolk::Grid& board = game->state.game.Board;
    std::vector<brolk::Grid> levels;
    for (const brolk::LevelData& level : brolk::allLevels(brolk::builtInCatalogue())) {
        brolk::GameState state;
        brolk::placeLevel(state, level);
        levels.push_back(state.Board);
    }
    const brolk::Grid full = fullBoard();
    std::size_t step = 0;
    for (auto _ : run) {
        ++step;
        switch (change) {
            case Change::FallingStep:
                board[brolk::cellIndex(6, 4)] = step % 2 ? 'a' : ' ';
                board[brolk::cellIndex(6, 5)] = step % 2 ? ' ' : 'a';
                break;
            case Change::NextLevel:
                board = levels[step % levels.size()];
                break;
            case Change::EveryCell:
                board = step % 2 ? full : levels.front();
                break;
        }
        form->pb1Paint();
    }
}
BENCHMARK_CAPTURE(BM_pb1Paint, fallingStep, Change::FallingStep)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK_CAPTURE(BM_pb1Paint, nextLevel, Change::NextLevel)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK_CAPTURE(BM_pb1Paint, everyCell, Change::EveryCell)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// One frame of the clearing animation put on screen.
void BM_ClearFrameShown(benchmark::State& run) {
    const auto game = shownGame();
    Tbrolk* const form = game->mainWindow.get();
    auto* const pb1 = form->findChild<brolk::game::PaintBox*>("pb1");
    const QRect square = brolk::render::clearFrameSquare(brolk::BoardOrigin(784, 627), 5, 4, 20);
    for (auto _ : run) {
        brolk::render::drawClearFrame(pb1->picture(), square);
        pb1->showArea(square);
    }
}
BENCHMARK(BM_ClearFrameShown)->Repetitions(5)->ReportAggregatesOnly();

void BM_FrameDelay(benchmark::State& run) {
    for (auto _ : run) brolk::render::FrameDelay();
}
BENCHMARK(BM_FrameDelay)->Repetitions(5)->ReportAggregatesOnly();

// Answers the congratulation at once and notes when it came: the move ends there.
class StopwatchResponder final : public brolk::platform::DialogResponder {
public:
    bool answer(brolk::platform::BoxKind, const QString&) override {
        answeredAt = clock.nsecsElapsed();
        return true;
    }
    QElapsedTimer clock;
    qint64 answeredAt = -1;
};

// The real pauses, with the time spent in them added up.
struct TimedPacing {
    qint64 sleptNs = 0;
    qint64 delayedNs = 0;
    int sleeps = 0;
    int frames = 0;

    brolk::game::Pacing pacing() {
        const brolk::game::Pacing real = brolk::game::Pacing::real();
        return {[this, real](int ms) {
                    QElapsedTimer clock;
                    clock.start();
                    real.sleep(ms);
                    sleptNs += clock.nsecsElapsed();
                    ++sleeps;
                },
                [this, real] {
                    QElapsedTimer clock;
                    clock.start();
                    real.frameDelay();
                    delayedNs += clock.nsecsElapsed();
                    ++frames;
                }};
    }
};

// The third move of level 2, "65r" (a fall, a clearing, and a cascade over two
// passes), made by the player's press and release with real pauses and painting. Reports its
// wall time over the time spent in the pauses it must make: its 50 ms sleeps and frame delays.
void BM_MoveOverMandatedPauses(benchmark::State& run) {
    const auto game = shownGame();
    Tbrolk* const form = game->mainWindow.get();
    auto* const pb1 = form->findChild<brolk::game::PaintBox*>("pb1");
    const int w = pb1->width(), h = pb1->height();
    const auto centre = [&](int col, int row) {
        const brolk::PixelPoint cell = brolk::CellTopLeft(col, row, w, h);
        return QPoint(cell.x + 32, cell.y + 32);
    };
    const auto drag = [&](int col, int row, int toCol) {
        form->pb1MouseDown(centre(col, row).x(), centre(col, row).y());
        form->pb1MouseUp(centre(toCol, row).x(), centre(toCol, row).y());
    };
    double ratioSum = 0, nominalSum = 0, mandatedSum = 0;
    for (auto _ : run) {
        form->setPacing(brolk::game::Pacing::instant());
        form->findChild<QLineEdit*>("e_stufe")->setText(QStringLiteral("2"));
        form->D2Click();
        drag(6, 4, 5);  // "64l"
        drag(5, 4, 4);  // "54l"
        TimedPacing paused;
        form->setPacing(paused.pacing());
        StopwatchResponder stopwatch;
        game->dialogs.answerWith(&stopwatch);
        stopwatch.clock.start();
        drag(6, 5, 7);  // "65r"
        game->dialogs.answerWith(nullptr);
        if (stopwatch.answeredAt < 0) {
            run.SkipWithError("the move did not clear level 2");
            break;
        }
        const double wall = stopwatch.answeredAt * 1e-9;
        // Measured: the time the sleeps and delays took. Nominal: 50 ms a sleep, as if the system
        // woke the thread exactly on time.
        const double mandated = (paused.sleptNs + paused.delayedNs) * 1e-9;
        const double nominal = paused.sleeps * 0.050 + paused.delayedNs * 1e-9;
        run.SetIterationTime(wall);
        ratioSum += wall / mandated;
        nominalSum += wall / nominal;
        mandatedSum += mandated;
        run.counters["sleeps"] = paused.sleeps;
        run.counters["frame_delays"] = paused.frames;
    }
    run.counters["mandated_s"] = mandatedSum / static_cast<double>(run.iterations());
    run.counters["wall_over_mandated"] = ratioSum / static_cast<double>(run.iterations());
    run.counters["wall_over_nominal"] = nominalSum / static_cast<double>(run.iterations());
}
BENCHMARK(BM_MoveOverMandatedPauses)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    brolk::game::prepareDisplay();
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
