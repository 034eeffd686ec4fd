#include "platform/dialogs.h"

#include <QMessageBox>
#include <QPushButton>

#include "platform/text.h"

namespace brolk::platform {

namespace {
DialogResponder* g_responder = nullptr;  // test hook only
}

QString applicationTitle() {
    return QStringLiteral("Brolk-Puzzle");
}

void setDialogResponder(DialogResponder* responder) {
    g_responder = responder;
}

void showMessage(QWidget* parent, const QString& text) {
    if (g_responder) {
        g_responder->answer(BoxKind::Message, text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, parent);
    box.exec();
}

bool askYesNo(QWidget* parent, const QString& text) {
    if (g_responder) return g_responder->answer(BoxKind::Question, text);
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

QString errorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > QChar('.')) return message + QChar('.');
    return message;
}

void showErrorBox(QWidget* parent, const QString& message) {
    const QString text = errorBoxText(message);
    if (g_responder) {
        g_responder->answer(BoxKind::Error, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok, parent);
    box.exec();
}

void guarded(QWidget* parent, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        showErrorBox(parent, fromAnsi(error.what()));
    } catch (...) {
        showErrorBox(parent, QStringLiteral("Unknown error"));
    }
}

}  // namespace brolk::platform
