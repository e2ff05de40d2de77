#pragma once

// A picture of the symbol editor that the engine's drawing calls paint into:
// a bitmap selected into a device context of its own, and the widget that
// shows it one to one and reports the mouse on it.

#include <QWidget>
#include <cstdint>

class QImage;

namespace qv::app {

class DcCanvas {
public:
    DcCanvas(int32_t width, int32_t height);
    ~DcCanvas();
    DcCanvas(const DcCanvas&) = delete;
    DcCanvas& operator=(const DcCanvas&) = delete;

    int32_t dc() const { return dc_; }
    QImage* image() const;
    int32_t width() const;
    int32_t height() const;
    void resize(int32_t width, int32_t height);
    // Fills the whole picture with a colour (0x00BBGGRR), plain copy.
    void fill(int32_t colour);
    // Draws the next calls inverting (true) or copying.
    void setInverting(bool inverting);

private:
    int32_t dc_ = 0;
    int32_t bitmap_ = 0;
};

struct SwatchLayout;

class CanvasWidget : public QWidget {
    Q_OBJECT
public:
    CanvasWidget(int32_t width, int32_t height, QWidget* parent = nullptr);

    DcCanvas& canvas() { return canvas_; }
    const DcCanvas& canvas() const { return canvas_; }
    // The widget and its picture take a new size.
    void setPictureSize(int32_t width, int32_t height);
    // The sixteen colour swatches on light grey, as a palette shows them.
    void drawSwatches(const SwatchLayout& layout);

signals:
    void pressed(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void moved(QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void released(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    DcCanvas canvas_;
};

}  // namespace qv::app
