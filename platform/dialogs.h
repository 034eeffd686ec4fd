// Message boxes, the question box and the error box, all captioned with the application title.
// Tests install a DialogResponder to answer them without a modal loop.
#pragma once

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace brolk::platform {

// The caption of every box, and of the main window: "Brolk-Puzzle".
QString applicationTitle();

enum class BoxKind { Message, Question, Error };

// Answers boxes instead of the user. ask() returns true for "Ja" (only asked for questions).
class DialogResponder {
public:
    virtual ~DialogResponder() = default;
    virtual bool answer(BoxKind kind, const QString& text) = 0;
};

// Installs a responder (nullptr: real modal boxes again). Not owned.
void setDialogResponder(DialogResponder* responder);

// A modal box with the text and an OK button.
void showMessage(QWidget* parent, const QString& text);

// A modal question without icon, with the buttons "&Ja" (default) and "&Nein"; Esc and the
// close box mean Nein. Returns true for Ja.
bool askYesNo(QWidget* parent, const QString& text);

// The framework's error box: error icon, one OK button, and a full stop appended to the message
// when its last character's code is above that of the full stop.
void showErrorBox(QWidget* parent, const QString& message);

// The text the error box shows for a message (the full-stop rule alone).
QString errorBoxText(const QString& message);

// Runs an event handler; an error that leaves it is shown in the error box and goes no further.
// What the handler changed before the error stays changed.
void guarded(QWidget* parent, const std::function<void()>& handler);

}  // namespace brolk::platform
