/*
 * Formats high-score lines, parses the stored values of one score-file section, and loads and
 * saves that section. Loading reads keys 1 to 20 through lineOfValue, which fills the RankTable
 * and yields the shown lines plus any problem texts. The two save paths differ. The plain one
 * writes the given lines as they are. The merging one rereads the section inside the updateIniFile
 * callback and reconciles it through mergedLines with the lines the window loaded, then writes.
 */
#include "bestliste/highscores.h"

#include <QHash>
#include <QLocale>

#include <algorithm>

#include "platform/inifile.h"
#include "platform/tempfolder.h"
#include "platform/text.h"

namespace brolk::bestliste {

QString HighScoreLine(qint32 score, const QString& text) {
    // Widening to 64 bits keeps qAbs from overflowing on the lowest qint32, which gives
    // "2147483648".
    const QString digits = QString::number(qAbs(qint64{score}));
    // The sign takes one of the five places. For example, -7 becomes "-0007" and 42 becomes
    // "00042".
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

QString todayText(const QDate& today) {
    return QLocale::system().toString(today, QLocale::ShortFormat);
}

QString scoreFilePath() {
    return platform::TempFolderPath() + QStringLiteral("qomrspiele.ini");
}

QString emptyRankLine() {
    return HighScoreLine(0, {});
}

QString notAnIntegerText(const QString& text) {
    constexpr qsizetype kQuoted = 60;
    QString quoted = text.left(kQuoted);
    for (QChar& ch : quoted) {
        // The Unicode control pictures: NUL as U+2400 and so on, DEL as U+2421.
        if (ch.unicode() < 0x20) ch = QChar(0x2400 + ch.unicode());
        if (ch.unicode() == 0x7F) ch = QChar(0x2421);
    }
    if (text.size() > kQuoted) quoted += QChar(0x2026);
    return QLatin1Char('\'') + quoted + QStringLiteral("' is not a valid integer value");
}

namespace {

std::optional<qint32> scoreOf(const QString& number) {
    // StrToInt's ConversionError is turned into nothing here, so a malformed score never throws
    // out of loading or merging.
    const QByteArray bytes = platform::toAnsi(number);
    try {
        return StrToInt(std::string_view(bytes.constData(), bytes.size()));
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

// The score of a line as loading reads it; nothing for a line that holds no valid score.
std::optional<qint32> scoreOfLine(const QString& line) {
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    // A line without a TAB has no score, so mergedLines treats it like a malformed line.
    if (tab < 0) return std::nullopt;
    return scoreOf(line.left(tab));
}

QStringList rankKeys() {
    QStringList keys;
    for (int rank = 1; rank <= kRanks; ++rank) keys << QString::number(rank);
    return keys;
}

// The lines the list would show for the section as it is in `ini`.
QStringList linesInFile(const platform::IniText& ini, const QString& section) {
    QStringList lines;
    for (const auto& value : ini.readStrings(section, rankKeys())) {
        HighScoreEntry entry;
        // The entry and any problem text are thrown away. A missing key becomes an empty string,
        // which shows as an empty rank.
        lines << lineOfValue(value.value_or(QString()), entry);
    }
    return lines;
}

// How often each line that is not an empty rank occurs.
QHash<QString, int> countsOf(const QStringList& lines) {
    QHash<QString, int> counts;
    for (const QString& line : lines) {
        // Empty ranks are left out, so padding never counts as a line added or deleted.
        if (line != emptyRankLine()) ++counts[line];
    }
    return counts;
}

void writeRanks(platform::IniText& ini, const QString& section, const QStringList& lines) {
    QStringList values;
    for (int rank = 1; rank <= kRanks; ++rank) {
        // Ranks past the end of the list get an empty value, and lines beyond the 20th are
        // dropped.
        values << (rank <= lines.size() ? lines[rank - 1] : QString());
    }
    ini.writeStrings(section, rankKeys(), values);
}

}  // namespace

QString lineOfValue(const QString& value, HighScoreEntry& entry, QString* problem) {
    // The entry is reset first, so a value without a TAB or with a bad score leaves an empty rank
    // in the table.
    entry = {};
    const qsizetype tab = value.indexOf(QLatin1Char('\t'));
    if (tab < 0) return emptyRankLine();
    const std::optional<qint32> score = scoreOf(value.left(tab));
    if (!score) {
        if (problem) *problem = notAnIntegerText(value.left(tab));
        // The raw value is kept as the shown line, so a later save writes it back unchanged.
        return value;
    }
    entry = {*score, value.mid(tab + 1)};
    return HighScoreLine(entry.score, entry.text);
}

LoadedList loadHighScores(const QString& path, const QString& section, RankTable& table) {
    const platform::IniFileRead read = platform::readIniFileChecked(path);
    LoadedList loaded;
    const QString unreadable = platform::readProblemText(path, read.state);
    if (!unreadable.isEmpty()) loaded.problems << unreadable;
    const auto values = read.text.readStrings(section, rankKeys());
    for (int rank = 1; rank <= kRanks; ++rank) {
        QString problem;
        // values is indexed from 0 and the table from 1, so rank k reads values[k - 1].
        loaded.lines << lineOfValue(values[rank - 1].value_or(QString()), table[rank], &problem);
        if (!problem.isEmpty()) loaded.problems << problem;
    }
    return loaded;
}

QStringList mergedLines(const QStringList& loaded, const QStringList& shown,
                        const QStringList& now) {
    const QHash<QString, int> before = countsOf(loaded);
    QHash<QString, int> after = countsOf(now);
    QStringList merged = shown;
    // Lines another game deleted: loaded here, gone from the file.
    for (auto it = before.constBegin(); it != before.constEnd(); ++it) {
        // As many copies are removed as the file lost, taken from the bottom. If the window had
        // already deleted the line itself, lastIndexOf finds nothing and nothing is removed.
        for (int gone = it.value() - after.value(it.key()); gone > 0; --gone) {
            const qsizetype at = merged.lastIndexOf(it.key());
            if (at >= 0) merged.removeAt(at);
        }
    }
    // Lines another game added: in the file, not loaded here. A line with a score goes above the
    // first line with a lower one; a malformed one keeps its rank.
    QHash<QString, int> seen;
    for (qsizetype rank = 0; rank < now.size(); ++rank) {
        const QString& line = now[rank];
        // Only occurrences beyond the loaded count are new. For example, if a line was loaded once
        // and the file now holds it twice, only its second occurrence is inserted.
        if (line == emptyRankLine() || ++seen[line] <= before.value(line)) continue;
        // A malformed line keeps its rank from the file, clamped to the end of the merged list.
        qsizetype at = std::min(rank, merged.size());
        if (const auto score = scoreOfLine(line)) {
            at = 0;
            // The scan passes equal scores and malformed lines. For example, inserting 300 into
            // 500, 300, 300, 100 puts it at index 3, above 100.
            while (at < merged.size()) {
                const auto other = scoreOfLine(merged[at]);
                if (other && *other < *score) break;
                ++at;
            }
        }
        merged.insert(at, line);
    }
    return merged;
}

void saveHighScores(const QString& path, const QString& section, const QStringList& lines) {
    platform::updateIniFile(path, [&](platform::IniText& ini) { writeRanks(ini, section, lines); });
}

void saveHighScores(const QString& path, const QString& section, const QStringList& loaded,
                    const QStringList& lines) {
    platform::updateIniFile(path, [&](platform::IniText& ini) {
        // The lines are read from the ini being updated, so the merge sees whatever another game
        // saved since this window loaded.
        writeRanks(ini, section, mergedLines(loaded, lines, linesInFile(ini, section)));
    });
}

}  // namespace brolk::bestliste
