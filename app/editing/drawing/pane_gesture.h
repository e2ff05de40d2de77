#pragma once

// A press-and-hold gesture of the drawing layer over a diagram pane (a new
// object's rectangle, a move, a resize): the mouse moves drive it, taken
// as points of the pane whichever window has the mouse (the zoom window
// has it when the press picked a point in it, until the pane takes the
// mouse over), a timer keeps it scrolling
// while the pointer stands at an edge, and the release (or a button found
// up) ends it. Until the pointer leaves the points of the press the
// gesture stands at its start (HeldPointer): a click changes nothing.
// One gesture runs at a time; it deletes itself when it has ended.

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>

#include "app/core/context/held_drop_outlook.h"
#include "app/core/context/qt_host.h"
#include "app/editing/cells/held_pointer.h"
#include "engine/rungcore/records.h"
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
    int32_t HiddenBand = 0;        // how far the pane reaches beyond its frame
    int32_t TotalX = 0, TotalY = 0;  // the diagram's size in the pane's pixels
    int32_t Width = 0, Height = 0;   // the pane's client size
    int32_t MaxScrollX = 0, MaxScrollY = 0;
    int32_t Dc = 0;                  // the pane's back buffer
};
PaneView ViewOf(AppContext& app, int32_t pane);

// The steps the pane scrolls by with the pointer (client pixels) at or
// beyond its edge, for the axes allowed.
RUNGCORE_POINT EdgeScrollSteps(const PaneView& view, RUNGCORE_POINT& pointer, bool allowX = true, bool allowY = true);

// The pane's buffer copied to its screen.
void PresentPane(AppContext& app, int32_t pane);
// Moves the pane's scroll bars (the pane scrolls and redraws at once).
void ScrollPaneBy(AppContext& app, int32_t pane, int32_t dx, int32_t dy);
// The distance of one cell to the next in the pane's pixels.
RUNGCORE_POINT CellPitch(int32_t pane);

// v mod m with the sign of v, 0 for m = 0 (a coordinate's phase on a grid).
int32_t Remainder(int32_t v, int32_t m);

// Drawing-layer object n as it stands.
SYMBOLDRAWEDIT ObjectRecord(int32_t object);

// An object taken up by a move or resize: its anchors and its corners in
// the 100 % reference before the gesture, its record in the pane, and its
// status, which becomes 8 (left out of the drawing) meanwhile.
struct HeldObject {
    DRAWINGOBJECTGRIDREFERENCE Reference{};
    SYMBOLDRAWEDIT Before{};
    SYMBOLDRAWEDIT OnPane{};
};
HeldObject HoldObject(int32_t pane, int32_t object);

// Draws into the pane's buffer with the inverting raster operation (twice
// is nothing) and shows the pane.
void DrawInverted(AppContext& app, int32_t pane, const std::function<void(const PaneView& view)>& draw);

// Keys held now, as the input state knows them.
bool ShiftHeld();
bool ControlHeld();

class PaneGesture : public QObject, public MouseFollower {
public:
    PaneGesture(AppContext& app, int32_t pane);
    ~PaneGesture() override;

    // Begins following the mouse from `start`, the gesture's own first
    // point; `pressed` is where the button went down, `placed` where the
    // program put the pointer since (client pixels all).
    void Start(QPoint start, QPoint pressed, QPoint placed);
    void Start(QPoint start, QPoint pressed) { Start(start, pressed, pressed); }
    // True while a gesture runs.
    static bool Running();
    // Ends the gesture that runs, if any, where the pointer left it (End
    // runs as at a release).
    static void FinishRunning();
    // The same, only for a gesture that holds an object of the document on
    // its way (a move, a resize), not for a new object's band.
    static void FinishRunningHoldingTheDocument();
    // Gives up the gesture that runs, if any: GivenUp runs instead of End,
    // nothing is dropped, and the release finds nothing to end.
    static void GiveUpRunning();
    // What the drop of the gesture that runs, where the pointer stands,
    // would do to the file; Holds false where none holds the document.
    static HeldDropOutlook RunningOutlook();
    // The panes were drawn anew: the gesture that runs shows its inverted
    // outline again.
    static void RedrawRunningOutline();

protected:
    // One round with the pointer at the client point (also while it stands
    // still, so that an edge keeps scrolling).
    virtual void Follow(QPoint client) = 0;
    // After the release, with the pointer where it was let go.
    virtual void End(QPoint client) = 0;
    // True while an object of the document is held out of it.
    virtual bool HoldsTheDocument() const { return true; }
    // Whether its drop where the pointer stands would change the file, and
    // the undo step that change becomes.
    virtual HeldDropOutlook Outlook() const { return {HoldsTheDocument(), false, 0}; }
    // Draws its inverted outline again where it was shown: a redraw of the
    // pane took it away.
    virtual void Redrawn() {}
    // Given up instead of ended: its outline leaves the pane and what it
    // holds is put back as before the press.
    virtual void GivenUp() = 0;

    void FollowMouse(const QObject* receiver, const QMouseEvent& mouse) override;
    // Hands the zoom window the release that ended the drag, where it
    // happened (or, ended by a button found up, lets it look itself).
    void TakeZoomRelease(ZoomWindow& zoom) const;
    // Ends the gesture now, before its release (End runs as at a release).
    void Finish() { finish(); }
    // Gives it up now (GivenUp runs).
    void GiveUp() { finish(true); }

    AppContext& app_;
    const int32_t pane_;

private:
    // Ends it by End, or by GivenUp when given up.
    void finish(bool givenUp = false);

    struct SeenMouse {
        QEvent::Type Type = QEvent::None;
        quint64 Time = 0;
        QPoint Screen;
        bool operator==(const SeenMouse&) const = default;
    };

    QTimer timer_;
    bool ended_ = false;
    HeldPointer pointer_{QPoint()};
    std::optional<QPoint> released_;  // the release's screen point
    SeenMouse lastSeen_;
};

}  // namespace qv::app
