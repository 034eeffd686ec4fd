// What a program of the family does on its desktop that Qt does otherwise: Qt's own texts in
// German, Enter pressing the focused push button, and Tab moving on from a multi-line field.
#pragma once

class QWidget;

namespace brolk::platform {

// Qt's own texts (an edit field's menu, the names of keys, ...) in German, whatever the system's
// language, as the whole interface is German. Needs the application object; call it once.
void installGermanQtTexts();

// Enter (Return or the keypad's Enter) on any push button of the window presses it, as Space
// does. A shortcut of the window for the key still comes first.
void enterPressesFocusedButtons(QWidget* window);

}  // namespace brolk::platform
