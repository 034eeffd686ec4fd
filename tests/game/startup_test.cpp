// Start-up: the window, its controls, and the first level on the board.
#include <QApplication>
#include <QFontInfo>
#include <QTest>

#include "bestliste/bestliste.h"
#include "levels/catalogue.h"
#include "window_fixture.h"

namespace brolk::game::testing {
namespace {

using StartUp = WindowTest;

// The state is read through a const reference, so the checks cannot change it.
TEST_F(StartUp, ShowsLevelOneWithFullLivesAndTheCaretInTheLevelField) {
    const UbrolkState& m = state;
    EXPECT_EQ(boardRows(), levelRows(1));
    EXPECT_EQ(m.LevelNo, 1);
    EXPECT_EQ(m.Lives, 8.0);
    // Label1 shows the catalogue's first line, which holds the level count.
    EXPECT_EQ(ui.Label1->text(),
              QString::fromStdString(builtInCatalogue().front()) + QStringLiteral(" Spiele"));
    EXPECT_EQ(ui.L1->text(), QStringLiteral("Spielstufe 1"));
    // Level 1's solution "53r66l43r53r" has 12 characters, that is 4 moves of three characters
    // each.
    EXPECT_EQ(ui.Label2->text(), QStringLiteral("Schrittzahl 4"));
    EXPECT_TRUE(ui.b_loesung->isVisible());
    // The focus widget is checked only after the window has become active.
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), ui.e_stufe);
    EXPECT_EQ(scores.GameTitle, QStringLiteral("Brolk-Puzzle"));
}

// Hiding the window, showing it again and activating it once more must not restart the game: Lives
// stays at 3 instead of going back to 8.
TEST_F(StartUp, StartsTheGameOnlyOnceARun) {
    state.Lives = 3.0;
    form->hide();
    form->show();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(form.get(), &activate);
    EXPECT_EQ(state.Lives, 3.0);
}

TEST_F(StartUp, WindowIsFixedWhiteAndTitledWithoutMinimiseOrMaximise) {
    // The width 977 is the 193-pixel panel plus the 784-pixel paint box, placed side by side as
    // listed in ControlsSitWhereTheFormPutsThem.
    EXPECT_EQ(form->size(), QSize(977, 627));
    // Equal minimum and maximum sizes keep the window from being resized.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Brolk-Puzzle"));
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(ui.P2->palette().color(QPalette::Window), QColor(240, 240, 240));
    EXPECT_EQ(ui.Me1->palette().color(QPalette::Base), QColor(240, 240, 240));
    EXPECT_EQ(form->windowIcon().pixmap(64, 64).size(), QSize(64, 64));
}

TEST_F(StartUp, ControlsSitWhereTheFormPutsThem) {
    struct Place {
        QWidget* control;
        QRect geometry;
    };
    const Place places[] = {
        {ui.P2, {0, 0, 193, 627}},          {ui.pb1, {193, 0, 784, 627}},
        {ui.b_zurueck, {24, 80, 137, 25}},  {ui.Me1, {8, 120, 177, 241}},
        {ui.e_stufe, {96, 388, 73, 22}},    {ui.b_stufe, {24, 424, 137, 25}},
        {ui.b_loesung, {24, 456, 137, 25}}, {ui.e_spieler, {24, 520, 121, 22}},
        {ui.b_liste, {24, 552, 137, 25}},   {ui.Image1, {240, 544, 64, 64}},
        {ui.Image2, {204, 584, 25, 25}},    {ui.ListBox1, {840, 512, 121, 97}},
    };
    for (const Place& place : places) {
        EXPECT_EQ(place.control->geometry(), place.geometry)
            << place.control->objectName().toStdString();
    }
    // Labels fit their width to their text: the left edge stays, or the right one when the text
    // is right-aligned.
    struct LabelPlace {
        QLabel* label;
        int left, top, height;
    };
    const LabelPlace labels[] = {
        {ui.L1, 40, 24, 18},
        {ui.Label2, 16, 54, 14},
        {ui.L2, 16, 392, 14},
        {ui.Label3, 16, 496, 16},
    };
    for (const LabelPlace& place : labels) {
        const QRect at = place.label->geometry();
        EXPECT_EQ((std::tuple{at.x(), at.y(), at.height()}),
                  (std::tuple{place.left, place.top, place.height}))
            << place.label->objectName().toStdString();
        // Only the label's position and height are fixed; its width may grow, but it must never be
        // narrower than its text's size hint.
        EXPECT_GE(at.width(), place.label->sizeHint().width());
    }
    // Label1 is right-aligned, so its right edge, not its left one, stays at 168.
    EXPECT_EQ(ui.Label1->geometry().x() + ui.Label1->geometry().width(), 168);
    EXPECT_FALSE(ui.Image1->isVisible());
    EXPECT_FALSE(ui.Image2->isVisible());
    EXPECT_FALSE(ui.ListBox1->isVisible());
    // ListBox1 holds one entry for each catalogue line, which makes 2802 entries for the built-in
    // catalogue.
    EXPECT_EQ(ui.ListBox1->count(), static_cast<int>(builtInCatalogue().size()));
}

TEST_F(StartUp, TextsAndFontsAreTheFormsOwn) {
    EXPECT_EQ(ui.L2->text(), QStringLiteral("Spielstufe"));
    EXPECT_EQ(ui.Label3->text(), QStringLiteral("Spielername"));
    EXPECT_EQ(ui.e_stufe->text(), QStringLiteral("1"));
    EXPECT_EQ(ui.e_spieler->text(), QString());
    EXPECT_EQ(ui.b_zurueck->text(), QStringLiteral("Zurücksetzen"));
    EXPECT_EQ(ui.b_stufe->text(), QStringLiteral("Spielstufe wählen"));
    EXPECT_EQ(ui.b_loesung->text(), QStringLiteral("Lösung zeigen"));
    EXPECT_EQ(ui.b_liste->text(), QStringLiteral("Bestenliste"));

    struct FontCase {
        QWidget* control;
        int pixels;
        bool bold, italic;
    };
    const FontCase fonts[] = {
        {form.get(), 11, false, false}, {ui.P2, 12, false, false}, {ui.b_stufe, 12, false, false},
        {ui.Me1, 12, false, false},     {ui.L1, 16, true, true},   {ui.Label3, 13, false, false},
    };
    for (const FontCase& c : fonts) {
        // QFontInfo reports the font that was actually matched, so the family, pixel size and
        // style checks fail if the display falls back to another font.
        const QFontInfo info(c.control->font());
        const std::string name = c.control->objectName().toStdString();
        EXPECT_EQ(info.family(), QStringLiteral("DejaVu Sans")) << name;
        EXPECT_EQ(info.pixelSize(), c.pixels) << name;
        EXPECT_EQ(info.bold(), c.bold) << name;
        EXPECT_EQ(info.italic(), c.italic) << name;
    }
    EXPECT_EQ(ui.L1->palette().color(QPalette::WindowText), QColor(0, 0, 128));
}

TEST_F(StartUp, InstructionsAreSixteenLinesAsStored) {
    const QStringList expected = {
        "Ziel des Spiels ist es, alle ", "farbigen Objekte zu ",
        "eliminieren, indem Sie zwei ",  "oder mehr Objekte gleicher ",
        "Farbe zusammenbringen, ",       "auf dass sie sich ",
        "gegenseitig vernichten.",       "",
        "Die farbigen Felder werden ",   "durch Mausklick und -",
        "bewegung nach links oder ",     "rechts verschoben.",
        "Nach unten fallen die ",        "Felder, wenn sich unter ",
        "ihnen ein leeres Feld ",        "befindet.",
    };
    // Splitting on '\n' keeps the trailing spaces and the empty eighth line, so the stored text
    // must match character for character.
    EXPECT_EQ(ui.Me1->toPlainText().split(QChar('\n')), expected);
    // The instructions field is editable but cannot be reached with Tab.
    EXPECT_FALSE(ui.Me1->isReadOnly());
    EXPECT_FALSE(ui.Me1->focusPolicy() & Qt::TabFocus);
}

// The walk starts at e_stufe and follows the focus chain until it comes back to e_stufe, keeping
// only visible widgets that accept Tab focus.
TEST_F(StartUp, TabGoesThroughTheFieldsThenTheButtons) {
    std::vector<QWidget*> order;
    QWidget* widget = ui.e_stufe;
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible()) order.push_back(widget);
        widget = widget->nextInFocusChain();
    } while (widget != ui.e_stufe);
    EXPECT_EQ(order, (std::vector<QWidget*>{ui.e_stufe, ui.e_spieler, ui.b_zurueck, ui.b_stufe,
                                            ui.b_loesung, ui.b_liste}));
}

// Typing, inserting (as a paste does) and deleting must each carry the new text into PlayerName at
// once.
TEST_F(StartUp, PlayerNameFollowsEveryChangeOfTheNameField) {
    QTest::keyClicks(ui.e_spieler, QStringLiteral("Anna"));
    EXPECT_EQ(scores.PlayerName, QStringLiteral("Anna"));
    ui.e_spieler->insert(QStringLiteral(" Müller"));  // as a paste does
    EXPECT_EQ(scores.PlayerName, QStringLiteral("Anna Müller"));
    // "Anna Müller" has 11 characters, so 11 backspaces empty the field and the name.
    for (int i = 0; i < 11; ++i) QTest::keyClick(ui.e_spieler, Qt::Key_Backspace);
    EXPECT_EQ(scores.PlayerName, QString());
}

}  // namespace
}  // namespace brolk::game::testing
