#pragma once

// The magnifying pointer in the tool bar: a small square that shows, a few
// times enlarged, the part of a diagram window around the mouse pointer,
// with a crosshair over the pointer's pixel. Its picture comes from the
// window's back buffer, so it shows the diagram itself and nothing laid
// over it.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <cstdint>

namespace qv::app {

class DiagramWindow;

class LoupeCursor : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kMagnification = 3;

    explicit LoupeCursor(QWidget* parent);

    // What the main window hands over at start-up.
    void SetBackColor(QColor colour);         // behind everything; all a disabled loupe shows
    void SetOutsideColor(QColor colour);      // where the area runs past the window's edge
    void SetCrosshairWidth(int32_t pixels);
    void SetShowCrosshair(bool show);
    void SetFirstWindow(DiagramWindow* window);
    void SetSecondWindow(DiagramWindow* window);
    // The in-place text boxes laid over the windows: the pointer over one
    // still magnifies the window under it.
    void SetFirstTextBox(QWidget* box);
    void SetSecondTextBox(QWidget* box);
    // 1: the picture follows the pointer; 0: it changes only on Refresh.
    void SetFollowPointer(int32_t follow);

    QColor BackColor() const { return backColor_; }
    QColor OutsideColor() const { return outsideColor_; }
    int32_t CrosshairWidth() const { return crosshairWidth_; }
    bool ShowCrosshair() const { return showCrosshair_; }
    DiagramWindow* FirstWindow() const { return windows_[0]; }
    DiagramWindow* SecondWindow() const { return windows_[1]; }
    QWidget* FirstTextBox() const { return textBoxes_[0]; }
    QWidget* SecondTextBox() const { return textBoxes_[1]; }
    int32_t FollowPointer() const { return followPointer_; }

    // The pointer is at `global` over the widget `under`: when that is one
    // of the two windows (or its text box) and the spot changed, the
    // picture shows the area around it.
    void TrackPointer(QPoint global, QWidget* under);
    // Takes the picture again at the last spot (the diagram changed).
    void Refresh();

    // The picture as painted, crosshair included; the window and the spot
    // in its client pixels it was taken at (-1 and (-1, -1): none yet).
    const QImage& picture() const { return picture_; }
    int32_t trackedWindow() const { return trackedWindow_; }
    QPoint trackedSpot() const { return spot_; }
    // The client pixel of the window that a pixel of the picture shows.
    QPoint sourcePixelOf(QPoint picturePixel) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    QPoint centre() const;

    QColor backColor_ = Qt::white;
    QColor outsideColor_ = Qt::white;
    int32_t crosshairWidth_ = 1;
    bool showCrosshair_ = true;
    int32_t followPointer_ = 1;
    QPointer<DiagramWindow> windows_[2];
    QPointer<QWidget> textBoxes_[2];
    int32_t trackedWindow_ = -1;
    QPoint spot_{-1, -1};
    QImage picture_;
};

}  // namespace qv::app
