#include "render/clearing.h"

#include <QPainter>

#include <cmath>

namespace brolk::render {

QRect clearFrameSquare(PixelPoint origin, int col, int row, int h) {
    const int cx = origin.x + kCellPixels * (col - 1) + kCellPixels / 2;
    const int cy = origin.y + kCellPixels * (row - 1) + kCellPixels / 2;
    return {cx - h, cy - h, 2 * h + 1, 2 * h + 1};
}

void drawClearFrame(QImage& picture, const QRect& square) {
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // drawRect's outline spans width + 1 pixels with a 1-pixel pen.
    painter.drawRect(square.x(), square.y(), square.width() - 1, square.height() - 1);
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
