#include "platform/dialogs.h"

#include <QMessageBox>
#include <QPushButton>

#include "platform/text.h"

namespace brolk::platform {

namespace {

// The text the error box shows for a message: the full stop appended by the framework's rule.
QString errorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > QChar('.')) return message + QChar('.');
    return message;
}

}  // namespace

QString applicationTitle() {
    return QStringLiteral("Brolk-Puzzle");
}

void Dialogs::showMessage(QWidget* parent, const QString& text) const {
    if (responder_) {
        responder_->answer(BoxKind::Message, text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, parent);
    box.exec();
}

bool Dialogs::askYesNo(QWidget* parent, const QString& text) const {
    if (responder_) return responder_->answer(BoxKind::Question, text);
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void Dialogs::showErrorBox(QWidget* parent, const QString& message) const {
    const QString text = errorBoxText(message);
    if (responder_) {
        responder_->answer(BoxKind::Error, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok, parent);
    box.exec();
}

void Dialogs::guarded(QWidget* parent, const std::function<void()>& handler) const {
    try {
        handler();
    } catch (const std::exception& error) {
        showErrorBox(parent, fromAnsi(error.what()));
    } catch (...) {
        showErrorBox(parent, QStringLiteral("Unknown error"));
    }
}

}  // namespace brolk::platform
