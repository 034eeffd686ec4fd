// The clearing animation of one cell: a white square with a black outline that grows in 32
// frames from the cell's centre until it covers the cell, each frame followed by FrameDelay.
#pragma once

#include <QImage>
#include <QRect>

#include "board/pointer.h"

namespace brolk::render {

constexpr int kClearFrames = 32;

// The square of frame h (1..32) over cell (col, row): (cx - h, cy - h) to (cx + h, cy + h)
// inclusive, 2h + 1 pixels wide, around the cell's centre (cx, cy).
QRect clearFrameSquare(PixelPoint origin, int col, int row, int h);

// Draws one frame's square over the picture: black 1-pixel outline, white inside.
void drawClearFrame(QImage& picture, const QRect& square);

// The pause between two frames: 20000 sine evaluations, whose time depends on the processor.
void FrameDelay();

}  // namespace brolk::render
