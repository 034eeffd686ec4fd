// A fresh score folder for each test, the module variables at their start values, and a fixed
// date: 1 February 2024, "01.02.24" in the German short date format.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "bestliste/bestliste.h"
#include "bestliste/highscores.h"
#include "platform/dialogs.h"
#include "platform/ini.h"
#include "support/qt_print.h"

namespace brolk::bestliste::testing {

inline const QString kToday = QStringLiteral("01.02.24");
inline const QString kEmptyRank = QStringLiteral(" 00000\t");  // as the list shows an empty rank

// "1=<line>" ... for a list of (score, name) pairs, in a section, as the file stores them.
inline QByteArray sectionOf(const QString& section, const QList<std::pair<int, QString>>& ranks) {
    platform::IniText ini;
    for (int k = 0; k < ranks.size(); ++k) {
        ini.writeString(section, QString::number(k + 1),
                        HighScoreLine(ranks[k].first, kToday + '\t' + ranks[k].second));
    }
    return ini.bytes();
}

// Twenty ranks with the scores 2000, 1900, ... 100 and the names "R1" to "R20".
inline QList<std::pair<int, QString>> fullList() {
    QList<std::pair<int, QString>> ranks;
    for (int k = 1; k <= kRanks; ++k) ranks.append({2100 - 100 * k, "R" + QString::number(k)});
    return ranks;
}

class ScoreFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        savedTmpdir_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(folder_.path()));
        scores.GameTitle = "Brolk-Puzzle";
    }
    void TearDown() override { qputenv("TMPDIR", savedTmpdir_); }

    static QString path() { return scoreFilePath(); }

    static void writeFile(const QByteArray& bytes) {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QByteArray fileBytes() {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Keys "1" to "21" of the game's section as read back; "<none>" for a missing key.
    static QStringList savedValues() {
        const platform::IniText ini(fileBytes());
        QStringList values;
        for (int k = 1; k <= kSpillRank; ++k) {
            values << ini.readString("Brolk-Puzzle", QString::number(k), "<none>");
        }
        return values;
    }

    // The module's variables as the game hands them to the window, fresh for each test.
    ScoreModule scores;
    Clock today = [] { return QDate(2024, 2, 1); };
    platform::Dialogs dialogs;  // real boxes unless a test answers them

    QTemporaryDir folder_;
    QByteArray savedTmpdir_;
};

}  // namespace brolk::bestliste::testing
