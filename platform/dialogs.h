// Message boxes, the question box and the error box, all captioned with the application title.
// A form shows them through the Dialogs object it was handed; tests hand in one with a
// DialogResponder that answers them without a modal loop.
#pragma once

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace brolk::platform {

// The caption of every box, and of the main window: "Brolk-Puzzle".
QString applicationTitle();

enum class BoxKind { Message, Question, Error };

// Answers boxes instead of the user. answer() returns true for "Ja" (only asked for questions).
class DialogResponder {
public:
    virtual ~DialogResponder() = default;
    virtual bool answer(BoxKind kind, const QString& text) = 0;
};

// The boxes of one run of the program: real modal boxes, or the answers of a responder.
class Dialogs {
public:
    Dialogs() = default;
    explicit Dialogs(DialogResponder* responder) : responder_(responder) {}

    // Answers from `responder` from now on (nullptr: real modal boxes again). Not owned.
    void answerWith(DialogResponder* responder) { responder_ = responder; }

    // A modal box with the text and an OK button.
    void showMessage(QWidget* parent, const QString& text) const;

    // A modal question without icon, with the buttons "&Ja" (default) and "&Nein"; Esc and the
    // close box mean Nein. Returns true for Ja.
    bool askYesNo(QWidget* parent, const QString& text) const;

    // The framework's error box: error icon, one OK button, and a full stop appended to the
    // message when its last character's code is above that of the full stop.
    void showErrorBox(QWidget* parent, const QString& message) const;

    // Runs an event handler; an error that leaves it is shown in the error box and goes no
    // further. What the handler changed before the error stays changed.
    void guarded(QWidget* parent, const std::function<void()>& handler) const;

    // The slot that runs `form`'s handler through guarded(), as every connection from the event
    // loop to a handler does.
    template <class Form, class... Args>
    auto guardedSlot(Form* form, void (Form::*handler)(Args...)) const {
        return [this, form, handler](Args... args) {
            guarded(form, [&] { (form->*handler)(args...); });
        };
    }

private:
    DialogResponder* responder_ = nullptr;
};

}  // namespace brolk::platform
