/*
 * Builds a fresh state, score module and Tbrolk form for each test, with animations set to instant
 * before the window is shown, and releases any held mouse button before the form is destroyed. The
 * helpers turn cell numbers into paint-box pixel points, read and place the eight playfield rows,
 * and grab the paint box as an RGB32 image. ModalCloser hands ModalDriver a callback that records
 * each modal window it meets and then shuts it, rejecting dialogs and closing any other window.
 */
#include "window_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>

#include "board/pointer.h"
#include "levels/catalogue.h"

namespace brolk::game::testing {

ModalCloser::ModalCloser()
    : driver_(5, [this](QWidget* modal) {
          Seen seen{modal->metaObject()->className(), modal->windowTitle(), {}, 0};
          if (auto* box = qobject_cast<QMessageBox*>(modal)) {
              seen.text = box->text();
              seen.icon = box->icon();
          }
          closed.push_back(seen);
          if (auto* dialog = qobject_cast<QDialog*>(modal)) {
              dialog->reject();
          } else {
              modal->close();
          }
      }) {}

std::vector<std::string> ModalCloser::classNames() const {
    std::vector<std::string> names;
    for (const Seen& seen : closed) names.push_back(seen.className);
    return names;
}

void WindowTest::SetUp() {
    state = UbrolkState{};  // fresh for each window, also when a test opens a second one
    scores = bestliste::ScoreModule{};
    form = std::make_unique<Tbrolk>(state, scores, dialogs);
    ui = brolk::testing::MainWindowControls(*form);
    // Pacing is set before show, so no animation runs at normal speed.
    form->setPacing(Pacing::instant());
    form->show();
}

void WindowTest::TearDown() {
    // QTest remembers a held button across tests: let go of it while the window still exists.
    QTest::mouseRelease(ui.pb1, Qt::LeftButton, {}, QPoint(1, 1));
    form.reset();
}

QPoint WindowTest::cellCentre(int col, int row) const {
    // The centre lies half a cell (kCellPixels / 2) right of and below the cell's top-left corner,
    // which is computed from the paint box's current size.
    const PixelPoint cell = CellTopLeft(col, row, ui.pb1->width(), ui.pb1->height());
    return {cell.x + kCellPixels / 2, cell.y + kCellPixels / 2};
}

Rows WindowTest::boardRows() const {
    return playfieldRows(state.game);
}

void WindowTest::putBoard(const Rows& rows) {
    placeRows(state.game, rows);
    form->pb1Paint();
}

Rows WindowTest::levelRows(int level) {
    return findLevel(builtInCatalogue(), level).rows;
}

QImage WindowTest::grabBoard() const {
    // Grabbed images are converted to RGB32 so that pixel and whole-image comparisons always use
    // one format.
    return ui.pb1->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace brolk::game::testing
