#pragma once

// One diagram window (picwindow 0 or 1): what the user sees is the window's
// own surface, which the engine fills by copying from the back buffer and
// then asks to be shown. The back buffer is where the engine draws.

#include <QWidget>
#include <algorithm>
#include <cstdint>

#include "engine/rungcore/records.h"

namespace qv::app {

class DiagramWindow : public QWidget {
    Q_OBJECT
public:
    DiagramWindow(int32_t index, QWidget* parent);
    ~DiagramWindow() override;

    int32_t index() const { return index_; }
    // How far the window reaches beyond its frame on every side, as placed.
    int32_t hiddenMargin() const { return std::max(-x(), 0); }
    int32_t windowHandle32() const { return hWnd_; }
    int32_t screenDc() const { return screen_.hDC; }
    const BITMAPOBJECT& backBuffer() const { return buffer_; }
    QImage* backBufferImage() const;
    QImage* screenImage() const;

    // Gives the engine the window's handle and client size, and with
    // `withSurface` its surface, made anew only when the size changed.
    void registerWithEngine(bool withSurface = true);
    // The back buffer at the client size (made anew only when the size
    // changed), registered and erased.
    void fitBuffer();
    void releaseBuffer();

    // The engine changed the screen surface inside the inclusive rectangle.
    void present(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // While set, painting leaves the window alone (a new diagram is built).
    void setPaintSuspended(bool suspended) { paintSuspended_ = suspended; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // The pane shows the keyboard focus only where a key brought it (Tab,
    // Shift+Tab), as a frame along its edges, so that a Tab never lands
    // unseen. The focus coming or going otherwise (a menu, a tool window, a
    // click) paints nothing: Qt's own handlers would paint the whole pane
    // again.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void releaseScreen();
    bool fitsClient(const QImage* image) const;
    void followFocus(Qt::FocusReason reason, bool gained);
    QRect shownArea() const;

    int32_t index_;
    int32_t hWnd_ = 0;
    BITMAPOBJECT screen_{};
    BITMAPOBJECT buffer_{};
    bool paintSuspended_ = false;
    // The focus last came by a key, and has not left for good since.
    bool focusByKey_ = false;
    bool focusFrameShown_ = false;
};

// How far a diagram window is to reach beyond its frame on every side. The
// diagram's own margin would put the first rung line and the first column
// line right on the frame's edges, so the lines and text boxes of the top
// row and of the left column would be cut; a strip of that margin wide
// enough for them stays in view.
int32_t HiddenPaneMargin(int32_t window);

// A bitmap of the picture's size in a memory context, holding the picture,
// registered as the engine's picture slot (0..9).
BITMAPOBJECT CreateObjectBitmapBuffer(int32_t slot, const QImage& picture);

// Redraws window 0 and, when split, window 1 into their back buffers and
// shows them; clears them likewise.
void RedrawDiagramWindows(int32_t splitState, const HIGHLIGHTAREA* highlight);
void EraseDiagramWindows(int32_t splitState);

}  // namespace qv::app
