// The board's paint box: shows the picture last painted and reports the mouse in its own
// (logical) pixels. The picture may have a device pixel ratio: it then holds that many screen
// pixels per pixel of the box and is put on screen one to one.
#pragma once

#include <QImage>
#include <QWidget>

namespace brolk::game {

class PaintBox : public QWidget {
    Q_OBJECT

public:
    explicit PaintBox(QWidget* parent = nullptr);

    // The picture on screen. Animation frames draw over it and then show their area.
    QImage& picture() { return picture_; }

    // Replaces the picture and puts it on screen at once, not at the next event loop turn.
    void showPicture(QImage picture);

    // Puts part of the picture on screen at once.
    void showArea(const QRect& area);

signals:
    // The window system asks for the box to be painted (it was uncovered, shown again, ...),
    // before the picture is put on screen: a handler may replace it with showPicture.
    void paintRequested();

    // Any button; while a button is held the moves and the release arrive wherever the pointer
    // goes, with coordinates that may lie outside the box.
    void mouseDown(int x, int y);
    void mouseMove(int x, int y);
    void mouseUp(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    bool showing_ = false;  // inside showPicture or showArea
};

}  // namespace brolk::game
