// The one way tests reach the modal windows and boxes the program opens: a poll for the modal
// widget on top. A box closed by a single-shot timer hangs the test if the timer fires before
// the box exists; polling waits for it.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace brolk::testing {

// Hands the modal widget on top to `onModal` every `intervalMs` while one is open.
class ModalDriver : public QObject {
public:
    ModalDriver(int intervalMs, std::function<void(QWidget*)> onModal)
        : onModal_(std::move(onModal)) {
        connect(&poll_, &QTimer::timeout, this, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) onModal_(modal);
        });
        poll_.start(intervalMs);
    }

private:
    std::function<void(QWidget*)> onModal_;
    QTimer poll_;
};

}  // namespace brolk::testing
