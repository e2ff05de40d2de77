#pragma once

// The cell picture of the symbol library window: a persistent image that
// the window draws into through a device context (so the engine can draw
// the symbol pictures) and that is copied to the screen on paint. Mouse
// input is handed on as signals.

#include <QColor>
#include <QWidget>
#include <cstdint>

class QImage;

namespace qv::app {

class LibraryCellPicture : public QWidget {
    Q_OBJECT
public:
    explicit LibraryCellPicture(QWidget* parent = nullptr);
    ~LibraryCellPicture() override;

    int32_t dc() const { return dc_; }
    QImage* image() const;
    // Makes the image the widget's size and fills it with the colour
    // (0x00BBGGRR).
    void clear(int32_t colour);
    // Fills a rectangle (inclusive) with a colour.
    void fillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour);
    // The outline of a rectangle (inclusive corners) with a pen width.
    void frameRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour,
                   int32_t penWidth);
    // Inverts every pixel of the rectangle (inclusive): twice restores it.
    void invertRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // A sunken 3-D frame over the rectangle (inclusive), inside transparent.
    void sunkenFrame(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Moves a block of rows of the image up (negative) or down.
    void scrollRows(int32_t top, int32_t height, int32_t width, int32_t distance);

signals:
    // The buffer was made anew for a new size and holds nothing yet.
    void resized();
    void pressed(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void moved(int x, int y, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void released(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void doubleClicked(int x, int y);
    void wheelTurned(int notches);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void ensureImageSize();

    int32_t bitmap_ = 0;
    int32_t dc_ = 0;
};

// 0x00BBGGRR as a pixel.
QRgb PixelOfColour(int32_t colour);

}  // namespace qv::app
