// Drives modal windows and boxes from a test: each step waits for the modal widget it expects.
// A step runs from an event of its own, so that a box it opens runs its own modal loop.
#pragma once

#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

#include "support/modal_driver.h"

namespace brolk::testing {

// Runs its steps in order, each against the modal widget on top once `ready` accepts it.
class ModalScript : public QObject {
public:
    struct Step {
        std::function<bool(QWidget*)> ready;
        std::function<void(QWidget*)> act;
    };

    explicit ModalScript(std::deque<Step> steps)
        : steps_(std::move(steps)), driver_(10, [this](QWidget* modal) { next(modal); }) {}
    bool finished() const { return steps_.empty(); }

private:
    void next(QWidget* modal) {
        if (steps_.empty() || busy_ || !steps_.front().ready(modal)) return;
        busy_ = true;
        QTimer::singleShot(0, this, [this, modal, act = steps_.front().act] {
            steps_.pop_front();
            busy_ = false;
            act(modal);
        });
    }

    std::deque<Step> steps_;
    bool busy_ = false;
    ModalDriver driver_;  // last: it calls next() until it goes
};

}  // namespace brolk::testing
