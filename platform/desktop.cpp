#include "platform/desktop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTranslator>

namespace brolk::platform {

namespace {

// Qt's push buttons take Enter only as a dialog's default button; on the desktop the forms were
// made for, Enter presses whichever button has the focus.
class EnterPressesButton : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !button->isEnabled()) return false;
        button->click();
        return true;
    }
};

}  // namespace

void installGermanQtTexts() {
    // Debian's qt6-translations-l10n puts them into the folder Qt reports. The application owns
    // the translator; without the file Qt's texts stay English.
    auto* german = new QTranslator(QCoreApplication::instance());
    if (german->load(QStringLiteral("qtbase_de"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(german);
    }
}

void enterPressesFocusedButtons(QWidget* window) {
    auto* filter = new EnterPressesButton(window);
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        button->installEventFilter(filter);
    }
}

}  // namespace brolk::platform
