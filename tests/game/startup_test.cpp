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

TEST_F(StartUp, ShowsLevelOneWithFullLivesAndTheCaretInTheLevelField) {
    const UbrolkState& m = state;
    EXPECT_EQ(boardRows(), levelRows(1));
    EXPECT_EQ(m.LevelNo, 1);
    EXPECT_EQ(m.Lives, 8.0);
    EXPECT_EQ(form->Label1->text(),
              QString::fromStdString(builtInCatalogue().front()) + QStringLiteral(" Spiele"));
    EXPECT_EQ(form->L1->text(), QStringLiteral("Spielstufe 1"));
    EXPECT_EQ(form->Label2->text(), QStringLiteral("Schrittzahl 4"));
    EXPECT_TRUE(form->b_loesung->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), form->e_stufe);
    EXPECT_EQ(scores.GameTitle, QStringLiteral("Brolk-Puzzle"));
}

TEST_F(StartUp, StartsTheGameOnlyOnceARun) {
    state.Lives = 3.0;
    form->hide();
    form->show();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(form.get(), &activate);
    EXPECT_EQ(state.Lives, 3.0);
}

TEST_F(StartUp, WindowIsFixedWhiteAndTitledWithoutMinimiseOrMaximise) {
    EXPECT_EQ(form->size(), QSize(977, 627));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Brolk-Puzzle"));
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(form->P2->palette().color(QPalette::Window), QColor(240, 240, 240));
    EXPECT_EQ(form->Me1->palette().color(QPalette::Base), QColor(240, 240, 240));
    EXPECT_EQ(form->windowIcon().pixmap(64, 64).size(), QSize(64, 64));
}

TEST_F(StartUp, ControlsSitWhereTheFormPutsThem) {
    struct Place {
        QWidget* control;
        QRect geometry;
    };
    const Place places[] = {
        {form->P2, {0, 0, 193, 627}},          {form->pb1, {193, 0, 784, 627}},
        {form->b_zurueck, {24, 80, 137, 25}},  {form->Me1, {8, 120, 177, 241}},
        {form->e_stufe, {96, 388, 73, 22}},    {form->b_stufe, {24, 424, 137, 25}},
        {form->b_loesung, {24, 456, 137, 25}}, {form->e_spieler, {24, 520, 121, 22}},
        {form->b_liste, {24, 552, 137, 25}},   {form->Image1, {240, 544, 64, 64}},
        {form->Image2, {204, 584, 25, 25}},    {form->ListBox1, {840, 512, 121, 97}},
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
        {form->L1, 40, 24, 18},
        {form->Label2, 16, 54, 14},
        {form->L2, 16, 392, 14},
        {form->Label3, 16, 496, 16},
    };
    for (const LabelPlace& place : labels) {
        const QRect at = place.label->geometry();
        EXPECT_EQ((std::tuple{at.x(), at.y(), at.height()}),
                  (std::tuple{place.left, place.top, place.height}))
            << place.label->objectName().toStdString();
        EXPECT_GE(at.width(), place.label->sizeHint().width());
    }
    EXPECT_EQ(form->Label1->geometry().x() + form->Label1->geometry().width(), 168);
    EXPECT_FALSE(form->Image1->isVisible());
    EXPECT_FALSE(form->Image2->isVisible());
    EXPECT_FALSE(form->ListBox1->isVisible());
    EXPECT_EQ(form->ListBox1->count(), static_cast<int>(builtInCatalogue().size()));
}

TEST_F(StartUp, TextsAndFontsAreTheFormsOwn) {
    EXPECT_EQ(form->L2->text(), QStringLiteral("Spielstufe"));
    EXPECT_EQ(form->Label3->text(), QStringLiteral("Spielername"));
    EXPECT_EQ(form->e_stufe->text(), QStringLiteral("1"));
    EXPECT_EQ(form->e_spieler->text(), QString());
    EXPECT_EQ(form->b_zurueck->text(), QStringLiteral("Zurücksetzen"));
    EXPECT_EQ(form->b_stufe->text(), QStringLiteral("Spielstufe wählen"));
    EXPECT_EQ(form->b_loesung->text(), QStringLiteral("Lösung zeigen"));
    EXPECT_EQ(form->b_liste->text(), QStringLiteral("Bestenliste"));

    struct FontCase {
        QWidget* control;
        int pixels;
        bool bold, italic;
    };
    const FontCase fonts[] = {
        {form.get(), 11, false, false},    {form->P2, 12, false, false},
        {form->b_stufe, 12, false, false}, {form->Me1, 12, false, false},
        {form->L1, 16, true, true},        {form->Label3, 13, false, false},
    };
    for (const FontCase& c : fonts) {
        const QFontInfo info(c.control->font());
        const std::string name = c.control->objectName().toStdString();
        EXPECT_EQ(info.family(), QStringLiteral("DejaVu Sans")) << name;
        EXPECT_EQ(info.pixelSize(), c.pixels) << name;
        EXPECT_EQ(info.bold(), c.bold) << name;
        EXPECT_EQ(info.italic(), c.italic) << name;
    }
    EXPECT_EQ(form->L1->palette().color(QPalette::WindowText), QColor(0, 0, 128));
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
    EXPECT_EQ(form->Me1->toPlainText().split(QChar('\n')), expected);
    EXPECT_FALSE(form->Me1->isReadOnly());
    EXPECT_FALSE(form->Me1->focusPolicy() & Qt::TabFocus);
}

TEST_F(StartUp, TabGoesThroughTheFieldsThenTheButtons) {
    std::vector<QWidget*> order;
    QWidget* widget = form->e_stufe;
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible()) order.push_back(widget);
        widget = widget->nextInFocusChain();
    } while (widget != form->e_stufe);
    EXPECT_EQ(order, (std::vector<QWidget*>{form->e_stufe, form->e_spieler, form->b_zurueck,
                                            form->b_stufe, form->b_loesung, form->b_liste}));
}

TEST_F(StartUp, PlayerNameFollowsEveryChangeOfTheNameField) {
    QTest::keyClicks(form->e_spieler, QStringLiteral("Anna"));
    EXPECT_EQ(scores.PlayerName, QStringLiteral("Anna"));
    form->e_spieler->insert(QStringLiteral(" Müller"));  // as a paste does
    EXPECT_EQ(scores.PlayerName, QStringLiteral("Anna Müller"));
    for (int i = 0; i < 11; ++i) QTest::keyClick(form->e_spieler, Qt::Key_Backspace);
    EXPECT_EQ(scores.PlayerName, QString());
}

}  // namespace
}  // namespace brolk::game::testing
