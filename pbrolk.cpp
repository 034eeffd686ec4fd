// Brolk-Puzzle: the application, its title, the main window and the event loop.
#include <QApplication>

#include "game/startup.h"

int main(int argc, char* argv[]) {
    brolk::game::prepareDisplay();
    QApplication application(argc, argv);
    const auto game = brolk::game::showMainWindow();
    return QApplication::exec();
}
