#include "game/startup.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>

#include "platform/desktop.h"

namespace brolk::game {

void prepareDisplay() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // The clearing animation puts 32 small squares a cell on screen. Through X11 shared memory,
    // Qt waits for the X server before it draws over a square it has just sent; sent directly,
    // the squares cost no round trip.
    if (qEnvironmentVariableIsEmpty("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
}

std::unique_ptr<Game> showMainWindow() {
    // The application's name is the title of the game; it names the taskbar button.
    QCoreApplication::setApplicationName(platform::applicationTitle());
    platform::installGermanQtTexts();
    auto game = std::make_unique<Game>();
    game->mainWindow = std::make_unique<Tbrolk>(game->state, game->scores, game->dialogs);
    QApplication::setWindowIcon(game->mainWindow->windowIcon());  // the boxes' icon too
    game->mainWindow->show();
    return game;
}

}  // namespace brolk::game
