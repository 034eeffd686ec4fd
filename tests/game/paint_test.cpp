// Painting, checked on the pixels of the paint box as the screen shows it.
#include <QScreen>
#include <QTest>

#include "board/pointer.h"
#include "render/pictures.h"
#include "window_fixture.h"

namespace brolk::game::testing {
namespace {

using Painting = WindowTest;

constexpr int kX0 = 72;  // BoardOrigin of the 784 x 627 paint box
constexpr int kY0 = 57;

int cellX(int col) {
    return CellTopLeft(col, 1, 784, 627).x;
}
int cellY(int row) {
    return CellTopLeft(1, row, 784, 627).y;
}

// Level 1: row 3 is "xxxba  xxx", so (3, 3) is a wall, (4, 3) "b", (5, 3) "a", (6, 3) empty.
TEST_F(Painting, CellsAreOutlinedAndFilledByTheirCode) {
    const QImage shot = grabBoard();
    struct Cell {
        int col, row;
        QColor fill;
    };
    const Cell cells[] = {{6, 3, Qt::white}, {5, 3, QColor(0, 0, 255)}, {4, 3, QColor(255, 0, 0)}};
    for (const Cell& cell : cells) {
        const int x1 = cellX(cell.col), y1 = cellY(cell.row);
        for (const auto& [x, y] : {std::pair{x1, y1 + 20}, std::pair{x1 + 64, y1 + 20},
                                   std::pair{x1 + 20, y1}, std::pair{x1 + 20, y1 + 64}}) {
            EXPECT_EQ(colourAt(shot, x, y), QColor(Qt::black)) << cell.col << "," << cell.row;
        }
        EXPECT_EQ(colourAt(shot, x1 + 1, y1 + 1), cell.fill) << cell.col << "," << cell.row;
        EXPECT_EQ(colourAt(shot, x1 + 63, y1 + 63), cell.fill) << cell.col << "," << cell.row;
    }
    // Outside the board all is white.
    EXPECT_EQ(colourAt(shot, kX0 - 1, kY0 + 100), QColor(Qt::white));
    EXPECT_EQ(colourAt(shot, kX0 + 100, kY0 + 513), QColor(Qt::white));
}

TEST_F(Painting, WallShowsItsTileInsideTheOutline) {
    const QImage shot = grabBoard();
    const QImage& tile = render::wallTile();
    const int x1 = cellX(3), y1 = cellY(3);
    for (int k = 0; k < 63; ++k) {
        EXPECT_EQ(shot.pixel(x1 + 1 + k, y1 + 1 + k), tile.pixel(k, k)) << k;
        EXPECT_EQ(shot.pixel(x1 + 1 + k, y1 + 1), tile.pixel(k, 0)) << k;
    }
    // The outline covers the tile's last column and row.
    EXPECT_EQ(colourAt(shot, x1 + 64, y1 + 30), QColor(Qt::black));
    EXPECT_EQ(colourAt(shot, x1 + 30, y1 + 64), QColor(Qt::black));
}

TEST_F(Painting, LetterIsWhiteBoldAndCentredInItsBlock) {
    const QImage shot = grabBoard();
    const int x1 = cellX(5), y1 = cellY(3);
    int left = 64, right = -1, top = 64, whites = 0;
    for (int y = 1; y < 64; ++y) {
        for (int x = 1; x < 64; ++x) {
            if (colourAt(shot, x1 + x, y1 + y) != QColor(Qt::white)) continue;
            ++whites;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
        }
    }
    EXPECT_GT(whites, 150);  // a bold 40-pixel "A"
    EXPECT_NEAR((left + right) / 2.0, 32.0, 2.0);
    EXPECT_GE(top, 8);
    EXPECT_LT(top, 20);
}

TEST_F(Painting, CodesAfterAWallGetOnlyAnOutlineAndAfterABlockItsColour) {
    // "?" stands for a code that is neither free, block nor wall: the brush stays as it was.
    putBoard({"xx ?a?x?xx", "xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx",
              "xxxxxxxxxx", "xxxxxxxxxx"});
    const QImage shot = grabBoard();
    const auto inside = [&](int col) { return colourAt(shot, cellX(col) + 5, cellY(1) + 5); };
    EXPECT_EQ(inside(2), QColor(render::wallTile().pixel(4, 4)));  // wall after wall: tile
    EXPECT_EQ(inside(3), QColor(Qt::white));                       // empty after wall: white
    EXPECT_EQ(inside(4), QColor(Qt::white));                       // as the empty cell before
    EXPECT_EQ(inside(6), QColor(0, 0, 255));                       // as the "a" before
    EXPECT_EQ(inside(8), QColor(Qt::white));  // after a wall: only an outline on the white
    EXPECT_EQ(colourAt(shot, cellX(8), cellY(1) + 5), QColor(Qt::black));
}

TEST_F(Painting, LifeColumnShowsOneBallPerLifeAndOneForARemainder) {
    double threeStarts = 8.0;  // 4.1 as three demonstration starts leave it
    for (int i = 0; i < 3; ++i) threeStarts = threeStarts - 0.8 - 0.5;
    double fiveStartsThreeResets = 8.0;  // a remainder of rounding dust instead of 0
    for (int i = 0; i < 5; ++i) fiveStartsThreeResets = fiveStartsThreeResets - 0.8 - 0.5;
    for (int i = 0; i < 3; ++i) fiveStartsThreeResets -= 0.5;
    ASSERT_GT(fiveStartsThreeResets, 0.0);

    struct Case {
        double lives;
        int balls;
    };
    const Case cases[] = {
        {8.0, 8}, {7.2, 8}, {threeStarts, 5}, {0.0, 0}, {fiveStartsThreeResets, 0}, {6.0, 6}};
    for (const Case& c : cases) {
        state.Lives = c.lives;
        form->pb1Paint();
        const QImage shot = grabBoard();
        for (int i = 1; i <= 10; ++i) {
            const QPoint corner(kX0 + 644, kY0 + 516 - 30 * i);
            const QColor centre = colourAt(shot, corner.x() + 12, corner.y() + 12);
            EXPECT_EQ(centre != QColor(Qt::white), i <= c.balls) << c.lives << " ball " << i;
            // The ball's white ground is transparent.
            EXPECT_EQ(colourAt(shot, corner.x(), corner.y() + 24), QColor(Qt::white));
        }
    }
}

TEST_F(Painting, NineteenthBallIsTheLastOneInSight) {
    state.Lives = 30.0;
    form->pb1Paint();
    const QImage shot = grabBoard();
    EXPECT_NE(colourAt(shot, kX0 + 644 + 12, kY0 + 516 - 30 * 19 + 12), QColor(Qt::white));
}

TEST_F(Painting, NarrowPaintBoxCutsTheBoardsLeftColumnsOff) {
    ui.pb1->resize(630, 627);
    form->pb1Paint();
    const QImage shot = grabBoard();
    ASSERT_EQ(shot.width(), 630);
    // X0 = -5: the left outline and four tile columns of column 1 lie outside.
    const QImage& tile = render::wallTile();
    for (int k = 0; k < 10; ++k) EXPECT_EQ(shot.pixel(0, kY0 + 1 + k), tile.pixel(4, k)) << k;
    EXPECT_EQ(colourAt(shot, 59, kY0 + 10), QColor(Qt::black));
    EXPECT_EQ(colourAt(shot, 58, kY0 + 10), QColor(tile.pixel(62, 9)));
}

TEST_F(Painting, ClearedCellEndsLookingLikeAnEmptyCell) {
    const QRect cell(cellX(5), cellY(3), 65, 65);
    form->AnimateCellClear(5, 3);
    const QImage animated = grabBoard().copy(cell);
    state.game.at(5, 3) = kFree;
    form->pb1Paint();
    EXPECT_EQ(grabBoard().copy(cell), animated);
}

// The paint box sends the window system only what changed: the screen must still end up showing
// exactly the new picture.
TEST_F(Painting, ScreenShowsEveryNewPictureWhole) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const auto onScreen = [&] {
        const QPoint at = ui.pb1->mapTo(form.get(), QPoint(0, 0));
        return form->screen()
            ->grabWindow(form->winId(), at.x(), at.y(), 784, 627)
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const auto step = [&](auto change) {
        change();
        form->pb1Paint();
        return onScreen() == grabBoard();
    };
    EXPECT_TRUE(step([this] { state.game.at(6, 3) = 'c'; }));
    EXPECT_TRUE(step([this] { state.Lives = 3.0; }));
    EXPECT_TRUE(step([this] { form->AnimateCellClear(4, 3); }));
    EXPECT_TRUE(step([this] { putBoard(levelRows(2)); }));
    EXPECT_TRUE(step([this] { state.game.at(10, 8) = 'h'; }));  // the last pixels of a row
}

}  // namespace
}  // namespace brolk::game::testing
