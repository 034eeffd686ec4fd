// The main window on a scaled desktop and on a system that is not German. CTest runs this program
// at QT_SCALE_FACTOR 1 (under LANG=C.UTF-8), 2 and 1.5: the factor is read when the application
// starts, so every run checks the one it was given.
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <cmath>
#include <memory>
#include <set>

#include "board/pointer.h"
#include "render/board_picture.h"
#include "render/pictures.h"
#include "window_fixture.h"

namespace brolk::game::testing {
namespace {

qreal givenFactor() {
    bool ok = false;
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? factor : 1.0;
}

int device(int logical) {
    return static_cast<int>(std::ceil(logical * givenFactor() - 1e-9));
}

class ScaledDesktop : public WindowTest {
protected:
    // Every screen pixel of the picture along one row (or one column) of logical pixels.
    static std::set<QRgb> coloursAlongRow(const QImage& picture, int y, int fromX, int toX) {
        std::set<QRgb> seen;
        const int row = static_cast<int>(y * givenFactor());
        for (int x = device(fromX); x < device(toX); ++x)
            seen.insert(picture.pixel(x, row) | 0xff000000);
        return seen;
    }
    static std::set<QRgb> coloursAlongColumn(const QImage& picture, int x, int fromY, int toY) {
        std::set<QRgb> seen;
        const int column = static_cast<int>(x * givenFactor());
        for (int y = device(fromY); y < device(toY); ++y)
            seen.insert(picture.pixel(column, y) | 0xff000000);
        return seen;
    }
};

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlue = qRgb(0, 0, 255);

TEST_F(ScaledDesktop, TheWindowFollowsTheFactorWithItsLogicalSizes) {
    EXPECT_DOUBLE_EQ(form->devicePixelRatioF(), givenFactor());
    EXPECT_EQ(form->size(), QSize(977, 627));
    EXPECT_EQ(ui.pb1->geometry(), QRect(193, 0, 784, 627));
    EXPECT_EQ(ui.b_stufe->geometry(), QRect(24, 424, 137, 25));
    EXPECT_EQ(QFontInfo(ui.b_stufe->font()).pixelSize(), 12);  // fonts in logical pixels
}

TEST_F(ScaledDesktop, ThePictureHasTheDeviceSizeAndIsShownOneToOne) {
    const QImage& picture = ui.pb1->picture();
    EXPECT_EQ(picture.size(), QSize(device(784), device(627)));
    EXPECT_DOUBLE_EQ(picture.devicePixelRatio(), givenFactor());
    // What the box paints: the picture's screen pixels one to one, nothing scaled.
    const QImage painted = ui.pb1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(painted.size(), picture.size());
    EXPECT_EQ(painted, picture.convertToFormat(QImage::Format_RGB32));
}

// Blue blocks and empty cells take turns; between the letters every screen pixel is blue, white
// or black: the grid lines have sharp edges, nothing blends across them.
TEST_F(ScaledDesktop, GridLinesAndClearingSquaresAreSharp) {
    putBoard({"a a a a a ", " a a a a a", "a a a a a ", " a a a a a", "a a a a a ", " a a a a a",
              "a a a a a ", " a a a a a"});
    const PixelPoint origin = BoardOrigin(784, 627);
    const std::set<QRgb> sharp = {kBlack, kWhite, kBlue};
    const QImage& picture = ui.pb1->picture();
    for (int r = 1; r <= kRows; ++r) {
        const int y = CellTopLeft(origin, 1, r).y + 58;  // below the letters
        EXPECT_EQ(coloursAlongRow(picture, y, origin.x, origin.x + 641), sharp) << "row " << r;
    }
    for (int c = 1; c <= kColumns; ++c) {
        const int x = CellTopLeft(origin, c, 1).x + 58;  // right of the letters
        EXPECT_EQ(coloursAlongColumn(picture, x, origin.y, origin.y + 513), sharp)
            << "column " << c;
    }
    // Each line is as wide as one logical pixel on screen, the factor's pixels rounded.
    int black = 0;
    const int row = static_cast<int>((origin.y + 58) * givenFactor());
    for (int x = device(origin.x); x < device(origin.x + 64); ++x) {
        black += picture.pixel(x, row) == (kBlack | 0xff000000);
    }
    EXPECT_EQ(black, std::max(1, static_cast<int>(std::lround(givenFactor()))));

    // The clearing square's outline crosses the blue of the cell beside it at no blend either.
    form->AnimateCellClear(3, 1);
    EXPECT_EQ(coloursAlongRow(picture, origin.y + 58, origin.x, origin.x + 193), sharp);
}

TEST_F(ScaledDesktop, WallsAndBallsAreDrawnAtTheScreensPixels) {
    const qreal factor = givenFactor();
    const QImage& tile = render::wallTileAt(factor);
    EXPECT_EQ(tile.size(), QSize(device(64), device(64)));
    EXPECT_DOUBLE_EQ(tile.devicePixelRatio(), factor);
    EXPECT_EQ(render::lifeIconTransparentAt(factor).size(), QSize(device(25), device(25)));
    // Cell (1, 1) of level 1 is a wall: its tile's screen pixels, not a stretched 64-pixel one.
    const PixelPoint origin = BoardOrigin(784, 627);
    const QImage& picture = ui.pb1->picture();
    const QPoint corner(device(origin.x + 1), device(origin.y + 1));
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(picture.pixel(corner + QPoint(k, 3)), tile.pixel(k, 3)) << k;
    }
}

TEST_F(ScaledDesktop, ADragInLogicalPixelsMovesTheBlock) {
    putBoard({"xxxxxxxxxx", "x        x", "x        x", "x        x", "x        x", "x        x",
              "xa       x", "xxxxxxxxxx"});
    QTest::mousePress(ui.pb1, Qt::LeftButton, {}, cellCentre(2, 7));
    QTest::mouseMove(ui.pb1, cellCentre(5, 7));
    QTest::mouseRelease(ui.pb1, Qt::LeftButton, {}, cellCentre(5, 7));
    EXPECT_EQ(boardRows()[6], "x   a    x");
}

TEST(QtTexts, AnEditFieldsMenuIsGermanWhateverTheSystemsLanguage) {
    QLineEdit field;
    field.setText(QStringLiteral("Text"));
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            texts << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
        }
    }
    EXPECT_EQ(texts, (QStringList{"Rückgängig", "Wiederherstellen", "Ausschneiden", "Kopieren",
                                  "Einfügen", "Löschen", "Alles auswählen"}));
}

}  // namespace
}  // namespace brolk::game::testing
