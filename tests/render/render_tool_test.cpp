// brolk-levels render: the pictures it writes are the game's own board painting.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <filesystem>
#include <string>

#include "board/pointer.h"
#include "tests/levels/tool_run.h"

namespace brolk {
namespace {

class RenderTool : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove(path_); }
    const std::string& path() const { return path_; }
    QImage written() const { return QImage(QString::fromStdString(path_), "PNG"); }

private:
    std::string path_ = (std::filesystem::temp_directory_path() /
                         ("brolk-render-test-" + std::to_string(::getpid()) + ".png"))
                            .string();
};

// Level 1: row 3 is "xxxba  xxx". As in the game's paint tests, (5, 3) is filled blue, (4, 3)
// red and (6, 3) white, each inside a black outline; here the board's origin is (0, 0).
TEST_F(RenderTool, DrawsALevelAsTheGamePaintsIt) {
    const ToolRun run = runTool("render --level 1 --out " + shellWord(path()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const QImage picture = written();
    ASSERT_EQ(picture.size(), QSize(641, 513));
    struct Cell {
        int col, row;
        QColor fill;
    };
    for (const Cell& cell : {Cell{5, 3, QColor(0, 0, 255)}, Cell{4, 3, QColor(255, 0, 0)},
                             Cell{6, 3, QColor(Qt::white)}}) {
        const PixelPoint topLeft = CellTopLeft({0, 0}, cell.col, cell.row);
        const int x1 = topLeft.x, y1 = topLeft.y;
        EXPECT_EQ(QColor(picture.pixel(x1 + 1, y1 + 1)), cell.fill) << cell.col;
        EXPECT_EQ(QColor(picture.pixel(x1 + 63, y1 + 63)), cell.fill) << cell.col;
        EXPECT_EQ(QColor(picture.pixel(x1, y1 + 20)), QColor(Qt::black)) << cell.col;
        EXPECT_EQ(QColor(picture.pixel(x1 + 20, y1 + 64)), QColor(Qt::black)) << cell.col;
    }
}

// A strip of level 1 read from rows with two moves: the start and two boards, side by side.
// After "53r" the blue block of (5, 3) has gone right and fallen to (6, 6); "66l" then clears
// it with the blues of (4, 6) and (5, 7).
TEST_F(RenderTool, StripShowsTheBoardAfterEachMove) {
    const ToolRun run =
        runTool("render --strip --moves 53r66l --out " + shellWord(path()), kLevel1Rows);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const QImage strip = written();
    // 10 pixels around and between the boards, 22 for the caption above each.
    ASSERT_EQ(strip.size(), QSize(10 + 3 * (641 + 10), 10 + 22 + 513 + 10));
    const auto fill = [&](int board, int col, int row) {
        const PixelPoint topLeft = CellTopLeft({10 + board * 651, 32}, col, row);
        return QColor(strip.pixel(topLeft.x + 1, topLeft.y + 1));
    };
    EXPECT_EQ(fill(0, 5, 3), QColor(0, 0, 255));
    EXPECT_EQ(fill(1, 5, 3), QColor(Qt::white));
    EXPECT_EQ(fill(1, 6, 6), QColor(0, 0, 255));
    EXPECT_EQ(fill(1, 4, 6), QColor(0, 0, 255));
    EXPECT_EQ(fill(2, 4, 6), QColor(Qt::white));
    EXPECT_EQ(fill(2, 5, 7), QColor(Qt::white));
    EXPECT_EQ(fill(2, 4, 3), QColor(255, 0, 0));  // the red block stays
}

TEST_F(RenderTool, SheetLaysOutScaledLevelsInRows) {
    const ToolRun run =
        runTool("render --sheet 1-5 --columns 2 --scale 50 --out " + shellWord(path()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // 641 x 513 at half size is 321 x 257 (rounded); three rows of two.
    EXPECT_EQ(written().size(), QSize(10 + 2 * (321 + 10), 10 + 3 * (22 + 257 + 10)));
}

TEST_F(RenderTool, RefusesIncompleteOrContradictoryRequests) {
    const struct {
        std::string args;
        const char* message;
    } cases[] = {
        {"render --level 1", "--out PNG is required"},
        {"render --sheet 1-3 --strip --out " + path(), "leave out --strip"},
        {"render --level 1 --moves 53r --out " + path(), "--moves goes with --strip"},
        {"render --sheet 3-1 --out " + path(), "FIRST <= LAST"},
        {"render --level 1 --scale 5 --out " + path(), "--scale needs a number from 10 to 100"},
        {"render --level 1 --strip --moves 5 --out " + path(), "not three characters each"},
        {"render --level 1 --out /nonexistent/folder/x.png", "cannot write"},
    };
    for (const auto& c : cases) {
        const ToolRun run = runTool(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << ": " << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(path()));
}

}  // namespace
}  // namespace brolk
