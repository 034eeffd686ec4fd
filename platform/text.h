// Windows-1252 ("ANSI") text: the encoding of the score file and of error messages.
#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

namespace brolk::platform {

// Decodes Windows-1252 bytes; the five unassigned bytes map to the same-numbered C1 controls.
QString fromAnsi(std::string_view bytes);

// Encodes as Windows-1252; a character that has no byte there becomes "?".
QByteArray toAnsi(const QString& text);

}  // namespace brolk::platform
