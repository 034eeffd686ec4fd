// The game's own pictures, drawn by code once and kept for the whole run.
#pragma once

#include <QImage>

namespace brolk::render {

// 64 x 64: light-blue soft diagonal streaks, from pale blue-white to cornflower blue. Tiles
// seamlessly, so neighbouring walls join into one texture.
const QImage& wallTile();

// 25 x 25: a shaded yellow-green ball with its highlight toward the lower right, on white.
const QImage& lifeIcon();

// The life icon as it is drawn: its ground colour (the bottom-left pixel) made transparent.
const QImage& lifeIconTransparent();

// The same two pictures for a screen of the given device pixel ratio: drawn afresh at that many
// screen pixels per pixel (the size rounded up), with the ratio set, so that they cover the same
// logical area and stay crisp. At ratio 1 they are the pictures above.
const QImage& wallTileAt(qreal pixelRatio);
const QImage& lifeIconTransparentAt(qreal pixelRatio);

// 64 x 64: an orange three-dimensional many-pointed star on a transparent ground.
const QImage& programIcon();

// The same star drawn at another size, for the icon theme of the desktop.
QImage programIconAt(int size);

// A copy of the picture in which every pixel of the given colour is fully transparent.
QImage withTransparentColour(const QImage& picture, QRgb transparent);

}  // namespace brolk::render
