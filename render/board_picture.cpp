#include "render/board_picture.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStaticText>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "board/pointer.h"
#include "render/pictures.h"

namespace brolk::render {

namespace {

constexpr std::array<QRgb, 13> kBlockColours = {
    qRgb(0, 0, 255),  qRgb(255, 0, 0),     qRgb(255, 0, 255),   qRgb(255, 255, 0),
    qRgb(0, 128, 0),  qRgb(0, 255, 0),     qRgb(128, 0, 128),   qRgb(0, 160, 255),
    qRgb(64, 64, 64), qRgb(204, 204, 204), qRgb(128, 128, 128), qRgb(0, 64, 255),
    qRgb(128, 0, 0),
};

// "Verdana" 30 pt bold at 96 dpi: 40 pixels; DejaVu Sans is our stand-in.
QFont letterFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(40);
    font.setBold(true);
    return font;
}

// The capital letters of the block codes, laid out once: where each one's text starts inside
// its cell, and the text itself.
struct BlockLetter {
    QPoint offset;
    QStaticText text;
};

const std::array<BlockLetter, 13>& blockLetters() {
    static const std::array<BlockLetter, 13> letters = [] {
        const QFont font = letterFont();
        const QFontMetrics metrics(font);
        std::array<BlockLetter, 13> made;
        for (int i = 0; i < 13; ++i) {
            const QString letter(QChar('A' + i));
            made[i].offset = {32 - metrics.horizontalAdvance(letter) / 2, 8};
            made[i].text.setText(letter);
            made[i].text.prepare(QTransform(), font);
        }
        return made;
    }();
    return letters;
}

// The brush as the cells leave it for each other: a code that sets no fill keeps the last one.
class CellBrush {
public:
    void solid(QColor colour) { fill_ = colour; }
    void clear() { fill_.reset(); }  // a clear brush forgets its colour
    const std::optional<QColor>& fill() const { return fill_; }

private:
    std::optional<QColor> fill_ = QColor(Qt::white);
};

// The black 1-pixel outline from (x1, y1) to (x1 + 64, y1 + 64) inclusive, drawn as four lines:
// the same pixels as a pen-drawn rectangle, at a fraction of its cost.
void drawOutline(QPainter& painter, int x1, int y1) {
    painter.fillRect(x1, y1, kCellPixels + 1, 1, Qt::black);
    painter.fillRect(x1, y1 + kCellPixels, kCellPixels + 1, 1, Qt::black);
    painter.fillRect(x1, y1 + 1, 1, kCellPixels - 1, Qt::black);
    painter.fillRect(x1 + kCellPixels, y1 + 1, 1, kCellPixels - 1, Qt::black);
}

void paintCell(QPainter& painter, const QImage& tile, CellBrush& brush, char code, int x1, int y1) {
    if (isFree(code)) {
        brush.solid(Qt::white);
    } else if (isBlock(code)) {
        brush.solid(BlockColour(code));
    } else if (isWall(code)) {
        painter.drawImage(x1 + 1, y1 + 1, tile);
        brush.clear();
    }
    if (brush.fill()) {
        painter.fillRect(x1 + 1, y1 + 1, kCellPixels - 1, kCellPixels - 1, *brush.fill());
    }
    drawOutline(painter, x1, y1);
    if (!isBlock(code)) return;
    const BlockLetter& letter = blockLetters().at(static_cast<std::size_t>(code - 'a'));
    painter.setPen(Qt::white);
    painter.drawStaticText(QPoint(x1, y1) + letter.offset, letter.text);  // top-left placed
}

}  // namespace

QColor BlockColour(char code) {
    return QColor(kBlockColours.at(static_cast<std::size_t>(code - 'a')));
}

int lifeIconCount(double lives) {
    // nearbyint rounds halves to even in the default rounding mode.
    const double count = std::nearbyint(lives + 0.4);
    if (!(count > 0)) return 0;
    return static_cast<int>(std::min(count, double{std::numeric_limits<int>::max()}));
}

QPoint lifeIconPosition(int x0, int y0, int i) {
    return {x0 + 644, y0 + 516 - 30 * i};
}

QSize devicePictureSize(QSize size, qreal pixelRatio) {
    if (pixelRatio == 1.0) return size;
    const auto device = [pixelRatio](int logical) {
        return static_cast<int>(std::ceil(logical * pixelRatio - 1e-9));
    };
    return {device(size.width()), device(size.height())};
}

QImage paintBoardPicture(const Grid& board, double lives, QSize size, qreal pixelRatio) {
    QImage picture(devicePictureSize(size, pixelRatio), QImage::Format_RGB32);
    picture.setDevicePixelRatio(pixelRatio);
    picture.fill(Qt::white);
    const QImage& tile = wallTileAt(pixelRatio);
    const QImage& ball = lifeIconTransparentAt(pixelRatio);
    const PixelPoint origin = BoardOrigin(size.width(), size.height());
    QPainter painter(&picture);
    painter.setFont(letterFont());
    CellBrush brush;
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kColumns; ++c) {
            const PixelPoint cell = CellTopLeft(origin, c, r);
            paintCell(painter, tile, brush, board[cellIndex(c, r)], cell.x, cell.y);
        }
    }
    const int icons = lifeIconCount(lives);
    for (int i = 1; i <= icons; ++i) {
        const QPoint at = lifeIconPosition(origin.x, origin.y, i);
        if (at.y() + lifeIcon().height() <= 0) break;  // this one and all above are out of sight
        painter.drawImage(at, ball);
    }
    return picture;
}

}  // namespace brolk::render
