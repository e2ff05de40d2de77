#pragma once

// A press-and-hold gesture of the drawing layer over a diagram pane (a new
// object's rectangle, a move, a resize): the pane's mouse moves drive it,
// a timer keeps it scrolling while the pointer stands at an edge, and the
// release (or a button found up) ends it. One gesture runs at a time; it
// deletes itself when it has ended.

#include <QObject>
#include <QPoint>
#include <QTimer>
#include <cstdint>

#include "engine/rungcore/render_types.h"

namespace qv::app {

class AppContext;
class ZoomWindow;

// The main window's zoom window; nullptr when there is none.
ZoomWindow* ZoomWindowOf(AppContext& app);

// What a gesture needs of a pane, read when asked.
struct PaneView {
    int32_t Pane = 0;
    RUNGCORE_POINT Scroll{};
    float Zoom = 1.0f;
    int32_t Margin = 0;            // the zoomed border between the window's edge and the diagram
    int32_t TotalX = 0, TotalY = 0;  // the diagram's size in the pane's pixels
    int32_t Width = 0, Height = 0;   // the pane's client size
    int32_t MaxScrollX = 0, MaxScrollY = 0;
    int32_t Dc = 0;                  // the pane's back buffer
};
PaneView ViewOf(AppContext& app, int32_t pane);

// The pane's buffer copied to its screen.
void PresentPane(AppContext& app, int32_t pane);
// Moves the pane's scroll bars (the pane scrolls and redraws at once).
void ScrollPaneBy(AppContext& app, int32_t pane, int32_t dx, int32_t dy);
// The distance of one cell to the next in the pane's pixels.
RUNGCORE_POINT CellPitch(int32_t pane);

// Keys held now, as the input state knows them.
bool ShiftHeld();
bool ControlHeld();

class PaneGesture : public QObject {
public:
    PaneGesture(AppContext& app, int32_t pane);
    ~PaneGesture() override;

    // Begins following the pane's mouse from the point (client pixels).
    void Start(QPoint client);
    // True while a gesture runs.
    static bool Running();

protected:
    // One round with the pointer at the client point (also while it stands
    // still, so that an edge keeps scrolling).
    virtual void Follow(QPoint client) = 0;
    // After the release, with the pointer where it was let go.
    virtual void End(QPoint client) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

    AppContext& app_;
    const int32_t pane_;
    QPoint pointer_;

private:
    void finish();

    QTimer timer_;
    bool ended_ = false;
};

}  // namespace qv::app
