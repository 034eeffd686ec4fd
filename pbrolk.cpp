// Brolk-Puzzle: the application, its title, the main window and the event loop.
#include <QApplication>

#include "game/Ubrolk.h"
#include "game/display_setup.h"
#include "platform/dialogs.h"

int main(int argc, char* argv[]) {
    brolk::game::prepareDisplay();
    QApplication application(argc, argv);
    QGuiApplication::setApplicationDisplayName(brolk::platform::applicationTitle());
    brolk::game::Tbrolk brolk;
    QApplication::setWindowIcon(brolk.windowIcon());  // the boxes and the taskbar button too
    brolk.show();
    return QApplication::exec();
}
