// The main window module: the form Tbrolk with its controls and handlers (start-up, level
// loading, the player's move, completion and score, reset and lives, the demonstration), and
// the module's state, which outlives every handler and which the form is handed.
#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "board/board.h"
#include "board/move.h"

class QLabel;

namespace Ui {
class Tbrolk;
}

namespace brolk::bestliste {
struct ScoreModule;
}
namespace brolk::platform {
class Dialogs;
}

namespace brolk::game {

// The module's variables, one set for the whole run of the program: the program owns it and
// hands it to the form; tests make their own.
struct UbrolkState {
    GameState game;  // Board, MatchMarks, SelCol, SelRow, Dragging
    int LevelNo = 0;
    int LevelCount = 0;
    std::string Solution;
    double Lives = 0.0;
    int DemoStep = 0;
    bool Activated = false;     // FormActivate has done its work in this run
    bool DemoStarting = false;  // a demonstration's start is resetting the level
};

// How the animations keep time: the sleep of a step and the delay between two frames of the
// clearing animation. The game sleeps for real; tests make both instant.
struct Pacing {
    std::function<void(int milliseconds)> sleep;
    std::function<void()> frameDelay;

    static Pacing real();
    static Pacing instant();
};

class Tbrolk : public QWidget {
    Q_OBJECT

public:
    // The form plays on `state`, shares the high-score module's variables `scores` with the
    // high-score window, and shows its boxes through `dialogs`.
    Tbrolk(UbrolkState& state, bestliste::ScoreModule& scores, const platform::Dialogs& dialogs,
           QWidget* parent = nullptr);
    ~Tbrolk() override;

    void setPacing(Pacing pacing) { pacing_ = std::move(pacing); }

    // The handlers. The event loop reaches them through the error box wrapper; they call each
    // other directly. The controls they work on are the form's own; tests find them by their
    // object names.
    void FormCreate();
    void pb1Paint();
    void D2Click();
    void FormActivate();
    void pb1MouseDown(int x, int y);
    void D1Click();
    void pb1MouseMove(int x, int y);
    void pb1MouseUp(int x, int y);
    void automatic(const Move& move);
    void D3Click();
    void Timer1Timer();
    void e_spielerChange();
    void D4Click();

    void LoadLevel();
    void AnimateCellClear(int col, int row);

    QTimer* Timer1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    class View;

    // What the picture on screen shows: pb1Paint's inputs when it last ran.
    struct Painted {
        Grid board;
        double lives = 0.0;
        QSize size;
        qreal pixelRatio = 1.0;
        bool operator==(const Painted&) const = default;
    };
    Painted paintedNow(const Grid& board) const;
    void paintBoard(const Grid& board);
    void pb1PaintRequested();

    void connectHandlers();
    void levelCompleted();
    void endRun();
    void placeAtScreenCentre();

    std::unique_ptr<Ui::Tbrolk> ui_;
    UbrolkState& state_;
    bestliste::ScoreModule& scores_;
    const platform::Dialogs& dialogs_;
    std::unique_ptr<View> view_;
    std::optional<Painted> painted_;
    Pacing pacing_ = Pacing::real();
};

// Sets a label's text and fits its width to it, as a self-sizing label does: a left-aligned
// label keeps its left edge, a right-aligned one its right edge.
void setCaption(QLabel* label, const QString& text);

}  // namespace brolk::game
