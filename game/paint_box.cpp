#include "game/paint_box.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace brolk::game {

namespace {

// Where `next` differs from `shown`, in tiles of 32 x 16 pixels, joined along each band of rows.
// Putting only that on screen spares the window system a copy of the whole picture.
QRegion changedArea(const QImage& shown, const QImage& next) {
    if (shown.size() != next.size() || shown.format() != next.format() ||
        shown.devicePixelRatio() != next.devicePixelRatio()) {
        return QRegion(next.rect());
    }
    constexpr int kTileColumns = 32;
    constexpr int kBandRows = 16;
    const int width = next.width();
    const int tiles = (width + kTileColumns - 1) / kTileColumns;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(QRgb);
    QRegion changed;
    std::vector<bool> tileChanged(static_cast<std::size_t>(tiles));
    for (int top = 0; top < next.height(); top += kBandRows) {
        const int bottom = std::min(top + kBandRows, next.height());
        std::fill(tileChanged.begin(), tileChanged.end(), false);
        for (int y = top; y < bottom; ++y) {
            const auto* was = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
            const auto* now = reinterpret_cast<const QRgb*>(next.constScanLine(y));
            if (std::memcmp(was, now, rowBytes) == 0) continue;
            for (int t = 0; t < tiles; ++t) {
                if (tileChanged[t]) continue;
                const int x = t * kTileColumns;
                const int n = std::min(kTileColumns, width - x);
                tileChanged[t] = std::memcmp(was + x, now + x, n * sizeof(QRgb)) != 0;
            }
        }
        for (int t = 0; t < tiles;) {
            if (!tileChanged[t]) {
                ++t;
                continue;
            }
            const int first = t;
            while (t < tiles && tileChanged[t]) ++t;
            const int left = first * kTileColumns;
            changed += QRect(left, top, std::min(t * kTileColumns, width) - left, bottom - top);
        }
    }
    return changed;
}

QPoint pixelOf(const QMouseEvent* event) {
    const QPointF at = event->position();
    return {static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y()))};
}

// The logical pixels that cover a rectangle of screen pixels of a picture at the ratio.
QRegion logicalArea(const QRegion& device, qreal ratio) {
    if (ratio == 1.0) return device;
    QRegion logical;
    for (const QRect& r : device) {
        const int left = static_cast<int>(std::floor(r.x() / ratio));
        const int top = static_cast<int>(std::floor(r.y() / ratio));
        const int right = static_cast<int>(std::ceil((r.x() + r.width()) / ratio));
        const int bottom = static_cast<int>(std::ceil((r.y() + r.height()) / ratio));
        logical += QRect(left, top, right - left, bottom - top);
    }
    return logical;
}

}  // namespace

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
    // Moves arrive with or without a button held; the handler decides what they mean.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBox::showPicture(QImage picture) {
    const QRegion changed = logicalArea(changedArea(picture_, picture), picture.devicePixelRatio());
    const bool wasShowing = std::exchange(showing_, true);
    picture_ = std::move(picture);
    if (!changed.isEmpty()) {
        if (wasShowing) {
            update(changed);  // asked for while painting: on screen at the next turn
        } else {
            repaint(changed);
        }
    }
    showing_ = wasShowing;
}

void PaintBox::showArea(const QRect& area) {
    const bool wasShowing = std::exchange(showing_, true);
    repaint(area);
    showing_ = wasShowing;
}

void PaintBox::paintEvent(QPaintEvent* event) {
    if (!showing_) {
        showing_ = true;
        emit paintRequested();
        showing_ = false;
    }
    QPainter painter(this);
    if (picture_.isNull()) {
        painter.fillRect(event->rect(), Qt::white);
        return;
    }
    if (picture_.devicePixelRatio() == 1.0) {
        for (const QRect& area : event->region()) painter.drawImage(area, picture_, area);
        return;
    }
    // One to one onto the screen's pixels; the painter clips it to the region asked for.
    painter.drawImage(QPoint(0, 0), picture_);
}

// A double click arrives as a press, as QWidget's default double-click handler forwards it.
void PaintBox::mousePressEvent(QMouseEvent* event) {
    const QPoint at = pixelOf(event);
    emit mouseDown(at.x(), at.y());
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = pixelOf(event);
    emit mouseMove(at.x(), at.y());
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = pixelOf(event);
    emit mouseUp(at.x(), at.y());
}

}  // namespace brolk::game
