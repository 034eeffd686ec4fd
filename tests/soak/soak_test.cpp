// A random-play soak of the real main window: a seeded stream of presses, moves and releases
// anywhere, clicks on every button, text in both fields, demonstrations started and stopped,
// the high-score window opened and closed every way and every box answered, with the game's
// invariants checked after every event.
//
// BROLK_SOAK_EVENTS sets the length of the stream (default 3000) and BROLK_SOAK_SEED its seed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <iostream>
#include <random>

#include "bestliste/bestliste.h"
#include "bestliste/highscores.h"
#include "board/rules.h"
#include "game/Ubrolk.h"
#include "game/startup.h"
#include "levels/catalogue.h"
#include "platform/dialogs.h"
#include "support/application.h"
#include "support/main_window_controls.h"

namespace brolk {
namespace {

int envInt(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// Answers every box at random, as an impatient player would.
class RandomAnswers : public platform::DialogResponder {
public:
    explicit RandomAnswers(std::mt19937& random) : random_(random) {}
    bool answer(platform::BoxKind, const QString&) override { return random_() % 2 == 0; }

private:
    std::mt19937& random_;
};

int wallCount(const GameState& game) {
    int walls = 0;
    for (int c = 1; c <= kColumns; ++c) {
        for (int r = 1; r <= kRows; ++r) walls += isWall(game.at(c, r));
    }
    return walls;
}

int levelWalls(int levelNo) {
    GameState level;
    placeLevel(level, findLevel(builtInCatalogue(), levelNo));
    return wallCount(level);
}

class Soak {
public:
    Soak(game::Tbrolk& form, const game::UbrolkState& state, const bestliste::ScoreModule& scores,
         std::mt19937& random, int events)
        : form_(form),
          ui_(form),
          state_(state),
          scores_(scores),
          random_(random),
          events_(events) {}

    const testing::MainWindowControls& ui() const { return ui_; }

    // Runs the stream; returns the first invariant that failed, or nothing.
    QString run() {
        QEventLoop loop;
        done_ = [&loop] { loop.quit(); };
        QTimer::singleShot(0, [this] { step(); });
        loop.exec();
        return failure_;
    }

    int events() const { return sent_; }
    // What the stream reached, so that a run shows it played more than the first level.
    QString summary() const {
        return QStringLiteral(
                   "%1 events, %2 in the high-score window, %3 score file checks, "
                   "levels up to %4 reached")
            .arg(sent_)
            .arg(listActions_)
            .arg(fileChecks_)
            .arg(highestLevel_);
    }

private:
    // Each step schedules the next before it acts: an action that opens a modal window blocks
    // until it closes, and the next steps then run inside that window's loop.
    void step() {
        if (!failure_.isEmpty() || sent_ >= events_) {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
                QTimer::singleShot(0, [this] { step(); });
                return;
            }
            done_();
            return;
        }
        QTimer::singleShot(0, [this] { step(); });
        ++sent_;
        pointerMoved_ = false;
        if (auto* list = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++listActions_;
            actOnHighScores(*list);
        } else {
            actOnMainWindow();
        }
        check();
    }

    int pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

    QPoint anywhere() {
        // Mostly on the board, sometimes beyond the paint box, as a captured mouse reports.
        const QRect box = ui_.pb1->rect();
        return {pick(box.width() + 200) - 100, pick(box.height() + 200) - 100};
    }

    Qt::MouseButton button() {
        static constexpr Qt::MouseButton kButtons[] = {Qt::LeftButton, Qt::LeftButton,
                                                       Qt::RightButton, Qt::MiddleButton};
        return kButtons[pick(4)];
    }

    QString someText() {
        static const QStringList kTexts = {"1",   "2",  "10",      "59",   "280", "281",       "0",
                                           "-5",  " 7", "7 ",      "$A",   "0x1", "abc",       "",
                                           "999", "+3", "Ä\tü\nß", "Anna", "x",   "2147483648"};
        return kTexts[pick(kTexts.size())];
    }

    void actOnMainWindow() {
        QWidget* box = ui_.pb1;
        switch (pick(16)) {
            case 0:
            case 1:
            case 2:
                QTest::mousePress(box, held_ = button(), {}, anywhere());
                break;
            case 3:
            case 4:
            case 5:
            case 6:
                QTest::mouseMove(box, anywhere());
                pointerMoved_ = true;
                break;
            case 7:
            case 8:
                QTest::mouseRelease(box, held_, {}, anywhere());
                pointerMoved_ = true;
                break;
            case 9:
                ui_.b_zurueck->click();
                break;
            case 10:
                ui_.e_stufe->setText(someText());
                ui_.b_stufe->click();
                break;
            case 11:
                ui_.b_loesung->click();
                break;
            case 12:
                if (pick(4) == 0) ui_.b_liste->click();
                break;
            case 13:
                ui_.e_spieler->setText(someText());
                break;
            default:
                tick();
        }
    }

    // A tick of the demonstration timer, when it runs: the stream plays it at a random moment.
    void tick() {
        if (form_.Timer1->isActive()) QMetaObject::invokeMethod(form_.Timer1, "timeout");
    }

    void actOnHighScores(QDialog& list) {
        auto* name = list.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        switch (pick(10)) {
            case 0:
                list.findChild<QPushButton*>(QStringLiteral("Button1"))->click();  // Löschen
                break;
            case 1:
                list.findChild<QCheckBox*>(QStringLiteral("CB1"))->click();
                break;
            case 2:
                name->setText(someText());
                break;
            case 3:
                list.findChild<QPushButton*>(QStringLiteral("Button3"))->click();
                break;
            case 4:
                tick();
                break;
            case 5:
                QTest::keyClick(list.focusWidget() ? list.focusWidget() : &list,
                                pick(2) ? Qt::Key_Return : Qt::Key_Escape);
                break;
            case 6:
                list.findChild<QPushButton*>(QStringLiteral("Button2"))->click();  // Schließen
                break;
            case 7:
                list.close();  // the title bar's close box
                break;
            default:
                break;
        }
        if (!list.isVisible()) checkScoreFile();
    }

    void fail(const QString& what) {
        if (failure_.isEmpty()) failure_ = QStringLiteral("event %1: %2").arg(sent_).arg(what);
    }

    void check() {
        const game::UbrolkState& m = state_;
        const GameState& game = m.game;
        for (int c = 0; c <= 11; ++c) {
            for (int r = 0; r <= 9; ++r) {
                const char code = game.at(c, r);
                if (!onPlayfield(c, r) && !isFree(code)) fail("a border cell holds a code");
                if (onPlayfield(c, r) && !isFree(code) && !isWall(code) && !isBlock(code)) {
                    fail("a cell holds an unknown code");
                }
            }
        }
        // Right after a move or a release a drag in progress always holds a block (a level
        // loaded during the drag ends it there).
        if (pointerMoved_ && game.Dragging &&
            (!onPlayfield(game.SelCol, game.SelRow) ||
             !isBlock(game.at(game.SelCol, game.SelRow)))) {
            fail("a drag holds no block");
        }
        // Walls never move: the board holds the walls of its level, or none after a level field
        // that held no number.
        highestLevel_ = std::max(highestLevel_, m.LevelNo);
        const int walls = wallCount(game);
        if (walls != 0 && walls != levelWalls(m.LevelNo)) fail("the walls changed");
        if (CountBlocks(game) > 32) fail("more blocks than any level has");
        if (!std::isfinite(m.Lives) || m.Lives < 0) fail("lives out of range");
        if (m.LevelNo < 1 || m.LevelNo > m.LevelCount) fail("level number out of range");
        if (scores_.Score < 0) fail("negative score");
        static const QStringList kCaptions = {"Lösung zeigen", "Stopp", "Demonstration"};
        if (!kCaptions.contains(ui_.b_loesung->text())) fail("unknown caption of b_loesung");
    }

    // The score file is always whole: a header and keys 1 to 20, each empty or a score line.
    void checkScoreFile() {
        ++fileChecks_;
        QFile file(bestliste::scoreFilePath());
        if (!file.exists()) return;
        if (!file.open(QIODevice::ReadOnly)) return fail("score file unreadable");
        const QList<QByteArray> lines = file.readAll().split('\n');
        static const QRegularExpression kLine(QStringLiteral(
            "^(\\[Brolk-Puzzle\\]|([1-9]|1[0-9]|20)=( -?\\d{4,}\\t[^\\r\\n]*)?|)\\r?$"));
        for (const QByteArray& line : lines) {
            if (!kLine.match(QString::fromLatin1(line)).hasMatch()) {
                return fail("score file line \"" + QString::fromLatin1(line) + "\"");
            }
        }
    }

    game::Tbrolk& form_;
    const testing::MainWindowControls ui_;
    const game::UbrolkState& state_;
    const bestliste::ScoreModule& scores_;
    std::mt19937& random_;
    const int events_;
    int sent_ = 0;
    Qt::MouseButton held_ = Qt::LeftButton;
    bool pointerMoved_ = false;
    int listActions_ = 0;
    int fileChecks_ = 0;
    int highestLevel_ = 0;
    QString failure_;
    std::function<void()> done_;
};

TEST(Soak, RandomPlayKeepsEveryInvariant) {
    const int events = envInt("BROLK_SOAK_EVENTS", 3000);
    const int seed = envInt("BROLK_SOAK_SEED", 20261217);
    std::mt19937 random(static_cast<unsigned>(seed));
    RandomAnswers answers(random);
    game::UbrolkState state;
    bestliste::ScoreModule scores;
    const platform::Dialogs dialogs(&answers);
    game::Tbrolk form(state, scores, dialogs);
    form.setPacing(game::Pacing::instant());
    form.show();
    Soak soak(form, state, scores, random, events);
    const QString failure = soak.run();
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString() << " (seed " << seed << ")";
    EXPECT_EQ(soak.events(), events);
    std::cout << soak.summary().toStdString() << " (seed " << seed << ")\n";
    QTest::mouseRelease(soak.ui().pb1, Qt::LeftButton);  // the held button is global: let it go
}

}  // namespace
}  // namespace brolk

int main(int argc, char** argv) {
    return brolk::testing::runTestsInApplication(argc, argv, &brolk::game::prepareDisplay);
}
