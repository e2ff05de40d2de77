#pragma once

// The diagram panes' mouse in design mode: what a press is aimed at and the
// press-and-hold actions it starts (rubber band, cell drag, block drag),
// each an event-driven state machine that ends with the button's release.
// The shell installs one editor (InstallDiagramEditing) and its polling
// tick leaves pane presses to it.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/core/context/held_drop_outlook.h"
#include "app/core/context/interaction_state.h"
#include "app/editing/cells/cell_info.h"
#include "app/editing/editor/insert_delete_window.h"
#include "app/symbols/window/symbol_library_window.h"

class QTimer;

namespace qv::app {

class AppContext;

// Buttons as the engine numbers them.
enum MouseButtonCode : int32_t { kLeftButton = 1, kRightButton = 2, kMiddleButton = 3 };

// The cell a cell menu works on.
class DiagramEditor : public QObject {
    Q_OBJECT
public:
    DiagramEditor(AppContext& app, QObject* parent = nullptr);
    ~DiagramEditor() override;

    // A press over pane 0 or 1 (point in pane pixels, button 1..3): to
    // DiagramMouseDown when no block is highlighted or Shift is held, else
    // to HighlightMouseDown with the frame's hit test.
    void PaneMousePress(int32_t pane, QPoint point, int32_t button, bool shift);
    // The pointer while a button is held, and the release.
    void PaneMouseMove(int32_t pane, QPoint point);
    void PaneMouseRelease(int32_t pane, QPoint point);

    void DiagramMouseDown(int32_t pane, QPoint point, int32_t button, bool shift);
    void HighlightMouseDown(int32_t pane, QPoint point, int32_t button, int32_t hit);

    // True while a press-and-hold action waits for its release.
    bool holding() const { return hold_ != nullptr; }
    // Ends the press-and-hold action where the pointer last was, as a
    // release that never comes here ends it.
    void EndHold();
    // The same for an action that holds part of the diagram on its way (a
    // cell, block or transformer dragged), not for a rubber band.
    void EndHoldOfTheDiagram();
    // Gives up the action held: nothing of it is dropped, what it moved on
    // its way is back as before the press, and the release finds nothing to
    // end.
    void GiveUpHold();
    // What the drop of that action where the pointer stands would do to the
    // file (none held: Holds false).
    HeldDropOutlook holdOutlook() const;
    // The panes were drawn anew under the action held: its band shows again.
    void RedrawHeldOutline();

    const CurrentCellInfo& currentCell() const { return currentCell_; }
    // The cell of the last press, kept where the hover and the menus read it.
    const PopupCellInfo& popupCell() const;

    // The symbol library window's pick. Picked by the user it is armed: each
    // left press on an empty cell places it, until Escape, a right press or
    // the library window going away disarms it. The pointer and the status
    // bar say so meanwhile.
    void setLibraryPick(const LibraryPick& pick);
    const LibraryPick& libraryPick() const { return pick_; }
    bool armed() const { return armed_; }
    void Disarm();
    std::string ArmedStatusText() const;
    void connectSymbolLibrary(SymbolLibraryWindow* window);
    // The library window's aimed pick goes into that cell.
    void placeAimedPick(const LibraryPick& pick, int32_t rung, int32_t horzVert, int32_t col);

    // Routes presses, moves and releases of the diagram panes to this
    // editor (the panes have no mouse handling of their own).
    void routePaneMouseEvents();
    // When the shell's polling tick hands presses over (DiagramMouseDown,
    // HighlightMouseDown), the panes' press events are left to it; moves
    // and releases still drive the holds.
    void setPressesFromTick(bool fromTick) { pressesFromTick_ = fromTick; }
    // Where the editor asks whether the library window is shown when it
    // does not hold the window itself.
    void setLibraryVisibleQuery(std::function<bool()> query) { libraryVisible_ = std::move(query); }

    // The Edit menu's "&Insert/Delete Rungs And Columns...": the modeless
    // window, set up with the remembered choices at every opening; opened
    // or asked for again while open, it takes the keyboard into its Number
    // box.
    InsertDeleteWindow* ShowInsertDeleteWindow();

signals:
    // A cell menu ("Symbol", "Left Line", "Power Point", "Xfmr", ...) for
    // the popup cell; the menus' own code shows it. For "MCS" the cell is
    // one the multi-cell symbol covers (GETMULTICELLSYMBOLIDFROMPOSITION).
    void cellMenuRequested(const QString& menu, int pane, int rung, int layer, int col);
    // The "MCS" menu of a multi-cell symbol.
    void multiCellSymbolMenuRequested(int pane, int symbol);
    // In-place editing of a cell text (kind 2 description, 3/4 terminal id,
    // 5/6 wire id).
    void cellTextEditRequested(int pane, int rung, int layer, int col, int kind);
    // In-place editing of a drawing-layer text box (object of set 0).
    void drawingTextEditRequested(int pane, int object);
    // The symbol library window, aimed at a cell, must be shown.
    void showSymbolLibraryRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showArmedState();
    bool nearLineEnd(int32_t pane, QPoint point, int32_t rung, int32_t layer, int32_t col) const;
    class Hold;
    class RubberBandHold;
    class CellDragHold;
    class BlockDragHold;
    class TransformerDragHold;

    void pressOnDrawingObject(int32_t pane, QPoint point, int32_t button, bool shift, int32_t hit);
    void leftOnHotArea(int32_t pane, QPoint point, int32_t hot, int32_t rung, int32_t layer, int32_t col);
    void rightOnHotArea(int32_t pane, int32_t hot, int32_t rung, int32_t layer, int32_t col);
    void startHold(std::unique_ptr<Hold> hold);
    void endHold(QPoint point);
    void autoScrollTick();

    AppContext& app_;
    CurrentCellInfo currentCell_;
    bool armed_ = false;
    LibraryPick pick_;
    QPointer<SymbolLibraryWindow> library_;
    // The same window as a plain object: events reach the filter while it is
    // torn down, when it is no longer a library window to cast to.
    QPointer<QObject> libraryObject_;
    std::unique_ptr<Hold> hold_;
    QTimer* autoScroll_ = nullptr;
    bool pressesFromTick_ = false;
    std::function<bool()> libraryVisible_;
    InsertDeleteChoices insertDeleteChoices_;
    QPointer<InsertDeleteWindow> insertDelete_;
};

// Creates the editor as a child of the main window and routes the panes'
// mouse to it; the shell calls it once after the main window exists.
DiagramEditor* InstallDiagramEditing(AppContext& app);
DiagramEditor* FindDiagramEditor(AppContext& app);

// Fills the shell's editing hooks with the editor's entries and leaves
// presses to the shell's polling tick: after InstallDiagramEditing, the
// shell calls FillEditingHooks(app.editingHooks, app, *editor) once.
template <class Hooks>
void FillEditingHooks(Hooks& hooks, AppContext& app, DiagramEditor& editor);

}  // namespace qv::app

#include "app/editing/editor/diagram_editor_hooks.h"

namespace qv::app {

}  // namespace qv::app
