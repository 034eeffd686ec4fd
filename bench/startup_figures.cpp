// Start-up figures of the game: the time from the start of the process to the first painted
// board on screen, and the memory resident then. Starts exactly as the game does; run it under a
// display (or Xvfb), several times, and read the figures it prints.
#include <QApplication>
#include <QFile>
#include <QWindow>

#include <unistd.h>
#include <cstdio>
#include <ctime>

#include "game/startup.h"

namespace {

// Seconds since boot when this process started, from /proc (in clock ticks).
double processStartSeconds() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray text = stat.readAll();
    // The fields after the command name in parentheses; the start time is field 22.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.value(19).toDouble() / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double secondsSinceBoot() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

QByteArray statusField(const char* name) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return {};
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name)) return line.mid(static_cast<int>(qstrlen(name))).trimmed();
    }
    return {};
}

}  // namespace

int main(int argc, char* argv[]) {
    brolk::game::prepareDisplay();
    QApplication application(argc, argv);
    const auto game = brolk::game::showMainWindow();
    while (!game->mainWindow->windowHandle()->isExposed()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QCoreApplication::processEvents();  // the exposed window shows the board painted at start
    const double startup = secondsSinceBoot() - processStartSeconds();
    std::printf("start to first painted board: %.0f ms (clock tick %.0f ms)\n", startup * 1e3,
                1e3 / static_cast<double>(sysconf(_SC_CLK_TCK)));
    std::printf("resident memory then: %s, peak %s\n", statusField("VmRSS:").constData(),
                statusField("VmHWM:").constData());
    return 0;
}
