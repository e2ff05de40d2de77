#include "app/editing/editor/diagram_editor.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "app/core/context/app_context.h"
#include "app/core/context/qt_host.h"
#include "app/core/context/shell_window.h"
#include "app/core/widgets/diagram_window.h"
#include "app/core/widgets/window_buttons.h"
#include "app/editing/cells/auto_scroll.h"
#include "app/editing/cells/block_drag.h"
#include "app/editing/cells/cell_deletion.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/cells/drawing_object_selection.h"
#include "app/editing/cells/held_pointer.h"
#include "app/editing/cells/hot_area_probe.h"
#include "app/editing/cells/undo_redo.h"
#include "app/editing/drawing/text_object_edit.h"
#include "app/editing/editor/transformer_drag.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/gfx_handles.h"

namespace qv::app {

namespace {

constexpr int32_t kRungNumberClassType = 12;
constexpr int32_t kContactLocationClassType = 13;
constexpr int32_t kCommonPointClass = 6;
constexpr int kAutoScrollMilliseconds = 50;
constexpr int32_t kTextBoxType = 10;
// The status of the object whose text is being edited in place.
constexpr int32_t kEditedTextStatus = 16;
// The handle code of a press inside a selected object (a move, not a resize).
constexpr int32_t kMoveHandle = 9;

RUNGCORE_POINT toPoint(QPoint p) { return {p.x(), p.y()}; }

void setPointer(AppContext& app, int32_t pane, Qt::CursorShape shape) {
    if (app.window() && pane >= 0 && pane <= 1) app.window()->diagramWindow(pane)->setCursor(shape);
}

void setCrosshairPointers(AppContext& app) {
    for (int32_t p = 0; p < 2; ++p) setPointer(app, p, Qt::CrossCursor);
}

// Copies the pane's back buffer to its screen.
void presentPane(AppContext& app, int32_t pane) {
    const QWidget* window = app.window()->diagramWindow(pane);
    const RUNGCORE_RECT client{0, 0, window->width() - 1, window->height() - 1};
    INVALIDATEDISPLAYRECT(pane, &client, 0);
}

// The multi-cell symbol whose outline holds the pane point, 0 none.
int32_t multiCellSymbolAt(int32_t pane, RUNGCORE_POINT p, RUNGCORE_POINT scroll) {
    return GETMULTICELLSYMBOLIDFROMXY(pane, p.X, p.Y, scroll.X, scroll.Y);
}

}  // namespace

// ---------------------------------------------------------------- holds --

class DiagramEditor::Hold {
public:
    Hold(AppContext& app, int32_t pane, QPoint pressed) : app_(app), pane_(pane), pointer_(pressed) {}
    virtual ~Hold() = default;
    int32_t pane() const { return pane_; }
    // True while part of the diagram is held on the way (the band that
    // selects holds nothing of it).
    virtual bool holdsTheDiagram() const { return true; }
    // What the drop where the pointer stands would do to the file.
    virtual HeldDropOutlook outlook() const { return {holdsTheDiagram(), false, kUndoNone}; }
    // The pane was drawn anew: what the hold showed inverted is gone.
    virtual void redrawn() {}
    // Given up instead of dropped: what it moved on its way is back as
    // before the press and its outline leaves the pane.
    virtual void givenUp() = 0;
    // Where the pointer stands: where the button went down until it moved.
    QPoint last() const { return pointer_.At(); }
    // The mouse at p while the button is held.
    void follow(QPoint p) {
        if (pointer_.Take(p)) move(p);
    }
    // The release at p; what ends the hold without one ends it at last().
    void end(QPoint p) {
        follow(p);
        drop();
    }
    // Scrolls when the pointer, moved, stands at or beyond an edge.
    void autoScroll() {
        if (!pointer_.Left()) return;
        ShellWindow& w = *app_.window();
        QScrollBar* h = w.hScroll(pane_);
        QScrollBar* v = w.vScroll(pane_);
        const DiagramWindow* pane = w.diagramWindow(pane_);
        const QPoint at = edgePoint();
        const ScrollSteps steps = AutoScrollingValues(at.x(), at.y(), pane->width(), pane->height(), h->value(),
                                                      h->maximum(), v->value(), v->maximum(), pane->hiddenMargin());
        if (steps.x == 0 && steps.y == 0) return;
        scrolling(steps);
    }

protected:
    // The pointer moved on to p.
    virtual void move(QPoint p) = 0;
    // The button let go where the pointer stands.
    virtual void drop() = 0;
    // The point the edges are measured from.
    virtual QPoint edgePoint() const { return last(); }
    // The steps the pane is about to scroll by; the default scrolls.
    virtual void scrolling(ScrollSteps steps) { scrollBy(steps); }
    void scrollBy(ScrollSteps steps) {
        ShellWindow& w = *app_.window();
        if (steps.y != 0) w.vScroll(pane_)->setValue(w.vScroll(pane_)->value() + steps.y);
        if (steps.x != 0) w.hScroll(pane_)->setValue(w.hScroll(pane_)->value() + steps.x);
    }

    AppContext& app_;
    int32_t pane_;

private:
    HeldPointer pointer_;
};

// The band that selects cells from the background.
class DiagramEditor::RubberBandHold : public DiagramEditor::Hold {
public:
    RubberBandHold(AppContext& app, int32_t pane, QPoint start)
        : Hold(app, pane, start), anchor_(start), last_(start) {}
    bool holdsTheDiagram() const override { return false; }
    void redrawn() override {
        if (drawn_ && !abandoned_) drawBand();
    }
    // Selects nothing.
    void givenUp() override { takeBandOff(); }

protected:
    void move(QPoint p) override {
        last_ = QPoint(std::max(0, p.x()), std::max(0, p.y()));
        if (abandoned_) return;
        if (drawn_ && last_ == drawnAt_) return;
        if (drawn_) drawBand();
        drawnAt_ = last_;
        drawBand();
        drawn_ = true;
    }

    void drop() override {
        takeBandOff();
        if (abandoned_) return;
        const RUNGCORE_POINT scroll = PaneScroll(app_, pane_);
        SelectFromBackgroundBand(app_, pane_, {anchor_.x() + scroll.X, anchor_.y() + scroll.Y},
                                 {last_.x() + scroll.X, last_.y() + scroll.Y});
    }

    QPoint edgePoint() const override { return last_; }
    void scrolling(ScrollSteps steps) override {
        // A band that must scroll before it was drawn is given up.
        if (!drawn_) {
            abandoned_ = true;
            return;
        }
        if (abandoned_) return;
        drawBand();
        drawn_ = false;
        scrollBy(steps);
        anchor_ -= QPoint(steps.x, steps.y);
        move(last_);
    }

private:
    void takeBandOff() {
        if (drawn_) drawBand();
        drawn_ = false;
        SETSNAPGRIDVISIBLE(0);
    }

    void drawBand() {
        const int32_t dc = app_.window()->diagramWindow(pane_)->backBuffer().hDC;
        gfx::DeviceContext* context = gfx::deviceContext(dc);
        if (!context) return;
        context->setRasterOp(gfx::RasterOp::Invert);
        const RUNGCORE_POINT start = toPoint(anchor_);
        RUNGCORE_POINT end = toPoint(drawnAt_);
        DRAWRUBBERBAND(dc, 0, 0, 1, &start, &end, GETSCREENZOOMVALUE(pane_));
        context->setRasterOp(gfx::RasterOp::Copy);
        presentPane(app_, pane_);
    }

    QPoint anchor_, last_, drawnAt_;
    bool drawn_ = false;
    bool abandoned_ = false;
};

// A symbol, line or power-point cell dragged from cell to cell; every
// accepted step is a real move, so an interrupted drag leaves it there.
class DiagramEditor::CellDragHold : public DiagramEditor::Hold {
public:
    CellDragHold(AppContext& app, int32_t pane, QPoint pressed, int32_t rung, int32_t layer, int32_t col,
                 bool powerPoint)
        : Hold(app, pane, pressed),
          edit_(app),
          start_{rung, layer, col},
          cur_{rung, layer, col},
          powerPoint_(powerPoint) {
        const int32_t symbol = GETLADINDEXSYMBOLPTR(rung, layer, col);
        symbolClass_ = symbol > 0 ? GETLADSYMBOLCLASS(symbol) : 0;
        if (powerPoint_) {
            int32_t set = 0, point = 0;
            GETPOWERPOINTNUMBER(rung, layer, col, &record_, &set, &point);
        }
        SETLADINDEXENABLED(rung, layer, col, 0);
        app_.Redraw();
        setPointer(app_, pane_, Qt::SizeAllCursor);
    }

    // Dropped where it was taken from, it leaves the file as it was.
    HeldDropOutlook outlook() const override { return {true, moved(), kUndoNone}; }
    // Back onto its own cell by the step a drag back there takes, and
    // dropped there: the file as before the press, nothing marked. Its
    // links and its power point's record never followed it.
    void givenUp() override {
        if (moved()) stepTo(start_);
        drop();
    }

protected:
    void move(QPoint p) override {
        const RUNGCORE_POINT scroll = PaneScroll(app_, pane_);
        const HotAreaHit hit = HotAreaAt(pane_, p.x(), p.y(), scroll.X, scroll.Y, GETGLBPOWERSWITCH());
        if (hit.rung < 1 || hit.col < 1) {
            setPointer(app_, pane_, Qt::SizeAllCursor);
            return;
        }
        if (hit.rung == cur_.Rung && hit.layer == cur_.Layer && hit.col == cur_.Col) return;
        if (hit.part != 1 && hit.part != 10 && hit.part != 11) {
            setPointer(app_, pane_, Qt::SizeAllCursor);
            return;
        }
        if (GETLADINDEXSYMBOLPTR(hit.rung, hit.layer, hit.col) != 0) {
            setPointer(app_, pane_, Qt::ForbiddenCursor);
            return;
        }
        setPointer(app_, pane_, Qt::SizeAllCursor);
        stepTo({hit.rung, hit.layer, hit.col});
    }

    void drop() override {
        SETLADINDEXENABLED(cur_.Rung, cur_.Layer, cur_.Col, 1);
        LADINDEX cell{};
        GETLADINDEX(cur_.Rung, cur_.Layer, cur_.Col, &cell);
        for (int32_t* line : {&cell.LtLine, &cell.RbLine}) {
            uint8_t byte = static_cast<uint8_t>(*line);
            *line = CLEARCONNECTINGLINEBUFFER(&byte);
        }
        SETLADINDEX(cur_.Rung, cur_.Layer, cur_.Col, &cell);
        const bool moved = this->moved();
        if (moved) followLinks(cell);
        setPointer(app_, pane_, Qt::CrossCursor);
        if (moved) {
            if (powerPoint_ && record_ > 0) {
                POWERPOINT point{};
                GETPOWERPOINTSTRUCTURE(record_, &point);
                point.Rung = cur_.Rung;
                point.Layer = cur_.Layer;
                point.Col = cur_.Col;
                SETPOWERPOINTSTRUCTURE(record_, &point);
            }
            UpdateRungUsageAfterEdit(app_, start_.Rung, start_.Layer);
            UpdateRungUsageAfterEdit(app_, cur_.Rung, cur_.Layer);
            SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
        }
        // A crossing the cell left is no crossing any more.
        RESETINVALIDXOVERS();
        // A cell dragged away and back onto its own changed nothing.
        edit_.End(kUndoNone);
        app_.Redraw();
    }

private:
    bool moved() const { return cur_.Rung != start_.Rung || cur_.Layer != start_.Layer || cur_.Col != start_.Col; }

    // The cell moved on to an empty cell, still lifted.
    void stepTo(const RUNGCORE_CELL& to) {
        MOVESYMBOL(cur_.Rung, cur_.Layer, cur_.Col, to.Rung, to.Layer, to.Col);
        SETLADINDEXENABLED(to.Rung, to.Layer, to.Col, 0);
        cur_ = to;
        app_.Redraw();
        if (GETLADINDEXSYMBOLPTR(cur_.Rung, cur_.Layer, cur_.Col) == 1) showPowerPointLabel();
    }

    // Its record names the start cell until the drop, so the cell pass
    // draws no label where it is now: drawn here, from the start cell.
    void showPowerPointLabel() {
        DiagramWindow* window = app_.window()->diagramWindow(pane_);
        DISPLAY display{};
        SYMBOLSIZE size{};
        GETDLLDISPLAYSTRUCTURE(&display, pane_);
        GETDLLSYMBOLSIZESTRUCTURE(&size, pane_);
        const RUNGCORE_POINT scroll = PaneScroll(app_, pane_);
        RUNGCORE_RECT box{};
        GETSYMBOLBOXXY(&display, &size, cur_.Rung, cur_.Layer, cur_.Col, &box, scroll.X, scroll.Y);
        DISPLAYPOWERPOINTID(window->backBuffer().hDC, &box, start_.Rung, start_.Layer, start_.Col,
                            GETSCREENZOOMVALUE(pane_));
        presentPane(app_, pane_);
    }

    void followLinks(const LADINDEX& cell) {
        const RUNGCORE_CELL& a = start_;
        const RUNGCORE_CELL& b = cur_;
        if (symbolClass_ == kCommonPointClass)
            UPDATECOMMONPOINTPOSITION(a.Rung, a.Layer, a.Col, b.Rung, b.Layer, b.Col);
        else if (cell.AssignmentPtr < 0)
            UPDATECHILDASSIGNMENTPOSITION(a.Rung, a.Layer, a.Col, b.Rung, b.Layer, b.Col);
        if (cell.Assignment2Ptr > 0) UPDATESWITCHGROUPPOSITION(a.Rung, a.Layer, a.Col, b.Rung, b.Layer, b.Col);
        if (ISSYMBOLACLASSOF(1, symbolClass_) != 0 && ISASSIGNEDTOPANELBUTTON(a.Rung, a.Layer, a.Col) != 0)
            UPDATEPANELBUTTONASSIGNMENTS(a.Rung, a.Layer, a.Col, b.Rung, b.Layer, b.Col);
    }

    EditUnderWay edit_;  // from the press: the lifted cell is stored as not enabled
    RUNGCORE_CELL start_, cur_;
    bool powerPoint_;
    int32_t symbolClass_ = 0;
    int32_t record_ = 0;
};

// The highlighted block's frame dragged to another place in the grid.
class DiagramEditor::BlockDragHold : public DiagramEditor::Hold {
public:
    BlockDragHold(AppContext& app, int32_t pane, QPoint p) : Hold(app, pane, p), drag_(app, pane, toPoint(p)) {}
    HeldDropOutlook outlook() const override { return {true, drag_.DropMoves(), kUndoMove}; }
    void givenUp() override { drag_.GiveUp(); }

protected:
    void move(QPoint p) override { drag_.MoveTo(toPoint(p)); }
    void drop() override { drag_.Drop(); }
    void scrolling(ScrollSteps steps) override {
        scrollBy(steps);
        move(last());
    }

private:
    BlockDrag drag_;
};

// A transformer dragged by its middle cell.
class DiagramEditor::TransformerDragHold : public DiagramEditor::Hold {
public:
    TransformerDragHold(AppContext& app, int32_t pane, QPoint pressed, int32_t rung, int32_t layer, int32_t col)
        : Hold(app, pane, pressed), drag_(app, rung, layer, col) {
        setPointer(app_, pane_, Qt::SizeAllCursor);
    }
    HeldDropOutlook outlook() const override { return {true, drag_.Moved(), kUndoNone}; }
    void givenUp() override { drag_.GiveUp(); }

protected:
    void move(QPoint p) override {
        const RUNGCORE_POINT scroll = PaneScroll(app_, pane_);
        setPointer(app_, pane_, drag_.MoveTo(HotAreaAt(pane_, p.x(), p.y(), scroll.X, scroll.Y, GETGLBPOWERSWITCH())));
    }
    void drop() override {
        drag_.Drop();
        setPointer(app_, pane_, Qt::CrossCursor);
    }

private:
    TransformerDrag drag_;
};

// --------------------------------------------------------------- editor --

DiagramEditor::DiagramEditor(AppContext& app, QObject* parent) : QObject(parent), app_(app) {
    setObjectName(QStringLiteral("DiagramEditor"));
    autoScroll_ = new QTimer(this);
    autoScroll_->setInterval(kAutoScrollMilliseconds);
    connect(autoScroll_, &QTimer::timeout, this, &DiagramEditor::autoScrollTick);
}

DiagramEditor::~DiagramEditor() = default;

void DiagramEditor::routePaneMouseEvents() {
    if (!app_.window()) return;
    for (int32_t p = 0; p < 2; ++p) app_.window()->diagramWindow(p)->installEventFilter(this);
}

bool DiagramEditor::eventFilter(QObject* watched, QEvent* event) {
    // Hidden, the library window takes its armed symbol with it.
    if (event->type() == QEvent::Hide && watched == libraryObject_) {
        Disarm();
        return false;
    }
    const auto* window = qobject_cast<DiagramWindow*>(watched);
    if (!window || !app_.window()) return QObject::eventFilter(watched, event);
    const int32_t pane = window->index();
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    switch (type) {
    case QEvent::MouseButtonPress: {
        // Run mode has its own clicks; the shell's tick may hand presses over.
        if (GETGLBPOWERSWITCH() != 0 || pressesFromTick_) return false;
        if (PressUnderHeldLeft(*mouse)) return true;
        const int32_t button = mouse->button() == Qt::LeftButton    ? kLeftButton
                               : mouse->button() == Qt::RightButton ? kRightButton
                               : mouse->button() == Qt::MiddleButton ? kMiddleButton
                                                                     : 0;
        if (button == 0) return false;
        PaneMousePress(pane, mouse->position().toPoint(), button, (mouse->modifiers() & Qt::ShiftModifier) != 0);
        return true;
    }
    case QEvent::MouseMove:
        if (!hold_) return false;
        PaneMouseMove(pane, mouse->position().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        if (!hold_) return false;
        // Every hold began with the left button: only its release ends it.
        if (mouse->button() == Qt::LeftButton) PaneMouseRelease(pane, mouse->position().toPoint());
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

void DiagramEditor::PaneMousePress(int32_t pane, QPoint point, int32_t button, bool shift) {
    if (hold_) return;  // the same press is never handled twice
    const HIGHLIGHTAREA& area = app_.editing.CurrentHighlightArea[0];
    if (area.Flag == 0 || shift) {
        DiagramMouseDown(pane, point, button, shift);
    } else {
        HighlightMouseDown(pane, point, button, HighlightHitAt(app_, pane, point));
    }
}

void DiagramEditor::PaneMouseMove(int32_t pane, QPoint point) {
    if (hold_ && hold_->pane() == pane) hold_->follow(point);
}

void DiagramEditor::PaneMouseRelease(int32_t pane, QPoint point) {
    if (hold_ && hold_->pane() == pane) endHold(point);
}

void DiagramEditor::startHold(std::unique_ptr<Hold> hold) {
    hold_ = std::move(hold);
    autoScroll_->start();
}

void DiagramEditor::endHold(QPoint point) {
    autoScroll_->stop();
    std::unique_ptr<Hold> hold = std::move(hold_);
    hold->end(point);
    setCrosshairPointers(app_);
}

const PopupCellInfo& DiagramEditor::popupCell() const { return app_.interaction.PopupCell; }

void DiagramEditor::EndHold() {
    if (hold_) endHold(hold_->last());
}

HeldDropOutlook DiagramEditor::holdOutlook() const { return hold_ ? hold_->outlook() : HeldDropOutlook{}; }

void DiagramEditor::RedrawHeldOutline() {
    if (hold_) hold_->redrawn();
}

void DiagramEditor::EndHoldOfTheDiagram() {
    if (hold_ && hold_->holdsTheDiagram()) endHold(hold_->last());
}

void DiagramEditor::GiveUpHold() {
    if (!hold_) return;
    autoScroll_->stop();
    std::unique_ptr<Hold> hold = std::move(hold_);
    hold->givenUp();
    setCrosshairPointers(app_);
}

void DiagramEditor::autoScrollTick() {
    if (!hold_) return;
    // A release that reached another window (the first press after a dialog
    // closed) never comes here: the hold ends once no button is down.
    if (GETMOUSEBUTTON() == 0) {
        EndHold();
        return;
    }
    hold_->autoScroll();
}

void DiagramEditor::DiagramMouseDown(int32_t pane, QPoint point, int32_t button, bool shift) {
    if (pane < 0 || pane > 1 || !app_.window()) return;
    // A right press ends placing an armed symbol, then does what it does.
    if (button == kRightButton) Disarm();
    const RUNGCORE_POINT scroll = PaneScroll(app_, pane);
    app_.interaction.PopupCell = {0, 0, 0, 0, pane};
    // Drawing objects lie over the grid while their layer is shown and
    // unlocked; a Shift press there that hits none does nothing.
    if (app_.editing.CurrentDrawingTool.Type == 0 && DrawingLayerEditable()) {
        if (const int32_t hit = DrawingObjectAt(app_, pane, point); hit != 0) {
            pressOnDrawingObject(pane, point, button, shift, hit);
            return;
        }
        if (app_.editing.CurrentHighlightArea[0].Flag == 0 &&
            FindObjectWithStatus(kObjectSelectedAlone | kObjectGroupContainer) != 0) {
            ClearObjectSelection(app_);
            app_.Redraw();
            setCrosshairPointers(app_);
        } else if (shift) {
            return;
        }
    }
    int32_t hot = 0, rung = 0, layer = 0, col = 0;
    if (GETGLBDISPLAYGRIDLAYER() != 0 && GETGLBDISPLAYGRIDLAYERLOCK() == 0) {
        if (const int32_t id = multiCellSymbolAt(pane, toPoint(point), scroll); id != 0) {
            if (button == kLeftButton) {
                const int32_t textBox = GETMULTICELLSYMBOLTEXTBOXID(pane, id, point.x(), point.y(), scroll.X, scroll.Y);
                if (textBox != 0) {
                    // Its editable text is edited where it stands.
                    SETDRAWINGOBJECTSTATUS(1, textBox, kEditedTextStatus);
                    BeginTextObjectEdit(app_, pane, 1, textBox, 1.0f);
                    return;
                }
                SelectMultiCellSymbol(app_, id);
                app_.Redraw();
                if (app_.editing.CurrentHighlightArea[0].Flag != 0)
                    startHold(std::make_unique<BlockDragHold>(app_, pane, point));
            } else {
                emit multiCellSymbolMenuRequested(pane, id);
            }
            return;
        }
        const HotAreaHit hit = HotAreaAt(pane, point.x(), point.y(), scroll.X, scroll.Y, 0);
        hot = hit.part, rung = hit.rung, layer = hit.layer, col = hit.col;
        app_.interaction.PopupCell = {rung, col, layer, hot, pane};
    }
    if (hot != 0) {
        currentCell_ = ReadCellSymbol(rung, layer, col);
        if (button == kLeftButton)
            leftOnHotArea(pane, point, hot, rung, layer, col);
        else if (button == kRightButton)
            rightOnHotArea(pane, hot, rung, layer, col);
        // A drag checks the crossings when it is dropped (CellDragHold).
        if (!hold_) RESETINVALIDXOVERS();
        return;
    }
    if (button == kLeftButton)
        startHold(std::make_unique<RubberBandHold>(app_, pane, point));
    else if (button == kRightButton)
        emit cellMenuRequested(QStringLiteral("Background"), pane, 0, 0, 0);
}

void DiagramEditor::pressOnDrawingObject(int32_t pane, QPoint point, int32_t button, bool shift, int32_t hit) {
    HIGHLIGHTAREA& area = app_.editing.CurrentHighlightArea[0];
    const bool highlighted = area.Flag != 0;
    const int32_t lock = GETDOHIGHLIGHTEDOBJECTSLOCKED();
    if (!highlighted && GETSNAPGRIDENABLED() != 0) SETSNAPGRIDVISIBLE(1);
    if (SETDORESIZEHANDLES(pane, hit, shift ? 1 : 0, button, lock) == -1) ClearObjectSelection(app_);
    if (FindObjectWithStatus(kObjectSelectedAlone | kObjectHighlighted) != 0)
        SetCutCopyEnabled(app_, true);
    else if (!highlighted)
        SetCutCopyEnabled(app_, false);
    // Moving the selection belongs to the drawing tools: a press inside a
    // selected object is handed over as their move handle.
    const auto dragSelection = [&] {
        setPointer(app_, pane, Qt::SizeAllCursor);
        app_.Redraw();
        CallHook(app_.editingHooks.PlaceDrawingObject, pane, kMoveHandle, point, button, kMoveHandle);
    };
    if (const int32_t container = FindObjectWithStatus(kObjectGroupContainer); container != 0) {
        CallHook(app_.editingHooks.UpdateDrawingToolOptions, true);
        if (shift) {
            if (highlighted) ExtendHighlightToObject(pane, area, DrawingObjectBox(pane, container));
            app_.Redraw();
        } else if (lock == 1) {
            app_.Redraw();
        } else {
            dragSelection();
        }
        return;
    }
    if (shift) {
        if (const int32_t alone = FindObjectWithStatus(kObjectSelectedAlone); alone != 0) {
            const RUNGCORE_RECT box = DrawingObjectBox(pane, alone);
            if (highlighted)
                ExtendHighlightToObject(pane, area, box);
            else
                CallHook(app_.editingHooks.UpdateDrawingToolOptions, true);
        }
        app_.Redraw();
        return;
    }
    const int32_t object = hit < 0 ? -hit : hit;
    const SYMBOLDRAWEDITARRAY* objects = GETDRAWINGOBJECTARRAYPTR(0);
    const SYMBOLDRAWEDIT_PACKED* o = objects ? objects->at(object) : nullptr;
    if (!o) return;
    const bool locked = (o->Flags & 1) != 0;
    if (button == kLeftButton && o->Type == kTextBoxType && hit < 0) {
        // A text box's inside edits its text (status 16 set by the engine).
        SETSNAPGRIDVISIBLE(0);
        app_.Redraw();
        if (!locked) emit drawingTextEditRequested(pane, object);
    } else if (button == kLeftButton) {
        CallHook(app_.editingHooks.UpdateDrawingToolOptions, true);
        if (locked)
            app_.Redraw();
        else
            dragSelection();
    } else if (button == kRightButton) {
        app_.Redraw();
        CallHook(app_.shellHooks.ShowDrawingOptions);
    }
}

void DiagramEditor::leftOnHotArea(int32_t pane, QPoint point, int32_t hot, int32_t rung, int32_t layer, int32_t col) {
    const CurrentCellInfo& cell = currentCell_;
    switch (hot) {
    case 1:
        if (cell.SymbolPtr > 0 || cell.SymbolPtr == -1) {
            startHold(std::make_unique<CellDragHold>(app_, pane, point, rung, layer, col, false));
            return;
        }
        if (cell.SymbolPtr == 0 && pick_.Symbol > 0 && armed_ && !nearLineEnd(pane, point, rung, layer, col)) {
            // Not undoable; a symbol that cannot be had places nothing.
            RunEdit(app_, kUndoNone, [&] { PlaceSymbol(app_, rung, layer, col, 0, 1, &pick_); });
            UpdateRungUsageAfterEdit(app_, rung, layer);
            SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
        }
        break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6: {
        const int32_t pointers[7] = {0, 0, cell.DescriptionPtr, cell.LtTerminalPtr, cell.RbTerminalPtr,
                                     cell.LtWirePtr, cell.RbWirePtr};
        // The text stored when the box is left is the edit (of Undo too).
        if (pointers[hot] != -1) emit cellTextEditRequested(pane, rung, layer, col, hot);
        break;
    }
    case 7:
    case 8: {
        const int32_t line = hot == 7 ? cell.LtLine : cell.RbLine;
        if ((line & 2) == 0 && cell.SymbolPtr == 0) {
            RunEdit(app_, kUndoNone, [&] { PlaceLineCell(app_, rung, layer, col, 1); });
            UpdateRungUsageAfterEdit(app_, rung, layer);
            SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
        }
        break;
    }
    case 9:
        CycleCrossover(app_, rung, col);
        break;
    case 10:
        startHold(std::make_unique<CellDragHold>(app_, pane, point, rung, layer, col, true));
        return;
    case 11:
        // Only the middle cell moves a transformer.
        if (ISCELLPARTOFXFMR(cell.SymbolPtr) == 2) {
            startHold(std::make_unique<TransformerDragHold>(app_, pane, point, rung, layer, col));
            return;
        }
        break;
    default:
        break;
    }
    app_.Redraw();
}

bool DiagramEditor::nearLineEnd(int32_t pane, QPoint point, int32_t rung, int32_t layer, int32_t col) const {
    // A press this close to a line end of the cell was meant for the line:
    // it places no symbol.
    constexpr int32_t kMargin = 4;
    const RUNGCORE_POINT scroll = PaneScroll(app_, pane);
    for (const QPoint step : {QPoint(-kMargin, 0), QPoint(kMargin, 0), QPoint(0, -kMargin), QPoint(0, kMargin)}) {
        const QPoint near = point + step;
        const HotAreaHit hit = HotAreaAt(pane, near.x(), near.y(), scroll.X, scroll.Y, 0);
        if ((hit.part == 7 || hit.part == 8) && hit.rung == rung && hit.layer == layer && hit.col == col) return true;
    }
    return false;
}

void DiagramEditor::rightOnHotArea(int32_t pane, int32_t hot, int32_t rung, int32_t layer, int32_t col) {
    const CurrentCellInfo& cell = currentCell_;
    const auto menu = [&](const char* name) { emit cellMenuRequested(QString::fromLatin1(name), pane, rung, layer, col); };
    switch (hot) {
    case 1:
        if (cell.SymbolPtr > 0) {
            menu(cell.ClassType == kRungNumberClassType        ? "Rung Numbers"
                 : cell.ClassType == kContactLocationClassType ? "Contact Location"
                                                               : "Symbol");
        } else if (cell.SymbolPtr != 0) {
            EraseLineCell(app_, rung, layer, col);
            app_.Redraw();
        } else if (!(library_ ? library_->isVisible() : libraryVisible_ && libraryVisible_())) {
            if (library_) {
                library_->AimAtCell(rung, layer, col);
                emit showSymbolLibraryRequested();
            } else {
                // The shell makes its library window on first showing and
                // connects it here; a window only aims while hidden.
                emit showSymbolLibraryRequested();
                if (library_) {
                    library_->hide();
                    library_->AimAtCell(rung, layer, col);
                }
            }
        }
        break;
    case 7:
        if ((cell.LtLine & 2) == 0) menu(layer == 1 ? "Left Line" : "Up Line");
        break;
    case 8:
        if ((cell.RbLine & 2) == 0) menu(layer == 1 ? "Right Line" : "Down Line");
        break;
    case 10:
        menu("Power Point");
        break;
    case 11:
        if (ISCELLPARTOFXFMR(cell.SymbolPtr) == 2) menu("Xfmr");
        break;
    default:
        break;
    }
}

void DiagramEditor::HighlightMouseDown(int32_t pane, QPoint point, int32_t button, int32_t hit) {
    HIGHLIGHTAREA& area = app_.editing.CurrentHighlightArea[0];
    if (pane < 0 || pane > 1 || area.Flag == 0 || !app_.window()) return;
    const RUNGCORE_POINT scroll = PaneScroll(app_, pane);
    if (button == kLeftButton) {
        if (hit == 1 && area.PaneFlag[pane] == 0) {
            // The frame goes back onto the cells before the drag.
            DRAWCELLHIGHLIGHTFRAME(pane, &area, scroll.X, scroll.Y);
            area.MovedRect[pane] = area.Rect[pane];
            area.MoveRows = 0;
            area.MoveCols = 0;
            ExtendHighlightOverSelectedObject(app_, pane);
            DRAWCELLHIGHLIGHTFRAME(pane, &area, scroll.X, scroll.Y);
            setPointer(app_, pane, Qt::SizeAllCursor);
            startHold(std::make_unique<BlockDragHold>(app_, pane, point));
        } else if (hit == 2 && area.PaneFlag[pane] == 0) {
            setPointer(app_, pane, Qt::SizeAllCursor);
            startHold(std::make_unique<BlockDragHold>(app_, pane, point));
        } else {
            ClearAllSelections(app_);
            RESETINVALIDXOVERS();
            app_.Redraw();
        }
    } else if (button == kRightButton) {
        if (hit != 0) {
            if (DOESHIGHLIGHTEDCELLBLOCKUSESAMESYMBOLPTR(&area) == -4)
                emit multiCellSymbolMenuRequested(
                    pane, GETMULTICELLSYMBOLIDFROMPOSITION(area.StartRung, area.StartLayer, area.StartCol));
            else
                emit cellMenuRequested(QStringLiteral("CellHighlight"), pane, 0, 0, 0);
        } else {
            ClearAllSelections(app_);
            app_.Redraw();
            if (const int32_t id = multiCellSymbolAt(pane, toPoint(point), scroll); id != 0)
                emit multiCellSymbolMenuRequested(pane, id);
            else
                emit cellMenuRequested(QStringLiteral("Background"), pane, 0, 0, 0);
        }
    }
}

void DiagramEditor::connectSymbolLibrary(SymbolLibraryWindow* window) {
    library_ = window;
    libraryObject_ = window;
    if (!window) return;
    pick_ = window->CurrentPick();
    connect(window, &SymbolLibraryWindow::currentSymbolChanged, this, [this](const LibraryPick& pick) {
        // Another current symbol (a new library, a press on another one)
        // is armed only once the user picks it.
        if (armed_ && (pick.Symbol != pick_.Symbol || pick.LibraryPath != pick_.LibraryPath)) Disarm();
        pick_ = pick;
    });
    connect(window, &SymbolLibraryWindow::symbolPicked, this, [this](const LibraryPick& pick) { setLibraryPick(pick); });
    // Editing a symbol leaves nothing armed: a pick made on the way to the
    // editor (the first click of a double click) would otherwise wait for
    // the next click on the diagram.
    connect(window, &SymbolLibraryWindow::symbolEditorRequested, this, [this] { Disarm(); });
    window->installEventFilter(this);
    connect(window, &SymbolLibraryWindow::placeSymbolRequested, this,
            [this](const LibraryPick& pick, int rung, int horzVert, int col) {
                placeAimedPick(pick, rung, horzVert, col);
            });
}

void DiagramEditor::placeAimedPick(const LibraryPick& pick, int32_t rung, int32_t horzVert, int32_t col) {
    if (GETLADINDEXSYMBOLPTR(rung, horzVert, col) != 0) return;
    RunEdit(app_, kUndoNone, [&] { PlaceSymbol(app_, rung, horzVert, col, 0, 1, &pick); });
    UpdateRungUsageAfterEdit(app_, rung, horzVert);
    SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
    app_.Redraw();
}

InsertDeleteWindow* DiagramEditor::ShowInsertDeleteWindow() {
    // Open already, its choices stand as the user left them.
    if (!insertDelete_ || !insertDelete_->isVisible()) {
        if (!insertDelete_) {
            insertDelete_ = new InsertDeleteWindow(app_, insertDeleteChoices_, app_.window());
            insertDelete_->setAttribute(Qt::WA_DeleteOnClose);
        }
        insertDelete_->Setup();
    }
    // The window asks for a number: what the user types next goes there.
    insertDelete_->FocusNumber();
    ShowAskedFor(*insertDelete_);
    return insertDelete_;
}

int32_t HighlightHitAt(AppContext& app, int32_t w, QPoint pos) {
    const RUNGCORE_POINT scroll = PaneScroll(app, w);
    return HitTestHighlightedArea(w, app.editing.CurrentHighlightArea[0], toPoint(pos), scroll.X, scroll.Y);
}

DiagramEditor* InstallDiagramEditing(AppContext& app) {
    if (!app.window()) return nullptr;
    if (DiagramEditor* existing = FindDiagramEditor(app)) return existing;
    auto* editor = new DiagramEditor(app, app.window());
    editor->routePaneMouseEvents();
    return editor;
}

DiagramEditor* FindDiagramEditor(AppContext& app) {
    return app.window() ? app.window()->findChild<DiagramEditor*>(QStringLiteral("DiagramEditor")) : nullptr;
}

}  // namespace qv::app
