// The board's paint box: shows the picture last painted and reports the mouse in its own pixels.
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
};

}  // namespace brolk::game
