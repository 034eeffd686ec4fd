// The pictures, the number of life icons and the frames of the clearing animation.
#include <gtest/gtest.h>

#include <QColor>

#include "render/board_picture.h"
#include "render/clearing.h"
#include "render/pictures.h"

namespace brolk::render {
namespace {

// Negative lives give no icon, and so does a tiny positive remainder.
TEST(LifeIcons, OneBallPerLifeOneForARemainderAndHalvesToEven) {
    struct Case {
        double lives;
        int icons;
    };
    const Case cases[] = {
        {8.0, 8}, {7.2, 8}, {6.7, 7}, {6.0, 6}, {0.0, 0}, {-1.0, 0}, {1e-16, 0},  // rounding dust
        {0.1, 0},  // 0.5: the even neighbour is 0
        {1.1, 2},  // 1.5: the even neighbour is 2
        {9.0, 9},
    };
    // Streaming c.lives into the message names the case that failed.
    for (const Case& c : cases) EXPECT_EQ(lifeIconCount(c.lives), c.icons) << c.lives;
}

TEST(Pictures, WallTileIsLightBlueAndRepeatsWithoutSeams) {
    const QImage& tile = wallTile();
    ASSERT_EQ(tile.size(), QSize(64, 64));
    int darkest = 255, lightest = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const QColor c(tile.pixel(x, y));
            EXPECT_GT(c.blue(), 200);
            EXPECT_GE(c.blue(), c.green());
            EXPECT_GE(c.green(), c.red());
            darkest = std::min(darkest, c.red());
            lightest = std::max(lightest, c.red());
        }
    }
    EXPECT_GT(lightest - darkest, 60);  // streaks, not a flat colour
    // Neighbouring edges differ no more than neighbouring pixels inside do.
    for (int k = 0; k < 64; ++k) {
        // Column 63 meets column 0, and row 63 meets row 0, when the tile is repeated side by
        // side.
        EXPECT_LT(std::abs(QColor(tile.pixel(63, k)).red() - QColor(tile.pixel(0, k)).red()), 40);
        EXPECT_LT(std::abs(QColor(tile.pixel(k, 63)).red() - QColor(tile.pixel(k, 0)).red()), 40);
    }
}

TEST(Pictures, LifeIsAYellowGreenBallLitFromTheLowerRightOnWhite) {
    const QImage& ball = lifeIcon();
    ASSERT_EQ(ball.size(), QSize(25, 25));
    EXPECT_EQ(QColor(ball.pixel(0, 24)), QColor(Qt::white));
    const QColor centre(ball.pixel(12, 12));
    EXPECT_GT(centre.green(), centre.red());
    EXPECT_GT(centre.red(), centre.blue());
    QPoint brightest;
    int best = -1;
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 25; ++x) {
            // This keeps pixels within radius 9 of the centre. For example, (3, 12) is at 81 and
            // is kept, while (2, 12) is at 100 and is skipped as ground.
            if ((x - 12) * (x - 12) + (y - 12) * (y - 12) > 81)
                continue;  // the ball, not its ground
            const int light = QColor(ball.pixel(x, y)).lightness();
            // The strict comparison keeps the first brightest pixel in row order.
            if (light > best) best = light, brightest = {x, y};
        }
    }
    EXPECT_GT(brightest.x(), 12);
    EXPECT_GT(brightest.y(), 12);
    // (6, 6) lies upper left of the centre and (17, 17) lower right, both inside the radius-9
    // circle.
    EXPECT_LT(QColor(ball.pixel(6, 6)).lightness(), QColor(ball.pixel(17, 17)).lightness());
}

TEST(Pictures, LifeIsDrawnWithItsWhiteGroundTransparent) {
    const QImage& drawn = lifeIconTransparent();
    EXPECT_EQ(qAlpha(drawn.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(drawn.pixel(0, 24)), 0);
    EXPECT_EQ(qAlpha(drawn.pixel(12, 12)), 255);
    // The opaque centre keeps exactly the colour of lifeIcon(), so the transparent version changes
    // the ground, not the ball.
    EXPECT_EQ(drawn.pixel(12, 12), lifeIcon().pixel(12, 12));
}

TEST(Pictures, ProgramIconIsAnOrangeStarOnATransparentGround) {
    const QImage& icon = programIcon();
    ASSERT_EQ(icon.size(), QSize(64, 64));
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(63, 63)), 0);
    int orange = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const QColor c = QColor::fromRgba(icon.pixel(x, y));
            // Orange here means fully opaque, red above 180, green between 60 and red, and blue
            // below green. More than 400 of the 4096 pixels must qualify.
            if (c.alpha() == 255 && c.red() > 180 && c.green() > 60 && c.green() < c.red() &&
                c.blue() < c.green()) {
                ++orange;
            }
        }
    }
    EXPECT_GT(orange, 400);
    // Spikes reach out to the edge straight above the centre, not along the diagonal.
    EXPECT_GT(qAlpha(icon.pixel(32, 3)), 200);
    EXPECT_EQ(qAlpha(icon.pixel(8, 8)), 0);
}

TEST(ClearingFrames, GrowFromAThreePixelSquareToTheCellsOutline) {
    const PixelPoint origin{72, 57};
    // In the second case, 576 = 9 × 64 and 448 = 7 × 64, one less than the 10 and 8 passed. The
    // 65-pixel side spans offsets 0 to 64. The first case's 3-pixel square at +31 covers 31 to 33,
    // the middle of that span.
    EXPECT_EQ(clearFrameSquare(origin, 1, 1, 1), QRect(72 + 31, 57 + 31, 3, 3));
    EXPECT_EQ(clearFrameSquare(origin, 10, 8, 32), QRect(72 + 576, 57 + 448, 65, 65));
}

TEST(ClearingFrames, FrameIsABlackOutlineAroundWhite) {
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The rect (5, 5, 7, 7) covers x and y from 5 to 11. Its edges at 5 and 11 must turn black and
    // its inside white, while 4 and 12 keep the red fill.
    drawClearFrame(picture, QRect(5, 5, 7, 7));
    EXPECT_EQ(QColor(picture.pixel(5, 8)), QColor(Qt::black));
    EXPECT_EQ(QColor(picture.pixel(11, 8)), QColor(Qt::black));
    EXPECT_EQ(QColor(picture.pixel(8, 11)), QColor(Qt::black));
    EXPECT_EQ(QColor(picture.pixel(6, 6)), QColor(Qt::white));
    EXPECT_EQ(QColor(picture.pixel(10, 10)), QColor(Qt::white));
    EXPECT_EQ(QColor(picture.pixel(12, 8)), QColor(Qt::red));
    EXPECT_EQ(QColor(picture.pixel(4, 8)), QColor(Qt::red));
}

}  // namespace
}  // namespace brolk::render
