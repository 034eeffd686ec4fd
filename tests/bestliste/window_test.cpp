// The window "Bestenliste" driven as a user drives it, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "bestliste/tbestenliste.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "score_fixture.h"
#include "support/modal_script.h"
#include "support/recording_boxes.h"

namespace brolk::bestliste {
namespace {

using testing::fullList;
using testing::kToday;
using testing::sectionOf;

using testing::kEmptyRank;

// Every window opened here sends its message and question boxes to responder_, which records what
// it was shown and answers Yes unless a test sets yes to false.
class WindowTest : public testing::ScoreFolderTest {
protected:
    void SetUp() override {
        ScoreFolderTest::SetUp();
        responder_.yes = true;
        dialogs.answerWith(&responder_);
    }

    // Creates and shows the window as openBestenliste does, without its modal loop.
    std::unique_ptr<TBestenliste> open() {
        // The window is shown without a modal loop, so the test keeps control and drives it while
        // it is open; closing only hides it, and the unique_ptr deletes it when the caller lets it
        // go.
        auto window = std::make_unique<TBestenliste>(scores, dialogs, today);
        window->show();
        window->activateWindow();
        // EXPECT rather than ASSERT, because googletest's fatal asserts need a function that
        // returns void.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }

    template <class Control>
    static Control* control(QWidget* window, const char* name) {
        Control* found = window->findChild<Control*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    static QStringList lines(QWidget* window) {
        QStringList result;
        const auto* list = control<QListWidget>(window, "LB1");
        // Row texts from top to bottom, as the user sees them.
        for (int row = 0; row < list->count(); ++row) result << list->item(row)->text();
        return result;
    }

    static QList<int> selectedRows(QWidget* window) {
        QList<int> rows;
        const auto* list = control<QListWidget>(window, "LB1");
        // Rows come in the order selectedItems gives them, so tests compare against a single row
        // or none.
        for (const QListWidgetItem* item : list->selectedItems()) rows << list->row(item);
        return rows;
    }

    static void click(QWidget* window, const char* button) {
        QTest::mouseClick(control<QPushButton>(window, button), Qt::LeftButton);
    }

    // The lines of a full list as the window shows them after loading.
    static QStringList fullListLines() {
        QStringList result;
        for (const auto& [score, name] : fullList()) {
            result << HighScoreLine(score, kToday + '\t' + name);
        }
        return result;
    }

    // What the file holds after the window saved `shown`: its first 20 lines, trimmed as the
    // profile functions read them, and empty keys below.
    static QStringList savedFrom(const QStringList& shown) {
        QStringList values;
        // With no shown lines all twenty values are empty, as the file holds them after everything
        // was deleted.
        for (int k = 0; k < kRanks; ++k) values << (k < shown.size() ? shown[k].trimmed() : "");
        return values << "<none>";
    }

    brolk::testing::RecordingBoxes responder_;
};

TEST_F(WindowTest, RanksTheScoreWithTiesAboveAndSavesTheFirstTwentyLines) {
    const struct {
        qint32 score;
        int index;  // NewEntryIndex, -1 when nothing is inserted
    } cases[] = {{5000, 0}, {1800, 2}, {100, 19}, {50, -1}, {0, -1}};
    for (const auto& c : cases) {
        writeFile(sectionOf("Brolk-Puzzle", fullList()));
        // scores is shared by all iterations, so the previous case's spill entry is cleared before
        // the window loads.
        scores.HighScoreTable[kSpillRank] = {};
        scores.Score = c.score;
        scores.PlayerName = "Bob";
        auto window = open();

        QStringList expected = fullListLines();
        const QString line = HighScoreLine(c.score, kToday + "\tBob");
        if (c.index >= 0) expected.insert(c.index, line);
        EXPECT_EQ(lines(window.get()), expected) << c.score;
        EXPECT_EQ(scores.NewEntryIndex, c.index) << c.score;
        EXPECT_EQ(selectedRows(window.get()), c.index >= 0 ? QList<int>{c.index} : QList<int>{})
            << c.score;
        // On insertion the last stored line, R20 with 100, falls to kSpillRank; a positive score
        // not inserted lands there itself; a zero score leaves it empty.
        const HighScoreEntry& spill = scores.HighScoreTable[kSpillRank];
        if (c.score > 0) {
            const int rank = c.index >= 0 ? c.index + 1 : kSpillRank;
            EXPECT_EQ(scores.HighScoreTable[rank].score, c.score);
            EXPECT_EQ(scores.HighScoreTable[rank].text, kToday + "\tBob");
            EXPECT_EQ(spill.score, c.index >= 0 ? 100 : c.score) << c.score;
        } else {
            EXPECT_EQ(spill.score, 0);
        }

        // Button2 saves, closes and resets Score; only twenty lines reach the file, so a
        // pushed-out line or a score not inserted is never written.
        click(window.get(), "Button2");
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(scores.Score, 0);
        EXPECT_EQ(savedValues(), savedFrom(expected)) << c.score;
    }
}

TEST_F(WindowTest, WithoutAFileShowsTwentyEmptyRanksAndRanksTheScoreFirst) {
    scores.Score = 300;
    auto window = open();
    // Twenty empty ranks plus the new line make 21 rows; the empty PlayerName leaves the line
    // ending in a TAB.
    QStringList expected(kRanks, kEmptyRank);
    expected.prepend(" 00300\t01.02.24\t");
    EXPECT_EQ(lines(window.get()), expected);
    EXPECT_EQ(selectedRows(window.get()), QList<int>{0});
    EXPECT_EQ(control<QLabel>(window.get(), "P4")->text(), "Brolk-Puzzle");
}

TEST_F(WindowTest, AnEmptyGameTitleBecomesMorvakuhl) {
    // The empty title is replaced with "Morvakuhl" in scores itself, and that name then picks the
    // section that is read.
    scores.GameTitle.clear();
    writeFile(sectionOf("Morvakuhl", {{700, "M"}}));
    auto window = open();
    EXPECT_EQ(scores.GameTitle, "Morvakuhl");
    EXPECT_EQ(control<QLabel>(window.get(), "P4")->text(), "Morvakuhl");
    EXPECT_EQ(lines(window.get()).first(), " 00700\t01.02.24\tM");
}

// Button1 asks "Wirklich löschen?" each time; on Ja a checked CB1 keeps the first line and an
// unchecked one clears the list, on Nein all 21 lines stay, and NewEntryIndex stays 0 throughout.
TEST_F(WindowTest, DeletesAfterJaOnly) {
    const struct {
        const char* name;
        bool bestwert;
        bool ja;
        int deletions;
        int linesLeft;
    } cases[] = {
        {"Bestwert, Ja: the first line stays", true, true, 1, 1},
        {"Bestwert twice: a single line stays", true, true, 2, 1},
        {"no Bestwert, Ja: all lines go", false, true, 1, 0},
        {"Bestwert, Nein", true, false, 1, 21},
        {"no Bestwert, Nein", false, false, 1, 21},
    };
    for (const auto& c : cases) {
        writeFile(sectionOf("Brolk-Puzzle", fullList()));
        scores.Score = 5000;
        responder_.shown.clear();
        responder_.yes = c.ja;
        auto window = open();
        const QStringList before = lines(window.get());
        control<QCheckBox>(window.get(), "CB1")->setChecked(c.bestwert);
        // A second deletion with CB1 checked asks again and still leaves that one line.
        for (int i = 0; i < c.deletions; ++i) click(window.get(), "Button1");

        EXPECT_EQ(lines(window.get()), before.first(c.linesLeft)) << c.name;
        EXPECT_EQ(responder_.lines(), QStringList(c.deletions, "question: Wirklich löschen?"))
            << c.name;
        EXPECT_EQ(scores.NewEntryIndex, 0) << c.name;
        for (int rank = c.linesLeft + 1; rank <= kRanks; ++rank) {
            EXPECT_EQ(scores.HighScoreTable[rank].score, 0) << c.name << " rank " << rank;
        }
        click(window.get(), "Button2");
        // Saving writes what is left; with no lines left all twenty keys are written empty.
        EXPECT_EQ(savedValues(), savedFrom(before.first(c.linesLeft))) << c.name;
    }
}

TEST_F(WindowTest, AfterDeletingAllTheNextOpeningShowsTwentyEmptyRanks) {
    writeFile(sectionOf("Brolk-Puzzle", fullList()));
    auto window = open();
    control<QCheckBox>(window.get(), "CB1")->setChecked(false);
    click(window.get(), "Button1");
    click(window.get(), "Button2");
    // Empty keys load back as twenty empty ranks, not as an empty list; the temporary window lives
    // until the end of this statement, long enough to read its rows.
    EXPECT_EQ(lines(open().get()), QStringList(kRanks, kEmptyRank));
}

TEST_F(WindowTest, TakingOverTheNameReplacesWhatFollowsTheLastTab) {
    writeFile(sectionOf("Brolk-Puzzle", fullList()));
    // 1800 ties R3 and lands at row 2 above it, pushing R3 to row 3.
    scores.Score = 1800;
    auto window = open();
    EXPECT_EQ(lines(window.get())[2], " 01800\t01.02.24\t");
    auto* name = control<QLineEdit>(window.get(), "Edit1");
    // Taking over twice shows the name replaces the text after the last TAB each time instead of
    // adding to it, and each take-over clears the selection.
    for (const QString typed : {"Anna", "Bert"}) {
        name->clear();
        QTest::keyClicks(name, typed);
        // Typing into Edit1 updates PlayerName at once, before Button3 is clicked.
        EXPECT_EQ(scores.PlayerName, typed);
        click(window.get(), "Button3");
        EXPECT_EQ(lines(window.get())[2], " 01800\t01.02.24\t" + typed);
        EXPECT_EQ(lines(window.get())[3], " 01800\t01.02.24\tR3");
        EXPECT_EQ(scores.HighScoreTable[3].text, "01.02.24\t" + typed);
        EXPECT_TRUE(selectedRows(window.get()).isEmpty());
    }
    click(window.get(), "Button2");
    EXPECT_EQ(savedValues()[2], "01800\t01.02.24\tBert");
}

TEST_F(WindowTest, TakingOverTheNameWithoutANewLineOnlySetsThePlayerName) {
    writeFile(sectionOf("Brolk-Puzzle", fullList()));
    for (const bool deleted : {false, true}) {
        // Score 0 inserts no line, and deleting everything removes the inserted one; either way
        // Button3 leaves the rows as they were and only stores the name.
        scores.Score = deleted ? 5000 : 0;
        auto window = open();
        if (deleted) {
            control<QCheckBox>(window.get(), "CB1")->setChecked(false);
            click(window.get(), "Button1");
        }
        const QStringList before = lines(window.get());
        control<QLineEdit>(window.get(), "Edit1")->setText("Eva");
        click(window.get(), "Button3");
        EXPECT_EQ(lines(window.get()), before) << deleted;
        EXPECT_EQ(scores.PlayerName, "Eva");
    }
}

TEST_F(WindowTest, ANameWithLineBreaksIsStoredWithBlanks) {
    // The "Other" section comes first, so a name that wrote a section header or key would show up
    // in it.
    writeFile(sectionOf("Other", {{900, "O"}}) + sectionOf("Brolk-Puzzle", fullList()));
    scores.Score = 5000;
    scores.PlayerName = "Bo\r\n[Other]\r\n1=x\tY";
    auto window = open();
    // The edit field keeps the raw name, while the list and the file get CR, LF and TAB each
    // turned into one blank, so "[Other]" and "1=x" stay inside the value.
    EXPECT_EQ(control<QLineEdit>(window.get(), "Edit1")->text(), scores.PlayerName);
    const QString stored = " 05000\t01.02.24\tBo  [Other]  1=x Y";
    EXPECT_EQ(lines(window.get())[0], stored);
    click(window.get(), "Button2");
    EXPECT_EQ(savedValues()[0], stored.trimmed());
    // The other section keeps its own key 1, so the name wrote nothing outside its value.
    EXPECT_EQ(platform::IniText(fileBytes()).readString("Other", "1"), "00900\t01.02.24\tO");
}

TEST_F(WindowTest, EnterAndEscSaveAndCloseWhereverTheFocusIs) {
    // P1 holds the focus right after opening, so it is not focused by hand; the other controls are
    // focused one by one.
    const char* focused[] = {"P1", "Button1", "Button2", "Button3", "Edit1", "LB1", "Memo1", "CB1"};
    const std::pair<Qt::Key, Qt::KeyboardModifier> keys[] = {
        {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_Enter, Qt::KeypadModifier},
        {Qt::Key_Escape, Qt::NoModifier},
    };
    for (const char* name : focused) {
        for (const auto& [key, modifier] : keys) {
            // The key code is printed in hex to tell the three keys apart in failure messages.
            const QString what = QString("%1 key %2").arg(name).arg(key, 0, 16);
            // Each run starts without a file, so the first saved value is this window's own line:
            // 5000, today's date and the empty name, whose trailing TAB is trimmed away.
            QFile::remove(path());
            responder_.shown.clear();
            scores.Score = 5000;
            auto window = open();
            if (QString(name) != "P1") control<QWidget>(window.get(), name)->setFocus();
            ASSERT_NE(QApplication::focusWidget(), nullptr) << qPrintable(what);
            ASSERT_EQ(QApplication::focusWidget()->objectName(), name) << qPrintable(what);
            QTest::keyClick(QApplication::focusWidget(), key, modifier);
            EXPECT_FALSE(window->isVisible()) << qPrintable(what);
            EXPECT_EQ(scores.Score, 0) << qPrintable(what);
            EXPECT_EQ(savedValues()[0], "05000\t01.02.24") << qPrintable(what);
            // These keys close without asking, so no box may have appeared.
            EXPECT_TRUE(responder_.shown.empty()) << qPrintable(what);
        }
    }
}

TEST_F(WindowTest, TheCloseBoxSavesNothingAndKeepsTheScore) {
    const QByteArray before = sectionOf("Brolk-Puzzle", fullList());
    writeFile(before);
    scores.Score = 5000;
    for (int opening = 0; opening < 2; ++opening) {
        auto window = open();
        EXPECT_EQ(lines(window.get())[0], " 05000\t01.02.24\t") << opening;
        EXPECT_EQ(lines(window.get()).size(), kSpillRank) << opening;
        // close() acts as the close box: the window hides without saving and Score keeps 5000, so
        // the second opening inserts the score again, 21 rows each time, while the file keeps its
        // bytes.
        window->close();
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(scores.Score, 5000);
        EXPECT_EQ(fileBytes(), before);
    }
}

TEST_F(WindowTest, EveryMalformedValueIsReportedShownAsStoredAndSurvivesTheSave) {
    writeFile(
        "[Brolk-Puzzle]\r\n1= 00900\t01.02.24\tA\r\n2=y1\tB\r\n3= 00700\t01.02.24\tC\r\n"
        "4= 2147483648\t01.02.24\tD\r\n");
    auto window = open();
    // Both problems arrive in one error box, each sentence ending in a period and joined by a
    // newline.
    EXPECT_EQ(responder_.lines(), QStringList{"error: 'y1' is not a valid integer value.\n"
                                              "'2147483648' is not a valid integer value."});
    const QStringList shown = lines(window.get());
    // Score is 0, so no line is inserted and the list holds exactly kRanks rows.
    EXPECT_EQ(shown.size(), kRanks);
    EXPECT_EQ(shown.first(5), (QStringList{" 00900\t01.02.24\tA", "y1\tB", " 00700\t01.02.24\tC",
                                           "2147483648\t01.02.24\tD", kEmptyRank}));
    click(window.get(), "Button2");
    // The malformed values are written back as they were loaded, not replaced by empty ranks.
    EXPECT_EQ(savedValues().first(4),
              (QStringList{"00900\t01.02.24\tA", "y1\tB", "00700\t01.02.24\tC",
                           "2147483648\t01.02.24\tD"}));
}

TEST_F(WindowTest, AHugeValueOrOneWithANulIsQuotedShortAndWhole) {
    const struct {
        QByteArray value;
        QString quoted;
    } cases[] = {
        {QByteArray(1 << 20, '7') + "x\tB", QString(60, '7') + QChar(0x2026)},
        {QByteArray("00\0005.\tB", 7), QString("00") + QChar(0x2400) + "5."},
    };
    for (const auto& c : cases) {
        writeFile("[Brolk-Puzzle]\r\n1=" + c.value + "\r\n");
        responder_.shown.clear();
        auto window = open();
        EXPECT_EQ(responder_.lines(),
                  QStringList{"error: '" + c.quoted + "' is not a valid integer value."});
    }
}

// A FIFO at the file's name would block a plain open for good: the watchdog ends the test
// program instead of letting it hang.
TEST_F(WindowTest, AFifoOrADeviceAtTheFilesNameIsReportedAndNeverOverwritten) {
    const struct {
        const char* name;
        std::function<void()> plant;
    } cases[] = {
        {"a FIFO", [&] { ::mkfifo(QFile::encodeName(path()).constData(), 0600); }},
        {"a link to /dev/zero", [&] { QFile::link("/dev/zero", path()); }},
    };
    for (const auto& c : cases) {
        c.plant();
        responder_.shown.clear();
        // done is atomic because the watchdog thread reads it while the main thread sets it.
        std::atomic<bool> done = false;
        // 2000 steps of 10 ms give the window about 20 seconds to open and save; after that _Exit
        // ends the whole program, since a main thread stuck in an open cannot be unwound.
        std::thread watchdog([&] {
            for (int wait = 0; wait < 2000 && !done; ++wait) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (!done) {
                std::fprintf(stderr, "%s: opening the list blocked\n", c.name);
                std::_Exit(1);
            }
        });
        scores.Score = 5000;
        auto window = open();
        // The list still opens, with the new entry at the top.
        EXPECT_EQ(lines(window.get())[0], " 05000\t01.02.24\t") << c.name;
        click(window.get(), "Button2");
        done = true;
        watchdog.join();
        // Reading and writing are each refused with an error, so nothing goes through the FIFO or
        // the link.
        EXPECT_EQ(responder_.lines(),
                  (QStringList{"error: Unable to read " + path() + ": not a file.",
                               "error: Unable to write to " + path() + "."}))
            << c.name;
        // Removing the planted FIFO or link lets the next case create its own at the same path.
        QFile::remove(path());
    }
}

TEST_F(WindowTest, AScoreFileAboveTheLimitIsReportedAndKeptWhole) {
    writeFile(sectionOf("Brolk-Puzzle", fullList()));
    // Growing a valid file past kMaxIniFileBytes keeps its sections at the start, so only the size
    // can make loading fail.
    ASSERT_TRUE(QFile::resize(path(), platform::kMaxIniFileBytes + 1));
    scores.Score = 5000;
    auto window = open();
    // The oversized file is not read at all: the new line tops empty ranks.
    EXPECT_EQ(lines(window.get()).first(2), (QStringList{" 05000\t01.02.24\t", kEmptyRank}));
    click(window.get(), "Button2");
    EXPECT_EQ(responder_.lines(),
              (QStringList{"error: Unable to read " + path() + ": larger than 16 MB.",
                           "error: Unable to write to " + path() + "."}));
    // Saving is refused too, so the file keeps its size and its first bytes.
    EXPECT_EQ(QFileInfo(path()).size(), platform::kMaxIniFileBytes + 1);
    EXPECT_TRUE(fileBytes().startsWith(sectionOf("Brolk-Puzzle", fullList())));
}

// Two windows, as two games would have them, open at once on the same file: whichever saves
// first, the file ends with both games' changes.
TEST_F(WindowTest, TwoWindowsSavingInEitherOrderKeepEachOthersChanges) {
    const QList<std::pair<int, QString>> base = {{900, "A"}, {700, "B"}, {500, "C"}};
    const struct {
        const char* name;
        bool firstDeletesAll;
        QStringList saved;  // the first values of the file
    } cases[] = {
        {"two new entries",
         false,
         {"00900\t01.02.24\tA", "00800\t01.02.24\tX", "00700\t01.02.24\tB", "00600\t01.02.24\tY",
          "00500\t01.02.24\tC"}},
        {"a deletion of all against a new entry", true, {"00600\t01.02.24\tY"}},
    };
    for (const auto& c : cases) {
        for (const bool firstSavesFirst : {true, false}) {
            writeFile(sectionOf("Brolk-Puzzle", base));
            // Both windows load the same base; the first adds X with 800, or adds nothing and then
            // deletes all, and the second adds Y with 600.
            scores.Score = c.firstDeletesAll ? 0 : 800;
            scores.PlayerName = "X";
            auto first = open();
            scores.Score = 600;
            scores.PlayerName = "Y";
            auto second = open();
            if (c.firstDeletesAll) {
                control<QCheckBox>(first.get(), "CB1")->setChecked(false);
                click(first.get(), "Button1");
                ASSERT_TRUE(lines(first.get()).isEmpty());
            }
            // Each case runs in both save orders, since the second saver has to merge in what the
            // first one wrote.
            click(firstSavesFirst ? first.get() : second.get(), "Button2");
            click(firstSavesFirst ? second.get() : first.get(), "Button2");
            const QStringList saved = savedValues();
            const char* order = firstSavesFirst ? ", first saves first" : ", second saves first";
            EXPECT_EQ(saved.first(c.saved.size()), c.saved) << c.name << order;
            // The value after the expected ones is a padding rank, accepted either empty or as
            // "00000".
            EXPECT_TRUE(saved[c.saved.size()] == "" || saved[c.saved.size()] == "00000")
                << c.name << order;
        }
    }
}

TEST_F(WindowTest, AFailureToWriteIsReportedAndTheWindowClosesAllTheSame) {
    // target exists but is empty, and path() becomes a symbolic link to it.
    const QString target = folder_.filePath("elsewhere.ini");
    QFile(target).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(target, path()));
    scores.Score = 5000;
    auto window = open();
    click(window.get(), "Button2");
    // The write through the link is refused and reported and target stays empty, yet the window
    // still closes and Score is reset.
    EXPECT_EQ(responder_.lines(), QStringList{"error: Unable to write to " + path() + "."});
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(scores.Score, 0);
    EXPECT_EQ(QFileInfo(target).size(), 0);
}

TEST_F(WindowTest, ARightClickOpensThePopupMenuExceptInTheNameAndRankFields) {
    auto window = open();
    // Edit1 and Memo1 must not open the window's popup; LB1, P5 and Button1 must.
    for (const char* name : {"LB1", "P5", "Button1", "Edit1", "Memo1"}) {
        QWidget* target = control<QWidget>(window.get(), name);
        // For scroll areas the event goes to the viewport, where Qt delivers their mouse and
        // context menu events.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) target = area->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                target->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(target, &event);
        QWidget* popup = QApplication::activePopupWidget();
        // A popup with another parent does not count as the window's menu.
        const bool ours = popup && popup->parent() == window.get();
        EXPECT_EQ(ours, QString(name) != "Edit1" && QString(name) != "Memo1") << name;
        if (ours) {
            QStringList texts;
            for (const QAction* action : popup->actions()) texts << action->text();
            EXPECT_EQ(texts, (QStringList{"Schließen", "ende"}));
        }
        // Any popup, the window's or not, is closed so it cannot grab the next control's event.
        if (popup) popup->close();
    }
}

TEST_F(WindowTest, EveryControlStandsAtItsPlace) {
    auto window = open();
    EXPECT_EQ(window->windowTitle(), "Bestenliste");
    EXPECT_EQ(window->size(), QSize(451, 443));
    EXPECT_EQ(window->pos(), QPoint(561, 4));
    const struct {
        const char* name;
        QRect geometry;
        QString text;
    } controls[] = {
        {"P1", {0, 399, 451, 44}, {}},
        {"Button1", {8, 8, 75, 25}, "Löschen"},
        {"Button2", {112, 8, 113, 25}, "Schließen"},
        {"Button3", {240, 8, 201, 25}, "Spielername übernehmen"},
        {"P2", {0, 0, 451, 399}, {}},
        {"P4", {0, 0, 451, 26}, "Brolk-Puzzle"},
        {"P3", {0, 26, 30, 341}, {}},
        {"Memo1", {6, 0, 24, 341}, {}},
        {"LB1", {30, 26, 421, 336}, {}},
        {"P5", {0, 367, 451, 32}, {}},
        {"CB1", {16, 8, 97, 17}, "Bestwert"},
        {"Edit1", {272, 4, 169, 24}, {}},
    };
    for (const auto& c : controls) {
        const QWidget* widget = control<QWidget>(window.get(), c.name);
        EXPECT_EQ(widget->geometry(), c.geometry) << c.name;
        // Texts are compared for buttons and the checkbox only; the labels P4 and L1 are checked
        // after the loop.
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            EXPECT_EQ(button->text(), c.text) << c.name;
        }
    }
    EXPECT_EQ(control<QLabel>(window.get(), "P4")->text(), "Brolk-Puzzle");
    EXPECT_EQ(control<QLabel>(window.get(), "L1")->pos(), QPoint(168, 6));
    EXPECT_EQ(control<QLabel>(window.get(), "L1")->text(), "Spielername");
    EXPECT_TRUE(control<QCheckBox>(window.get(), "CB1")->isChecked());
    EXPECT_TRUE(control<QPushButton>(window.get(), "Button2")->font().bold());
    // The window opens with the focus on P1, which the Enter and Esc test relies on.
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(window.get(), "P1"));
    QStringList ranks;
    // Memo1 lists the ranks 1 to 20, each right-aligned to two characters, one per line.
    for (int rank = 1; rank <= kRanks; ++rank) ranks << QString("%1").arg(rank, 2);
    EXPECT_EQ(control<QTextEdit>(window.get(), "Memo1")->toPlainText(), ranks.join('\n'));
}

TEST_F(WindowTest, OpenedModallyWithRealQuestionBoxes) {
    // Passing nullptr stops responder_ from answering, so this test meets the real question boxes.
    dialogs.answerWith(nullptr);
    writeFile(sectionOf("Brolk-Puzzle", fullList()));
    scores.Score = 5000;
    const auto isList = [](QWidget* modal) { return qobject_cast<TBestenliste*>(modal); };
    const auto isQuestion = [](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        return box && box->text() == "Wirklich löschen?";
    };
    const auto answer = [](const char* text) {
        return [text](QWidget* box) {
            for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
                if (button->text() == text) button->click();
            }
        };
    };
    QStringList shown;
    // The steps give, in order, the modal widget expected and what to do with it: Esc and Nein
    // must keep the list, Ja deletes with CB1 still checked and leaves the first line, and Return
    // then saves and closes.
    brolk::testing::ModalScript script({
        {isList, [&](QWidget* list) { click(list, "Button1"); }},
        {isQuestion, [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); }},
        {isList, [&](QWidget* list) { click(list, "Button1"); }},
        {isQuestion, answer("&Nein")},
        {isList, [&](QWidget* list) { click(list, "Button1"); }},
        {isQuestion, answer("&Ja")},
        {isList,
         [&](QWidget* list) {
             shown = lines(list);
             // The offscreen platform does not hand the activation back when a box closes.
             list->activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(list));
             // Return on the list saves and closes it, which ends the modal loop of
             // openBestenliste.
             QTest::keyClick(list, Qt::Key_Return);
         }},
    });
    // The timer closes every modal widget after ten seconds so a script that stops matching cannot
    // hang the test; with script as its context it is dropped once script is destroyed.
    QTimer::singleShot(10000, &script, [] {
        while (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    // openBestenliste blocks in its modal loop until the list window closes.
    openBestenliste(nullptr, scores, dialogs, today);
    EXPECT_TRUE(script.finished());
    // Esc and Nein changed nothing, and Ja left only the new entry with its empty name.
    EXPECT_EQ(shown, QStringList{" 05000\t01.02.24\t"});
    EXPECT_EQ(scores.Score, 0);
    EXPECT_EQ(savedValues(), savedFrom(shown));
}

}  // namespace
}  // namespace brolk::bestliste
