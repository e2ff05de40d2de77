#include "app/editing/drawing/object_creation.h"

#include <algorithm>
#include <optional>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/util/drawing_object_record.h"
#include "app/core/util/messages.h"
#include "app/core/util/record_converters.h"
#include "app/editing/cells/drawing_object_selection.h"
#include "app/editing/cells/undo_redo.h"
#include "app/editing/drawing/drawing_object_record.h"
#include "app/editing/drawing/drawing_options_updates.h"
#include "app/editing/drawing/drawing_tool_defaults.h"
#include "app/editing/drawing/pane_gesture.h"
#include "app/editing/drawing/point_anchoring.h"
#include "app/editing/drawing/text_object_edit.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

constexpr int32_t kLineType = 2;
constexpr int32_t kTextBoxType = 10;
constexpr int32_t kPictureType = 13;
constexpr int32_t kCornerSize = 70;
constexpr int32_t kClipMaximum = 32767;

// Where drawing objects stay in the window's diagram pixels: between the
// margin and the diagram's size less the margin, as a move keeps them (an
// object made beyond would jump back at its first move).
RUNGCORE_RECT diagramRoom(int32_t window) {
    const int32_t margin = GETDISPLAYOVERLAPSIZE(window);
    return {margin, margin, std::max(margin, GETDISPLAYTOTALSIZEX(window) - margin - 1),
            std::max(margin, GETDISPLAYTOTALSIZEY(window) - margin - 1)};
}

RUNGCORE_POINT keptOnDiagram(int32_t window, RUNGCORE_POINT p) {
    const RUNGCORE_RECT room = diagramRoom(window);
    return {std::clamp(p.X, room.Left, room.Right), std::clamp(p.Y, room.Top, room.Bottom)};
}

// The ends of the diagram a point lies past, one bit each (left, top,
// right, bottom). A band whose corners lie past the same end lies wholly
// past it.
int32_t endsPast(int32_t window, RUNGCORE_POINT p) {
    const RUNGCORE_RECT room = diagramRoom(window);
    return (p.X < room.Left ? 1 : 0) | (p.Y < room.Top ? 2 : 0) | (p.X > room.Right ? 4 : 0) |
           (p.Y > room.Bottom ? 8 : 0);
}

// The corners of a new object's band (diagram pixels of the pane), kept on
// the diagram, and the ends each lay past before it was kept.
struct BandCorners {
    RUNGCORE_POINT First, Second;
    int32_t FirstPast = 0, SecondPast = 0;
};

class CreationGesture;
CreationGesture* creating = nullptr;  // the drag under way, until its end

// The zoom window's picks of a drag let go.
void forgetZoomPicks(ZoomWindow* zoom) {
    if (!zoom) return;
    zoom->SetMagnifyEnabled(false);
    zoom->SetFirstPointPicked(0);
    zoom->SetSecondPointPicked(0);
}

// The band that follows the pointer while the new object's rectangle is
// dragged; the corners it gives are diagram pixels of the pane.
class CreationGesture : public PaneGesture {
public:
    CreationGesture(AppContext& app, int32_t pane, QPoint start, bool snap)
        : PaneGesture(app, pane), type_(app.editing.CurrentDrawingTool.Type),
          pen_(ToolPenOf(app, app.editing.CurrentDrawingTool.LineStyle)) {
        creating = this;
        const PaneView view = ViewOf(app_, pane_);
        const bool control = ControlHeld();
        snapping_ = type_ != 0 && (snap || control);
        if (control || !snap) {
            spacing_ = CellPitch(pane_);
            offsetX_ = GETVERTICALCELLLEFTWIDTH(pane_);
        } else {
            SNAPGRIDVALUE s{};
            GETSNAPGRIDVALUESTRUCTURE(&s, view.Zoom);
            spacing_ = {s.X, s.Y};
        }
        anchor_ = {start.x(), start.y()};
        // Past an end where the user pointed: the grid row nearest a point
        // on the page's last rows may lie past the end, and the band is then
        // drawn on the last row inside.
        anchorPast_ = pointPast_ = endsPast(pane_, {anchor_.X + view.Scroll.X, anchor_.Y + view.Scroll.Y});
        if (snapping_) anchor_ = snapped(anchor_, view);
        anchor_ = kept(anchor_, view);
        point_ = anchor_;
    }

    ~CreationGesture() override {
        if (creating == this) creating = nullptr;
    }

    // The drag is given up where it stands: its tool ended (or another was
    // chosen), or its document goes.
    void Abandon() {
        if (creating == this) GiveUp();
    }

protected:
    // The new object is made at the drop: until then only its band shows.
    bool HoldsTheDocument() const override { return false; }

    void Follow(QPoint client) override {
        if (abandoned_) return;
        const PaneView view = ViewOf(app_, pane_);
        RUNGCORE_POINT p{std::clamp(client.x(), 0, kClipMaximum), std::clamp(client.y(), 0, kClipMaximum)};
        const RUNGCORE_POINT steps = EdgeScrollSteps(view, p);
        const int32_t stepX = steps.X, stepY = steps.Y;
        pointPast_ = endsPast(pane_, {p.X + view.Scroll.X, p.Y + view.Scroll.Y});
        if (snapping_) p = snapped(p, view);
        p = kept(p, view);
        const bool control = ControlHeld();
        if (ISDRAWINGOBJECTAPROPORTIONALTYPE(type_) != 0 || (ShiftHeld() && !control && type_ != kLineType))
            MAKEXYSPROPORTIONAL(&anchor_, &p);
        if (stepX != 0 || stepY != 0) {
            // A band that must scroll before it was drawn is given up.
            if (!drawn_) {
                abandoned_ = true;
                return;
            }
            drawBand();
            drawn_ = false;
            ScrollPaneBy(app_, pane_, stepX, stepY);
            anchor_.X -= stepX;
            anchor_.Y -= stepY;
        } else if (drawn_ && p.X == requested_.X && p.Y == requested_.Y) {
            return;
        } else if (drawn_) {
            drawBand();
        }
        requested_ = p;
        point_ = p;
        drawBand();
        drawn_ = true;
    }

    void Redrawn() override {
        if (drawn_ && !abandoned_) drawBand();
    }

    // Makes nothing. The panes are drawn again without the band (an
    // inverted line's end pixel is not inverted back); the tool is left to
    // the caller.
    void GivenUp() override {
        creating = nullptr;
        drawn_ = false;
        forgetZoomPicks(ZoomWindowOf(app_));
        app_.Redraw();
    }

    void End(QPoint) override {
        creating = nullptr;
        if (ZoomWindow* zoom = ZoomWindowOf(app_)) TakeZoomRelease(*zoom);  // a release over the view is its pick
        SETSNAPGRIDVISIBLE(0);
        if (drawn_) drawBand();
        PresentPane(app_, pane_);
        const RUNGCORE_POINT scroll = ViewOf(app_, pane_).Scroll;
        if (abandoned_) {
            finishCreation(app_, pane_, std::nullopt);
            return;
        }
        finishCreation(app_, pane_,
                       BandCorners{{anchor_.X + scroll.X, anchor_.Y + scroll.Y},
                                   {point_.X + scroll.X, point_.Y + scroll.Y},
                                   anchorPast_,
                                   pointPast_});
    }

private:
    RUNGCORE_POINT snapped(RUNGCORE_POINT p, const PaneView& view) const {
        if (spacing_.X <= 0 || spacing_.Y <= 0) return p;
        return {GETSNAPGRIDVALUE(pane_, 0, view.TotalX - view.Margin, spacing_.X, p.X, offsetX_) -
                    Remainder(view.Scroll.X, spacing_.X),
                GETSNAPGRIDVALUE(pane_, 0, view.TotalY - view.Margin, spacing_.Y, p.Y, 0) -
                    Remainder(view.Scroll.Y, spacing_.Y)};
    }

    // A client point kept on the diagram; snapped, it stays on the grid.
    RUNGCORE_POINT kept(RUNGCORE_POINT p, const PaneView& view) const {
        const RUNGCORE_POINT scroll = view.Scroll;
        const RUNGCORE_POINT inside = keptOnDiagram(pane_, {p.X + scroll.X, p.Y + scroll.Y});
        const auto onGrid = [this](int32_t v, int32_t keptV, int32_t spacing) {
            if (!snapping_ || spacing <= 0 || v == keptV) return keptV;
            return v > keptV ? v - spacing : v + spacing;
        };
        RUNGCORE_POINT q{onGrid(p.X + scroll.X, inside.X, spacing_.X), onGrid(p.Y + scroll.Y, inside.Y, spacing_.Y)};
        q = keptOnDiagram(pane_, q);
        return {q.X - scroll.X, q.Y - scroll.Y};
    }

    // Inverting: drawn twice it is gone.
    void drawBand() {
        DrawInverted(app_, pane_, [&](const PaneView& view) {
            DRAWRUBBERBAND(view.Dc, type_, pen_.Style, pen_.Width, &anchor_, &point_, view.Zoom);
        });
    }

public:
    // The object from the dragged corners (diagram pixels of the pane);
    // none when the band was given up.
    static void finishCreation(AppContext& app, int32_t pane, std::optional<BandCorners> corners);

private:
    int32_t type_;
    ToolPen pen_;
    bool snapping_ = false;
    RUNGCORE_POINT spacing_{1, 1};
    int32_t offsetX_ = 0;
    RUNGCORE_POINT anchor_{}, point_{}, requested_{};
    int32_t anchorPast_ = 0, pointPast_ = 0;
    bool drawn_ = false, abandoned_ = false;
};

void CreationGesture::finishCreation(AppContext& app, int32_t pane, std::optional<BandCorners> corners) {
    ZoomWindow* zoom = ZoomWindowOf(app);
    RUNGCORE_POINT first{}, second{};
    if (zoom) zoom->SetMagnifyEnabled(false);
    if (!corners) {
        forgetZoomPicks(zoom);
        EndDrawingTool(app);
        return;
    }
    int32_t firstPast = corners->FirstPast, secondPast = corners->SecondPast;
    if (zoom && zoom->FirstPointPicked()) {
        first = {zoom->FirstX, zoom->FirstY};
        firstPast = endsPast(2, first);
    } else {
        first = ReferencePoint(pane, corners->First);
    }
    // A band that ended where it began ends on the first point as it was
    // found (a click in the zoom window picked it finer than the pane can).
    const bool atStart = corners->Second.X == corners->First.X && corners->Second.Y == corners->First.Y;
    if (zoom && zoom->SecondPointPicked()) {
        second = {zoom->SecondX, zoom->SecondY};
        secondPast = endsPast(2, second);
    } else if (atStart) {
        second = first;
        secondPast = firstPast;
    } else {
        second = ReferencePoint(pane, corners->Second);
    }
    if (zoom) zoom->SetFirstPointPicked(0), zoom->SetSecondPointPicked(0);
    // Wholly past an end of the diagram, a band makes nothing, whatever its
    // kind (a line of any length would be valid on the edge).
    if ((firstPast & secondPast) != 0) {
        EndDrawingTool(app);
        return;
    }
    first = keptOnDiagram(2, first);
    second = keptOnDiagram(2, second);

    DrawingToolState& tool = app.editing.CurrentDrawingTool;
    const int32_t type = tool.Type;
    // Kept square where the diagram's end cut one side only (the zoom
    // window squares its pick outwards): the longer side comes in.
    if (ISDRAWINGOBJECTAPROPORTIONALTYPE(type) != 0) MAKEXYSPROPORTIONAL(&first, &second);
    // Made as one edit: the object, its text and its font.
    int32_t object = 0;
    bool made = false;
    RunEdit(app, kUndoNone, [&] {
        object = INCREASEDRAWINGOBJECTARRAYPROCEDURE(0, type);
        if (object == 0) {
            ShowMessage(type == kPictureType ? "The maximum number of picture boxes that a legend can contain is nine. "
                                               "This picture box cannot be added."
                                             : "The maximum number of drawing objects has been reached.",
                        mb::kOk | mb::kIconInformation, kProgramCaption);
            // The tool stays chosen: its view too.
            CallHook(app.shellHooks.ArmZoomWindowForTool);
            return;
        }
        if (type != kLineType) SETBOXXYORDER(&first.X, &first.Y, &second.X, &second.Y, nullptr, nullptr);
        if (!IsValidNewObjectSize(type, first.X, first.Y, second.X, second.Y)) {
            RESIZEDRAWINGOBJECTARRAYPROCEDURE(0, object - 1);
            EndDrawingTool(app);
            return;
        }
        DrawingObjectSpec v;
        v.Type = type;
        v.Flags = tool.AutoResize != 0 ? 2 : 0;
        const ToolPen pen = ToolPenOf(app, tool.LineStyle);
        v.PenStyle = pen.Style, v.PenWidth = pen.Width;
        v.CornerSize = kCornerSize;
        v.ForeColor = tool.BorderColor, v.FillColor = tool.FillColor, v.TextColor = tool.TextColor;
        v.FontIndex = ADDFONTNAMETOFONTTABLE(tool.FontName.c_str());
        v.FontSize = tool.FontSize, v.FontFlags = tool.FontFlags, v.LineHeight = tool.LineHeight;
        v.TextIndex = EDITELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(0, utf8ToCp1252(tool.Text).c_str(), 0);
        v.Point1 = first, v.Point2 = second, v.ArcStart = first, v.ArcEnd = second;
        const SYMBOLDRAWEDIT record = UnpackSymbolDrawEditRecord(BuildDrawingObjectRecord(v));
        SETDRAWINGOBJECTSTRUCTURE(0, object, &record);
        SETDRAWINGOBJECTGRIDREFERENCEVALUESBYOBJECTNUM(2, 2, object);
        made = true;
    });
    if (!made) return;

    CallHook(app.shellHooks.CancelDrawingTool, 0);
    CallHook(app.shellHooks.SetDrawingToolButtons, 0);
    if (type == kTextBoxType) {
        SETSNAPGRIDVISIBLE(0);
        SETDRAWINGOBJECTSTATUS(0, object, kObjectTextInEdit);
        app.Redraw();
        BeginTextObjectEdit(app, pane, 0, object, GETSCREENZOOMVALUE(pane));
        return;
    }
    SETDRAWINGOBJECTSTATUS(0, object, kObjectSelectedAlone);
    UpdateDrawingToolOptions(app, true);
    if (GETSNAPGRIDENABLED() != 0) SETSNAPGRIDVISIBLE(1);
    app.Redraw();
}

}  // namespace

void EndDrawingTool(AppContext& app) {
    CallHook(app.shellHooks.CancelDrawingTool, 1);
    CallHook(app.shellHooks.SetDrawingToolButtons, 0);
    ResetDrawingToolOptions(app, 0);
}

void AbandonObjectCreation() {
    if (creating) creating->Abandon();
}

void StartObjectCreation(AppContext& app, int32_t pane, QPoint client) {
    ZoomWindow* zoom = ZoomWindowOf(app);
    if (zoom && zoom->Busy()) return;
    const DrawingToolState& tool = app.editing.CurrentDrawingTool;
    if (zoom && app.window()) {
        zoom->SetDragMode(1);
        zoom->SetFirstWindow(app.window()->diagramWindow(pane));
        zoom->SetSecondWindow(nullptr);
        zoom->BindMagnifyEnabled(&app.settings.ZoomWindowEnabled);
        zoom->SetToolRecord(&tool.Type);
        zoom->SetPointDrag(1);
        zoom->SetConstraint(ISDRAWINGOBJECTAPROPORTIONALTYPE(tool.Type) != 0 ? 3 : 0);
        zoom->SetSecondPointPicked(0);
    }
    // The drag starts where the object will be anchored.
    const PaneView view = ViewOf(app, pane);
    PointAnchor anchor;
    if (zoom && zoom->FirstPointPicked()) {
        anchor = AnchorAt(2, {zoom->FirstX, zoom->FirstY});
    } else {
        anchor = AnchorAt(pane, {client.x() + view.Scroll.X, client.y() + view.Scroll.Y});
        if (zoom) {
            const RUNGCORE_POINT reference = AnchoredPoint(2, anchor);
            zoom->FirstX = reference.X, zoom->FirstY = reference.Y;
        }
    }
    const RUNGCORE_POINT anchored = AnchoredPoint(pane, anchor);
    const QPoint start(anchored.X - view.Scroll.X, anchored.Y - view.Scroll.Y);
    auto* gesture = new CreationGesture(app, pane, start, GETSNAPGRIDENABLED() != 0);
    gesture->Start(start, client);
}

}  // namespace qv::app
