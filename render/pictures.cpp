#include "render/pictures.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

namespace brolk::render {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

QRgb mix(QRgb from, QRgb to, double t) {
    t = std::clamp(t, 0.0, 1.0);
    const auto channel = [t](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * t));
    };
    return qRgb(channel(qRed(from), qRed(to)), channel(qGreen(from), qGreen(to)),
                channel(qBlue(from), qBlue(to)));
}

// Screen pixels for `logical` pixels at the ratio, rounded up.
int devicePixels(int logical, qreal pixelRatio) {
    return static_cast<int>(std::ceil(logical * pixelRatio - 1e-9));
}

// The tile sampled at `scale` screen pixels per tile pixel; at scale 1 each sample is the tile
// pixel's own corner, as the tile has always been drawn.
QImage makeWallTile(double scale = 1.0) {
    const QRgb pale = qRgb(238, 245, 255);
    const QRgb cornflower = qRgb(100, 149, 237);
    const int size = devicePixels(64, scale);
    QImage tile(size, size, QImage::Format_RGB32);
    for (int sy = 0; sy < size; ++sy) {
        for (int sx = 0; sx < size; ++sx) {
            const double x = sx / scale;
            const double y = sy / scale;
            // Whole waves over 64 pixels in x + y and x - y, so the tile repeats seamlessly.
            const double along = kTwoPi * (x - y) / 64.0;
            const double across = kTwoPi * (x + y) / 64.0;
            const double broad = std::sin(2.0 * across + 0.35 * std::sin(along));
            const double streak = std::sin(5.0 * across + 2.0 + 0.45 * std::sin(2.0 * along + 1.0));
            const double fine = std::sin(11.0 * across + 0.7 + 0.6 * std::sin(3.0 * along));
            const double t = 0.42 + 0.22 * broad + 0.2 * streak + 0.08 * fine;
            tile.setPixel(sx, sy, mix(pale, cornflower, t));
        }
    }
    tile.setDevicePixelRatio(scale);
    return tile;
}

// The ball's colour at a point of the 25 x 25 picture, lit from the lower right front.
QRgb ballColour(double x, double y) {
    constexpr double kCentre = 12.5;
    constexpr double kRadius = 11.6;
    const double nx = (x - kCentre) / kRadius;
    const double ny = (y - kCentre) / kRadius;
    const double d2 = nx * nx + ny * ny;
    if (d2 > 1.0) return qRgb(255, 255, 255);
    const double nz = std::sqrt(1.0 - d2);
    const double lx = 0.42, ly = 0.42, lz = 0.80;  // toward the viewer and the lower right
    const double lambert = std::max(0.0, nx * lx + ny * ly + nz * lz);
    const QRgb shade = mix(qRgb(92, 132, 8), qRgb(196, 228, 64), 0.2 + 0.85 * lambert);
    const double highlight = 0.9 * std::pow(lambert, 18.0);
    return mix(shade, qRgb(255, 255, 225), highlight);
}

// The ball at `scale` screen pixels per pixel of the 25 x 25 picture.
QImage makeLifeIcon(double scale = 1.0) {
    const int size = devicePixels(25, scale);
    QImage icon(size, size, QImage::Format_RGB32);
    constexpr int kSamples = 4;  // per axis: smooth edge against the white ground
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int r = 0, g = 0, b = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const QRgb c = ballColour((x + (sx + 0.5) / kSamples) / scale,
                                              (y + (sy + 0.5) / kSamples) / scale);
                    r += qRed(c);
                    g += qGreen(c);
                    b += qBlue(c);
                }
            }
            constexpr int n = kSamples * kSamples;
            icon.setPixel(x, y, qRgb(r / n, g / n, b / n));
        }
    }
    icon.setDevicePixelRatio(scale);
    return icon;
}

QImage makeProgramIcon(int size) {
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 64.0, size / 64.0);  // drawn on a 64-pixel grid at any size
    const QPointF centre(32.0, 32.0);
    constexpr int kPoints = 12;  // long and short spikes in turn
    constexpr double kLong = 31.0, kShort = 23.0, kInner = 14.0;
    const double half = std::numbers::pi / kPoints;
    const double lightAngle = std::atan2(-1.0, -1.0);  // upper left
    const auto at = [&](double angle, double radius) {
        return centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
    };
    QPolygonF outline;
    for (int i = 0; i < kPoints; ++i) {
        const double tip = kTwoPi * i / kPoints - std::numbers::pi / 2;
        outline << at(tip, i % 2 == 0 ? kLong : kShort) << at(tip + half, kInner);
    }
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < kPoints; ++i) {
        const double tip = kTwoPi * i / kPoints - std::numbers::pi / 2;
        const QPointF tipPoint = outline[2 * i];
        // Each spike is a ridge: two facets that face either side of it, lit by their angle.
        for (const double side : {-1.0, 1.0}) {
            const double facing = tip + side * std::numbers::pi / 2;
            const double light = 0.5 + 0.5 * std::cos(facing - lightAngle);
            painter.setBrush(QColor(mix(qRgb(196, 72, 0), qRgb(255, 220, 130), light)));
            painter.drawPolygon(QPolygonF{centre, at(tip + side * half, kInner), tipPoint});
        }
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(160, 64, 0), 1.0));
    painter.drawPolygon(outline);
    return icon;
}

}  // namespace

QImage withTransparentColour(const QImage& picture, QRgb transparent) {
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = transparent & RGB_MASK;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if ((line[x] & RGB_MASK) == key) line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

const QImage& wallTile() {
    static const QImage tile = makeWallTile();
    return tile;
}

const QImage& lifeIcon() {
    static const QImage icon = makeLifeIcon();
    return icon;
}

const QImage& lifeIconTransparent() {
    static const QImage icon =
        withTransparentColour(lifeIcon(), lifeIcon().pixel(0, lifeIcon().height() - 1));
    return icon;
}

namespace {

// Pictures made for one device pixel ratio each, kept for the run: a run sees one or two ratios.
const QImage& atRatio(qreal pixelRatio, const QImage& atOne, QImage (*make)(double)) {
    if (pixelRatio == 1.0) return atOne;
    static std::map<std::pair<QImage (*)(double), qreal>, QImage> made;
    const auto key = std::make_pair(make, pixelRatio);
    auto found = made.find(key);
    if (found == made.end()) found = made.emplace(key, make(pixelRatio)).first;
    return found->second;
}

QImage makeLifeIconTransparent(double scale) {
    const QImage ball = makeLifeIcon(scale);
    QImage drawn = withTransparentColour(ball, ball.pixel(0, ball.height() - 1));
    drawn.setDevicePixelRatio(scale);
    return drawn;
}

}  // namespace

const QImage& wallTileAt(qreal pixelRatio) {
    return atRatio(pixelRatio, wallTile(), &makeWallTile);
}

const QImage& lifeIconTransparentAt(qreal pixelRatio) {
    return atRatio(pixelRatio, lifeIconTransparent(), &makeLifeIconTransparent);
}

const QImage& programIcon() {
    static const QImage icon = makeProgramIcon(64);
    return icon;
}

QImage programIconAt(int size) {
    return makeProgramIcon(size);
}

}  // namespace brolk::render
