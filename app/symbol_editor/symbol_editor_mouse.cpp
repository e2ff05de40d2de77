// The symbol editor's mouse: the tools, the palette, the drags on the grid
// (new objects, moves, resizes, the rubber band), the arc's point picking,
// Escape, the pointer shape and the status line. Every drag follows the
// grid's press, move and release events; outlines are drawn inverting, so
// drawing one again removes it.

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

#include "app/core/util/color_utils.h"
#include "app/core/util/qb_colors.h"
#include "app/core/util/record_converters.h"
#include "app/core/widgets/window_utils.h"
#include "app/symbol_editor/editor_canvas.h"
#include "app/symbol_editor/editor_pictures.h"
#include "app/symbol_editor/symbol_editor_window.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

constexpr int32_t kOutlineColour = QBColor(8);
constexpr int32_t kOutlineCorner = 70;

bool sameUnit(RUNGCORE_POINT a, RUNGCORE_POINT b) { return a.X == b.X && a.Y == b.Y; }

// Puts the two corners in order in place, so that callers can take b minus a as width and height.
void order(RUNGCORE_POINT& a, RUNGCORE_POINT& b) {
    SETBOXXYORDER(&a.X, &a.Y, &b.X, &b.Y, nullptr, nullptr);
}

Qt::CursorShape cursorOf(GridPointer pointer) {
    switch (pointer) {
    case GridPointer::Cross: return Qt::CrossCursor;
    case GridPointer::SizeNwse: return Qt::SizeFDiagCursor;
    case GridPointer::SizeNesw: return Qt::SizeBDiagCursor;
    case GridPointer::SizeNs: return Qt::SizeVerCursor;
    case GridPointer::SizeWe: return Qt::SizeHorCursor;
    case GridPointer::Move: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

// Corner handles run 1 (X1,Y1), 2 (X2,Y1), 3 (X2,Y2), 4 (X1,Y2); side handles are 5 top, 6 right,
// 7 bottom, 8 left; 9 is the body. startResize and dragTo rely on the same numbering.
GridPointer pointerOfHandle(int32_t hot) {
    switch (hot) {
    case 1:
    case 3: return GridPointer::SizeNwse;
    case 2:
    case 4: return GridPointer::SizeNesw;
    case 5:
    case 7: return GridPointer::SizeNs;
    case 6:
    case 8: return GridPointer::SizeWe;
    case 9: return GridPointer::Move;
    default: return GridPointer::Arrow;
    }
}

}  // namespace

// ---- tools and palette ----------------------------------------------------------

void SymbolEditorWindow::SelectTool(int32_t tool) {
    model_.RemoveGroupBox();
    model_.ResetSelection();
    // An arc waiting for new points comes back before the pictures are drawn.
    model_.SetArcStep(0);
    tools_[static_cast<size_t>(tool)]->setChecked(true);
    // The tool number goes into the model before the redraw, the tool bar and the status line,
    // which are worked out from the model.
    model_.Tool = tool;
    ReDrawScreens();
    setColorPanels(tool);
    SetEditorToolBarControls();
    pointer_ = tool == 0 ? GridPointer::Arrow : GridPointer::Cross;
    grid_->setCursor(cursorOf(pointer_));
    UpdateStatusText();
}

void SymbolEditorWindow::setColorPanels(int32_t tool) {
    if (tool == 0) {
        for (QGroupBox* panel : colourPanels_) panel->setEnabled(false);
        return;
    }
    for (QGroupBox* panel : colourPanels_) panel->setEnabled(true);
    // Only these tools show the fill panel. For the others the border swatch widens from 40 to 81
    // while the fill swatch is hidden.
    const bool filled = tool == 4 || tool == 6 || tool == 9;
    const char* border = tool == 1 ? "Point" : tool == 2 ? "Line" : tool == 10 ? "Text" : "Border";
    colourPanels_[0]->setTitle(border);
    colourPanels_[1]->setTitle("Fill");
    colourPanels_[1]->setVisible(filled);
    colourDisplays_[1]->setVisible(filled);
    colourDisplays_[0]->setFixedWidth(filled ? 40 : 81);
}

void SymbolEditorWindow::onPalettePressed(QPoint at, Qt::MouseButton button) {
    // The enabled state of the border panel is the gate for the whole palette, so code that
    // disables that panel also blocks fill colours.
    if (!colourPanels_[0]->isEnabled()) return;
    RUNGCORE_RECT rect{};
    const int32_t index = HitTestSwatchGrid(at.x(), at.y(), palette_, rect);
    if (index < 0) return;
    // The frame is drawn one pixel outside the swatch, leaving its colour uncovered.
    RECTANGLEABS(paletteBox_->canvas().dc(), rect.Left - 1, rect.Top - 1, rect.Right + 1, rect.Bottom + 1, QBColor(15),
                 0, 1);
    paletteBox_->update();
    if (button == Qt::LeftButton) setCurrentColor(0, QBColor(index));
    // The right button sets the fill colour, but only while the current tool shows a fill swatch.
    if (button == Qt::RightButton && colourDisplays_[1]->isVisible()) setCurrentColor(1, QBColor(index));
}

// ---- the grid ------------------------------------------------------------------

RUNGCORE_POINT SymbolEditorWindow::clampToGrid(QPoint at) const {
    // A unit is ten pixels wide. With 40 units the limit is 398, so a pointer dragged out to 500
    // still lands in the last column, and one at -20 in the first.
    const int32_t last = 10 * model_.GridUnits - 2;
    return PixelToUnit({std::clamp(at.x(), 0, last), std::clamp(at.y(), 0, last)});
}

bool SymbolEditorWindow::eventFilter(QObject* watched, QEvent* event) {
    // During a drag the move events keep the cell text up to date, so leaving the grid clears it
    // only when nothing is held.
    if (watched == grid_ && event->type() == QEvent::Leave && drag_ == Drag::None) pointerCell_->clear();
    return QDialog::eventFilter(watched, event);
}

bool SymbolEditorWindow::event(QEvent* event) {
    // A dialog or a question over the editor, whoever opens it, takes the
    // pointer from the grid and its release with it: a drag held there ends
    // first.
    if (event->type() == QEvent::WindowBlocked) endHeldDrag();
    // A key is matched against the items' shortcuts after this, and only an
    // enabled item takes it: each is made current first, for the symbol at
    // rest, whatever the last press or release left them.
    if (event->type() == QEvent::ShortcutOverride) SetEditorMenu();
    return QDialog::event(event);
}

void SymbolEditorWindow::onGridMoved(QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    // The column and row under the pointer, counted from 1.
    const QString cell = grid_->rect().contains(at) ? QStringLiteral("%1,%2").arg(at.x() / 10 + 1).arg(at.y() / 10 + 1)
                                                    : QString();
    if (pointerCell_->text() != cell) pointerCell_->setText(cell);
    // A drag takes over the move completely: the pointer's shape stays as the press left it until
    // the release.
    if (drag_ != Drag::None) {
        if (followMoves_) dragTo(clampToGrid(at));
        return;
    }
    setGridPointer(at, (modifiers & Qt::ShiftModifier) != 0);
    if (!(buttons & Qt::LeftButton)) UpdateStatusText();
}

void SymbolEditorWindow::setGridPointer(QPoint at, bool shift) {
    // While an arc waits for its points, arcPointPick decides the cursor.
    if (model_.Arc.Step > 0) return;
    GridPointer pointer = GridPointer::Cross;
    if (model_.Tool == 0) {
        pointer = GridPointer::Arrow;
        // With Shift held the handles do not count, in step with pointerButtonSelect, where a
        // Shift press selects and neither moves nor resizes.
        const int32_t s = shift ? 0 : model_.FindSelected();
        if (s != 0) pointer = pointerOfHandle(EditorHandleHotSpot(model_.At(s), {at.x(), at.y()}));
    }
    pointer_ = pointer;
    grid_->setCursor(cursorOf(pointer));
}

void SymbolEditorWindow::onGridPressed(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    // A second button pressed during a drag is ignored, so the drag's state is not overwritten.
    if (drag_ != Drag::None) return;
    const bool shift = (modifiers & Qt::ShiftModifier) != 0;
    // The pointer's shape where it was pressed decides what the press does.
    setGridPointer(at, shift);
    held_ = button == Qt::LeftButton;
    UpdateStatusText();
    if (button == Qt::LeftButton) {
        // Picking arc points comes before the tool, whichever one is chosen. The right button does
        // nothing while picking is under way.
        if (model_.Arc.Step > 0)
            arcPointPick(PixelToUnit({at.x(), at.y()}));
        else if (model_.Tool == 0)
            pointerButtonSelect(button, shift, at);
        else
            drawButtonSelect(at);
    } else if (model_.Tool == 0 && model_.Arc.Step == 0) {
        pointerButtonSelect(button, shift, at);
    }
    // A press that began a drag is finished by the release or by endHeldDrag; any other press is
    // complete now.
    if (drag_ == Drag::None) finishPress();
}

void SymbolEditorWindow::finishPress() {
    held_ = false;
    SetEditorMenu();
    SetEditorToolBarControls();
    UpdateStatusText();
}

void SymbolEditorWindow::onGridReleased(QPoint at, Qt::MouseButton) {
    if (drag_ == Drag::None) return;
    // The release position counts too, as the pointer may have moved since the last move event.
    if (followMoves_) dragTo(clampToGrid(at));
    endDrag();
    // The status line follows the pointer's shape over the released object.
    setGridPointer(at, false);
    finishPress();
}

// A left press is tried in turn against the handles of the selected object, the objects under the
// pointer and the empty grid, which starts a rubber band. A right press adjusts the selection and
// opens the context menu.
void SymbolEditorWindow::pointerButtonSelect(Qt::MouseButton button, bool shift, QPoint at) {
    const RUNGCORE_POINT unit = PixelToUnit({at.x(), at.y()});
    const int32_t s = model_.FindSelected();
    if (button == Qt::LeftButton) {
        int32_t hot = s != 0 ? EditorHandleHotSpot(model_.At(s), {at.x(), at.y()}) : 0;
        if (shift) hot = 0;
        if (hot == 9) {
            startMove(s, unit);
            return;
        }
        if (hot >= 1 && hot <= 8) {
            startResize(s, hot);
            return;
        }
        const int32_t o = probe_->HitTestObject(model_.Objects, model_.CurrentFrame, kEditorView, unit);
        if (o != 0) {
            model_.SelectObject(o, shift);
            ReDrawScreens();
            // One press on an unselected object selects and drags it.
            if (!model_.HasGroup() && !shift) {
                pointer_ = GridPointer::Move;
                grid_->setCursor(cursorOf(pointer_));
                startMove(o, unit);
            }
            return;
        }
        model_.RemoveGroupBox();
        model_.ResetSelection();
        SetEditorToolBarControls();
        startRubberBand(unit);
        return;
    }
    if (button != Qt::RightButton) return;
    const int32_t o = probe_->HitTestObject(model_.Objects, model_.CurrentFrame, kEditorView, unit);
    // A right press on an unselected object selects it alone. One that is already selected keeps
    // the selection, so the menu can act on the whole group.
    if (o != 0 && model_.At(o).Status == kStatusNone) {
        model_.ResetSelection();
        model_.SelectObject(o, false);
        ReDrawScreens();
    } else if (o == 0 && s != 0 && model_.At(s).Status == kStatusGroupBox && pointer_ != GridPointer::Move) {
        // A right press off the objects drops a group, unless the pointer's shape shows that it
        // lies on the group box's body. A single selected object stays selected.
        model_.ResetSelection();
        model_.RemoveGroupBox();
        ReDrawScreens();
    }
    // This returns only when the menu has closed. No drag was started, so onGridPressed then goes
    // on to finishPress.
    showPopupMenu(grid_->mapToGlobal(at));
}

void SymbolEditorWindow::drawButtonSelect(QPoint at) {
    if (!grid_->rect().contains(at)) {
        // Off the grid: nothing until the button comes up.
        drag_ = Drag::Release;
        // dropOnto has no case for this drag and returns Nothing, so its release adds no object
        // and redraws nothing.
        followMoves_ = false;
        return;
    }
    const RUNGCORE_POINT unit = clampToGrid(at);
    drag_ = Drag::NewObject;
    dragType_ = model_.Tool;
    dragStart_ = unit;
    // A negative X means that no outline is on the grid yet, so the first dragTo draws without
    // trying to erase.
    dragLast_ = {-1, -1};
    grid_->canvas().setInverting(true);
    dragTo(unit);
    // A point takes the position of the press.
    followMoves_ = model_.Tool != 1;
}

void SymbolEditorWindow::drawOutline(int32_t type, int32_t penStyle, RUNGCORE_POINT a, RUNGCORE_POINT b) {
    const RUNGCORE_POINT p1 = UnitCentre(a), p2 = UnitCentre(b);
    DRAWCURRENTOBJECT(grid_->canvas().dc(), type, penStyle, 1, kOutlineCorner, kOutlineColour, &p1, &p2, 1.0f);
}

void SymbolEditorWindow::startMove(int32_t object, RUNGCORE_POINT unit) {
    followMoves_ = true;
    UpdateStatusText();
    SYMBOLDRAWEDIT_PACKED& s = model_.At(object);
    drag_ = Drag::Move;
    dragObject_ = object;
    dragType_ = s.Type;
    dragCorner1_ = {s.X1, s.Y1};
    dragCorner2_ = {s.X2, s.Y2};
    // The engine call takes the unpacked layout. It yields the object's size and the pointer's
    // offset within it, which dragTo hands back so that the object keeps its place under the
    // pointer.
    const SYMBOLDRAWEDIT unpacked = UnpackSymbolDrawEditRecord(s);
    GETOBJECTOFSANDSIZEFROMPOINTER(&unpacked, &unit, &offsetX_, &dragWidth_, &offsetY_, &dragHeight_, 0);
    // The status is kept because the dragged mark overwrites it; dropOnto passes it back with the
    // new position. The mark must be set before showWithoutDragged, which relies on it to leave
    // the object out.
    keptStatus_ = s.Status;
    s.Status = kStatusDragged;
    showWithoutDragged();
    dragLast_ = unit;
}

void SymbolEditorWindow::showWithoutDragged() {
    // The dragged object is left out of both pictures; its outline follows
    // the pointer, drawn inverting on the grid.
    modified_->canvas().setInverting(false);
    // The picture is drawn first because the grid is rendered from it. Inverting is switched on
    // only after both are painted, or the pictures themselves would be drawn inverted.
    DrawFramePicture(modified_->canvas().dc(), model_.Objects, model_.CurrentFrame, kEditorView);
    modified_->update();
    RenderGridFromPicture(modified_->canvas().dc(), grid_->canvas().dc(), model_.GridUnits);
    grid_->update();
    // The repaint wiped any outline, so the next dragTo must not try to erase one: drawn
    // inverting, the erasure would leave a stray outline.
    outlineShown_ = false;
    grid_->canvas().setInverting(true);
}

void SymbolEditorWindow::startResize(int32_t object, int32_t handle) {
    followMoves_ = true;
    SYMBOLDRAWEDIT_PACKED& s = model_.At(object);
    drag_ = Drag::Resize;
    dragObject_ = object;
    dragHandle_ = handle;
    dragType_ = s.Type;
    keptStatus_ = s.Status;
    s.Status = kStatusDragged;
    // The fixed corner lies opposite the dragged one: handle 2 moves (X2,Y1), so (X1,Y2) is held.
    // The top and left sides hold (X2,Y2), the right and bottom sides hold (X1,Y1).
    switch (handle) {
    case 1:
    case 5:
    case 8: dragStart_ = {s.X2, s.Y2}; break;
    case 2: dragStart_ = {s.X1, s.Y2}; break;
    case 4: dragStart_ = {s.X2, s.Y1}; break;
    default: dragStart_ = {s.X1, s.Y1}; break;
    }
    // Until the pointer moves, the dragged corner stays where it is.
    switch (handle) {
    case 1: dragLast_ = {s.X1, s.Y1}; break;
    case 2: dragLast_ = {s.X2, s.Y1}; break;
    case 4: dragLast_ = {s.X1, s.Y2}; break;
    case 5: dragLast_ = {s.X1, s.Y1}; break;
    case 8: dragLast_ = {s.X1, s.Y1}; break;
    default: dragLast_ = {s.X2, s.Y2}; break;
    }
    // A line dragged by its first end keeps the direction it was drawn in.
    lineFromEnd_ = s.Type == 2 && handle == 1;
    showWithoutDragged();
}

void SymbolEditorWindow::startRubberBand(RUNGCORE_POINT unit) {
    followMoves_ = true;
    // Clears the marks of the selection just dropped before the band is drawn over the grid.
    ReDrawScreens();
    status_->setText("Pointer");
    // The cached text is set together with the label, as UpdateStatusText compares against it to
    // decide whether to write.
    statusText_ = "Pointer";
    drag_ = Drag::RubberBand;
    dragStart_ = unit;
    dragLast_ = {-1, -1};
    grid_->canvas().setInverting(true);
    dragTo(unit);
}

void SymbolEditorWindow::dragTo(RUNGCORE_POINT m) {
    switch (drag_) {
    case Drag::NewObject:
    case Drag::RubberBand: {
        // Moves within one unit change nothing. Going on would erase the outline and draw it again
        // in the same place.
        if (sameUnit(m, dragLast_)) return;
        const int32_t type = drag_ == Drag::RubberBand ? 3 : dragType_;
        const int32_t style = drag_ == Drag::RubberBand ? 2 : 0;
        if (dragLast_.X >= 0) drawOutline(type, style, dragStart_, dragLast_);
        drawOutline(type, style, dragStart_, m);
        dragLast_ = m;
        break;
    }
    case Drag::Move: {
        // The new corners are worked out from the last ones and kept within units 0 to GridUnits -
        // 1, so the object stops at the edge.
        RUNGCORE_POINT p1 = dragCorner1_, p2 = dragCorner2_;
        const int32_t last = model_.GridUnits - 1;
        GETOBJECTSNEWPOSITION(&m, dragType_, &p1, &p2, offsetX_, dragWidth_, offsetY_, dragHeight_, 0, 0, last, last);
        // Nothing is drawn until the object really moves, which is why outlineShown_ is needed
        // besides the corners.
        if (sameUnit(p1, dragCorner1_) && sameUnit(p2, dragCorner2_)) return;
        if (outlineShown_) drawOutline(dragType_, 0, dragCorner1_, dragCorner2_);
        dragCorner1_ = p1;
        dragCorner2_ = p2;
        drawOutline(dragType_, 0, p1, p2);
        outlineShown_ = true;
        break;
    }
    case Drag::Resize: {
        const SYMBOLDRAWEDIT_PACKED& s = model_.At(dragObject_);
        // A side handle moves one coordinate and pins the other to the stored corner. For an
        // object from (3,4) to (9,12) dragged by handle 6 to (15,7), m becomes (15,12), so the box
        // runs from (3,4) to (15,12).
        if (dragHandle_ == 5) m.X = s.X1;
        if (dragHandle_ == 6) m.Y = s.Y2;
        if (dragHandle_ == 7) m.X = s.X2;
        if (dragHandle_ == 8) m.Y = s.Y1;
        if (sameUnit(m, dragLast_)) return;
        if (outlineShown_) drawOutline(dragType_, 0, dragStart_, dragLast_);
        drawOutline(dragType_, 0, dragStart_, m);
        outlineShown_ = true;
        dragLast_ = m;
        break;
    }
    default: return;
    }
    grid_->update();
}

// Applies the current drag to the model it is given and leaves the window's own state alone. That
// lets endDrag use it on the real model and modelAtRest on a copy. It reads drag_, so it must run
// before that is reset.
SymbolEditorWindow::Drop SymbolEditorWindow::dropOnto(SymbolEditorModel& model, bool tellFullFrame) const {
    switch (drag_) {
    case Drag::NewObject: {
        RUNGCORE_POINT b = dragStart_, e = dragLast_.X < 0 ? dragStart_ : dragLast_;
        const int32_t tool = dragType_;
        if (tool == 7) {
            order(b, e);
            // An arc's box must span two units each way: from (3,3) to (4,8) is only one wide and
            // adds nothing.
            if (e.X - b.X < 2 || e.Y - b.Y < 2) return Drop::Dropped;
            model.Arc.Box[0] = b;
            model.Arc.Box[1] = e;
            model.SetArcStep(1);
            return Drop::ArcWaiting;
        }
        // Points and lines skip the ordering and the size test: a point has no extent, a line may
        // be level or upright, and its direction is kept.
        if (tool != 1 && tool != 2) {
            order(b, e);
            if (e.X - b.X < 1 || e.Y - b.Y < 1) return Drop::Dropped;
        }
        // A full frame takes nothing; only the drop itself says so.
        if (tellFullFrame || model.HasRoomFor(1)) model.AddObjectProcedure(0, tool, b.X, b.Y, e.X, e.Y);
        return Drop::Dropped;
    }
    case Drag::Move: {
        const RUNGCORE_POINT p1 = dragCorner1_, p2 = dragCorner2_;
        ASSIGNNEWPOSITIONTOOBJECT(&model.Objects, model.Count(), dragObject_, keptStatus_, &p1, &p2);
        return Drop::Dropped;
    }
    case Drag::Resize: {
        RUNGCORE_POINT a = dragStart_, m = dragLast_;
        if (dragType_ == 7) {
            order(a, m);
            // This is the same two unit minimum that a new arc has.
            if (m.X - a.X > 1 && m.Y - a.Y > 1) {
                // The arc stays out of the pictures until its new points are picked.
                model.SetArcStep(1);
                model.Arc.Box[0] = a;
                model.Arc.Box[1] = m;
                return Drop::ArcWaiting;
            }
            // Too small a box: the arc stays as it was, still selected.
            model.SetArcStep(0);
            model.At(dragObject_).Status = kStatusSelected;
            return Drop::Dropped;
        }
        // Here the fixed end is the line's second point, so the swap makes the moved end the first
        // point again.
        if (lineFromEnd_) std::swap(a, m);
        // The object's own number is passed, where a new object passes 0.
        model.AddObjectProcedure(dragObject_, dragType_, a.X, a.Y, m.X, m.Y);
        model.At(dragObject_).Status = kStatusSelected;
        return Drop::Dropped;
    }
    case Drag::RubberBand: {
        const RUNGCORE_POINT b = dragStart_, e = dragLast_.X < 0 ? dragStart_ : dragLast_;
        for (int32_t i = 1; i <= model.Count(); ++i) {
            if (!model.InCurrentFrame(i)) continue;
            const SYMBOLDRAWEDIT object = UnpackSymbolDrawEditRecord(model.At(i));
            // The test takes the corners by pointer, so each object gets fresh copies and cannot
            // be affected by the one before it.
            RUNGCORE_POINT c1 = b, c2 = e;
            if (ISOBJECTINRUBBERBANDLONG(&object, &c1, &c2) != 0) model.At(i).Status = kStatusMember;
        }
        // A band that caught a single object turns it into an ordinary selection before
        // BuildGroupBox looks at the members.
        if (model.SelectedCount() == 1) model.PromoteSingleSelection();
        model.BuildGroupBox();
        return Drop::Dropped;
    }
    default: return Drop::Nothing;
    }
}

void SymbolEditorWindow::endDrag() {
    // The kind of drag is remembered because drag_ is reset before the follow-up work that depends
    // on it.
    const Drag drag = drag_;
    const Drop drop = dropOnto(model_, true);
    drag_ = Drag::None;
    held_ = false;
    // Inverting goes off before the redraw, which has to paint normally.
    grid_->canvas().setInverting(false);
    if (drop == Drop::Nothing) return;
    if (drag == Drag::NewObject) showObjectCount();
    if (drag == Drag::RubberBand) colourPanels_[0]->setEnabled(false);
    ReDrawScreens();
    // The ellipse is drawn on top of the finished redraw, which would otherwise wipe it.
    if (drop == Drop::ArcWaiting) drawArcEllipse();
}

SymbolEditorModel SymbolEditorWindow::modelAtRest() const {
    // The drop is played out on a copy, so menu states can be worked out in the middle of a drag
    // without ending it. Passing false keeps a full frame silent.
    SymbolEditorModel model = model_;
    dropOnto(model, false);
    return model;
}

void SymbolEditorWindow::endHeldDrag() {
    if (drag_ == Drag::None) return;
    // No pointer position is passed: the object lands where the last dragTo left it.
    endDrag();
    finishPress();
}

void SymbolEditorWindow::bringSymbolToRest() {
    // The drag ends first because dropping an arc can itself leave one waiting for points, which
    // the next call then takes back.
    endHeldDrag();
    setArcStepAndRedraw(0);
}

// ---- the arc's points -------------------------------------------------------------

void SymbolEditorWindow::arcPointPick(RUNGCORE_POINT unit) {
    // A press off the ellipse picks nothing, and the step stays for another try.
    if (!probe_->OnEllipse(model_.Arc.Box, unit)) {
        grid_->setCursor(Qt::ArrowCursor);
        return;
    }
    grid_->setCursor(Qt::CrossCursor);
    const int32_t step = model_.Arc.Step;
    // Step 1 fills Points[0] and step 2 fills Points[1], so the step must be 1 or 2 here.
    model_.Arc.Points[step - 1] = unit;
    const RUNGCORE_POINT c = UnitCentre(unit);
    const int32_t dc = grid_->canvas().dc();
    // The marker is painted in plain colours, a white box with a black cross, so inverting has to
    // be off.
    grid_->canvas().setInverting(false);
    RECTANGLEABS(dc, c.X - 4, c.Y - 4, c.X + 4, c.Y + 4, QBColor(15), 0, 1);
    LINEABS(dc, c.X - 4, c.Y - 4, c.X + 4, c.Y + 4, QBColor(0), 0, 1);
    LINEABS(dc, c.X - 4, c.Y + 4, c.X + 4, c.Y - 4, QBColor(0), 0, 1);
    grid_->update();
    model_.Arc.Step = step + 1;
    if (step != 2) return;
    // A resized arc is still marked as dragged and is found by that mark, so it is replaced in
    // place. If none is found, waiting stays 0 and the arc is added as a new object.
    int32_t waiting = 0;
    for (int32_t i = 1; i <= model_.Count() && waiting == 0; ++i)
        if (model_.At(i).Status == kStatusDragged) waiting = i;
    model_.AddObjectProcedure(waiting, 7, model_.Arc.Box[0].X, model_.Arc.Box[0].Y, model_.Arc.Box[1].X,
                              model_.Arc.Box[1].Y);
    // The dragged mark is cleared before the redraw, or the finished arc would be left out of the
    // pictures.
    if (waiting != 0) model_.At(waiting).Status = kStatusNone;
    showObjectCount();
    model_.SetArcStep(3);
    ReDrawScreens();
}

void SymbolEditorWindow::setArcStepAndRedraw(int32_t k) {
    const bool picking = model_.Arc.Step != 0;
    model_.SetArcStep(k);
    // Redraws only when an arc was really given up, so callers may ask for step 0 at any time
    // without a needless repaint.
    if (picking && model_.Arc.Step == 0) {
        ReDrawScreens();
        UpdateStatusText();
    }
}

void SymbolEditorWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape never closes the editor; it steps the tools back.
        if (drag_ == Drag::None) onEscape();
        // The key is accepted even during a drag, when it does nothing, because QDialog would
        // otherwise treat Escape as a request to close.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SymbolEditorWindow::onEscape() {
    switch (model_.Arc.Step) {
    case 0:
        model_.RemoveGroupBox();
        model_.ResetSelection();
        SetEditorToolBarControls();
        ReDrawScreens();
        pointer_ = GridPointer::Arrow;
        grid_->setCursor(Qt::ArrowCursor);
        break;
    case 2:
        // With one point picked, Escape takes back that point alone: the redraw removes its marker
        // and the ellipse is shown again for a new first point. From step 1 the next Escape gives
        // up the arc.
        model_.SetArcStep(1);
        ReDrawScreens();
        drawArcEllipse();
        break;
    default:
        model_.SetArcStep(0);
        ReDrawScreens();
        break;
    }
    UpdateStatusText();
}

void SymbolEditorWindow::UpdateStatusText() {
    const QString text = QString::fromStdString(EditorStatusText(model_, pointer_, held_, env_.TypeNames));
    // This runs on nearly every mouse move, so an unchanged text costs no repaint.
    if (text == statusText_) return;
    statusText_ = text;
    status_->setText(text);
    // The label is painted at once, without waiting for the event loop to get round to it.
    status_->repaint();
}

}  // namespace qv::app
