#include "render/clearing.h"

#include <QPainter>

#include <cmath>

namespace brolk::render {

QRect clearFrameSquare(PixelPoint origin, int col, int row, int h) {
    const PixelPoint cell = CellTopLeft(origin, col, row);
    const int cx = cell.x + kCellPixels / 2;
    const int cy = cell.y + kCellPixels / 2;
    return {cx - h, cy - h, 2 * h + 1, 2 * h + 1};
}

void drawClearFrame(QImage& picture, const QRect& square) {
    // The pixels of a rectangle drawn with a 1-pixel pen and a white brush, filled as areas so
    // that on a picture with a device pixel ratio the outline covers whole logical pixels, as
    // the board's own outlines do.
    QPainter painter(&picture);
    painter.fillRect(square, Qt::black);
    painter.fillRect(square.adjusted(1, 1, -1, -1), Qt::white);
}

void FrameDelay() {
    // The volatile start and result keep the compiler from folding or dropping the loop:
    // its running time is the whole point.
    volatile double start = 1.0;
    double x = start;
    for (int i = 0; i < 20000; ++i) x = std::sin(x);
    volatile double result = x;
    (void)result;
}

}  // namespace brolk::render
