// The whole playing area as one picture: the 10 x 8 board and, right of it, one ball per life.
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

#include "board/board.h"

namespace brolk::render {

// Fill colour of a block letter "a" to "m".
QColor BlockColour(char code);

// Life icons drawn for a budget: Lives + 0.4, rounded to the nearest whole number with halves
// to even. So a remainder of 0.1 or more gets a ball of its own and rounding dust gets none.
int lifeIconCount(double lives);

// Top-left pixel of life icon i (1 = the lowest) for the board origin (x0, y0).
QPoint lifeIconPosition(int x0, int y0, int i);

// A new picture of the given size, white, with every playfield cell outlined and filled by its
// code (walls with the wall tile, blocks with their colour and capital letter) and the lives.
// Sizes and positions are logical pixels; the picture has `pixelRatio` screen pixels for each
// (its size rounded up) and that device pixel ratio, so that it is drawn crisp on such a screen.
QImage paintBoardPicture(const Grid& board, double lives, QSize size, qreal pixelRatio = 1.0);

// The size in screen pixels of a picture of `size` logical pixels at the ratio, rounded up.
QSize devicePictureSize(QSize size, qreal pixelRatio);

}  // namespace brolk::render
