// A fresh main window per test, on Qt's offscreen platform, with instant animations and the
// message boxes answered and recorded instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "bestliste/bestliste.h"
#include "board/board.h"
#include "board/rows.h"
#include "game/Ubrolk.h"
#include "platform/dialogs.h"
#include "support/main_window_controls.h"
#include "support/modal_driver.h"
#include "support/qt_print.h"
#include "support/recording_boxes.h"

namespace brolk::game::testing {

using brolk::testing::RecordingBoxes;  // questions answered with "Nein"

// Closes every real modal window as soon as it is open (as its close box or Esc does) and notes
// what it was.
class ModalCloser {
public:
    struct Seen {
        std::string className;
        QString title;
        QString text;  // of a message box
        int icon = 0;  // of a message box: QMessageBox::Icon
    };
    ModalCloser();
    std::vector<std::string> classNames() const;
    std::vector<Seen> closed;

private:
    brolk::testing::ModalDriver driver_;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Centre of cell (col, row) in the paint box's pixels.
    QPoint cellCentre(int col, int row) const;
    // The board's playfield as eight row strings.
    Rows boardRows() const;
    // Puts the eight row strings onto the board, as a level load would, and repaints.
    void putBoard(const Rows& rows);
    static Rows levelRows(int level);
    // The paint box as the screen shows it.
    QImage grabBoard() const;

    // Fresh module state for each test, as the program creates it at start.
    UbrolkState state;
    bestliste::ScoreModule scores;
    RecordingBoxes boxes;
    platform::Dialogs dialogs{&boxes};
    std::unique_ptr<Tbrolk> form;
    brolk::testing::MainWindowControls ui;  // the form's controls
};

inline QColor colourAt(const QImage& image, int x, int y) {
    return QColor(image.pixel(x, y));
}

}  // namespace brolk::game::testing
