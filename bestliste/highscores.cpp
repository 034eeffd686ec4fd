#include "bestliste/highscores.h"

#include <QLocale>

#include "platform/inifile.h"
#include "platform/tempfolder.h"
#include "platform/text.h"

namespace brolk::bestliste {

QString HighScoreLine(qint32 score, const QString& text) {
    const QString digits = QString::number(qAbs(qint64{score}));
    const QString number = score < 0 ? QLatin1Char('-') + digits.rightJustified(4, QLatin1Char('0'))
                                     : digits.rightJustified(5, QLatin1Char('0'));
    return QLatin1Char(' ') + number + QLatin1Char('\t') + text;
}

QString lineSafeName(const QString& name) {
    QString safe = name;
    for (QChar& ch : safe) {
        if (ch.category() == QChar::Other_Control) ch = QLatin1Char(' ');
    }
    return safe;
}

QString todayText() {
    return QLocale::system().toString(scores().today(), QLocale::ShortFormat);
}

QString scoreFilePath() {
    return platform::TempFolderPath() + QStringLiteral("qomrspiele.ini");
}

LoadedList loadHighScores(const QString& path, const QString& section, RankTable& table) {
    const platform::IniText ini = platform::readIniFile(path);
    LoadedList loaded;
    for (int rank = 1; rank <= kRanks; ++rank) {
        const QString value = ini.readString(section, QString::number(rank));
        const qsizetype tab = value.indexOf(QLatin1Char('\t'));
        HighScoreEntry entry;
        if (tab >= 0) {
            const QByteArray number = platform::toAnsi(value.left(tab));
            try {
                entry = {StrToInt(std::string_view(number.constData(), number.size())),
                         value.mid(tab + 1)};
            } catch (const ConversionError& error) {
                if (!loaded.firstError) loaded.firstError = error;
            }
        }
        table[rank] = entry;
        loaded.lines << HighScoreLine(entry.score, entry.text);
    }
    return loaded;
}

void saveHighScores(const QString& path, const QString& section, const QStringList& lines) {
    platform::updateIniFile(path, [&](platform::IniText& ini) {
        for (int rank = 1; rank <= kRanks; ++rank) {
            ini.writeString(section, QString::number(rank),
                            rank <= lines.size() ? lines[rank - 1] : QString());
        }
    });
}

}  // namespace brolk::bestliste
