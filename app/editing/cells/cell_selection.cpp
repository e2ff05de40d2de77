/*
 * Turns rubber bands, cell blocks and multi-cell items into the current selection, held in
 * CurrentHighlightArea[0] for cells and in the engine's resize flags for drawing objects. A cell
 * selection first marks cells through the engine, then reads the block's size, then builds a frame
 * rectangle for each of the two panes. Selected objects may then stretch that frame, which is kept
 * apart from the cells' own rectangle so the stretch can be undone. The clearing functions at the
 * end release either kind and keep the Cut and Copy buttons in step with what remains selected.
 */
#include "app/editing/cells/cell_selection.h"

#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/util/messages.h"
#include "app/editing/cells/cell_info.h"
#include "app/editing/cells/drawing_object_selection.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

// Both dimensions must be zero. A line stub has no height or no width but still has length, so it
// counts towards a union.
bool emptyRect(const RUNGCORE_RECT& r) { return r.Left == r.Right && r.Top == r.Bottom; }

// The eight rectangles of one corner cell: symbol box, the five text boxes
// (empty without them) and the two line stubs.
void addCellRects(int32_t pane, int32_t rung, int32_t layer, int32_t col, int32_t withTextBoxes,
                  std::vector<RUNGCORE_RECT>& rects) {
    DISPLAY display{};
    SYMBOLSIZE size{};
    GETDLLDISPLAYSTRUCTURE(&display, pane);
    GETDLLSYMBOLSIZESTRUCTURE(&size, pane);
    RUNGCORE_RECT box{};
    GETSYMBOLBOXXY(&display, &size, rung, layer, col, &box, 0, 0);
    rects.push_back(box);
    if (withTextBoxes) {
        FONTOPTIONS description{}, terminal{}, wire{};
        GETDLLDESCRIPTIONSTRUCTURE(pane, &description);
        GETDLLTERMINALIDSTRUCTURE(pane, &terminal);
        GETDLLWIREIDSTRUCTURE(pane, &wire);
        RUNGCORE_RECT r{};
        GETDESCBOXXYFROMSYMXY(&description, layer, &box, &r);
        rects.push_back(r);
        GETLTBOXIDXYFROMSYMXY(&terminal, layer, &box, &r);
        rects.push_back(r);
        GETRBBOXIDXYFROMSYMXY(&terminal, layer, &box, &r);
        rects.push_back(r);
        GETLTBOXIDXYFROMSYMXY(&wire, layer, &box, &r);
        rects.push_back(r);
        GETRBBOXIDXYFROMSYMXY(&wire, layer, &box, &r);
        rects.push_back(r);
    } else {
        // Zero rectangles stand in for the text boxes and keep the count at eight per cell;
        // unionOfRects skips them.
        rects.insert(rects.end(), 5, RUNGCORE_RECT{});
    }
    // Layer 1 cells have their stubs to the left and right, layer 0 cells above and below. A stub
    // is flat along the box edge, so it lengthens the frame by HorizLine or VertLine without
    // widening it across.
    if (layer == 1) {
        rects.push_back({box.Left - size.HorizLine, box.Top, box.Left, box.Top});
        rects.push_back({box.Right, box.Bottom, box.Right + size.HorizLine, box.Bottom});
    } else {
        rects.push_back({box.Left, box.Top - size.VertLine, box.Right, box.Top});
        rects.push_back({box.Left, box.Bottom, box.Right, box.Bottom + size.VertLine});
    }
}

// The first non-empty rectangle seeds the result. Starting from the zero rectangle instead would
// pull the union to the origin. With nothing but empty input the result is all zeros.
RUNGCORE_RECT unionOfRects(const std::vector<RUNGCORE_RECT>& rects) {
    RUNGCORE_RECT u{};
    bool any = false;
    for (const RUNGCORE_RECT& r : rects) {
        if (emptyRect(r)) continue;
        if (!any) {
            u = r;
            any = true;
            continue;
        }
        u.Left = std::min(u.Left, r.Left);
        u.Top = std::min(u.Top, r.Top);
        u.Right = std::max(u.Right, r.Right);
        u.Bottom = std::max(u.Bottom, r.Bottom);
    }
    return u;
}

void waitForRelease() {}  // Presses end with their release event; nothing to wait for.

}  // namespace

// Height counts the rungs below the first, Width the layer 1 cells in a rung. Layer 0 cells start
// one rung lower and reach one column further. With RungStart 3, ColStart 5, Width 2 and Height 1,
// layer 1 is checked at columns 5 and 6 of rungs 3 and 4, and layer 0 at columns 5 to 7 of rung 4:
// seven cells, and one without highlight makes the answer false.
bool WholeMultiCellSymbolHighlighted(int32_t id) {
    MULTICELLSYMBOL symbol{};
    GETMULTICELLSYMBOLSTRUCTURE(id, &symbol);
    for (int32_t r = symbol.RungStart; r <= symbol.RungStart + symbol.Height; ++r)
        for (int32_t c = symbol.ColStart; c <= symbol.ColStart + symbol.Width; ++c) {
            if (c < symbol.ColStart + symbol.Width && GETLADINDEXHIGHLIGHT(r, 1, c) == 0) return false;
            if (r > symbol.RungStart && GETLADINDEXHIGHLIGHT(r, 0, c) == 0) return false;
        }
    return true;
}

namespace {

}  // namespace

// Does nothing before the window exists, and skips a button that the name lookup does not find.
void SetCutCopyEnabled(AppContext& app, bool enabled) {
    if (!app.window()) return;
    for (const char* name : {"ribToolBar(10)", "ribToolBar(14)"})
        if (QWidget* button = app.window()->control(QString::fromLatin1(name))) button->setEnabled(enabled);
}

// Without a window, or for a pane other than 0 and 1, the scroll position is taken as 0, 0.
RUNGCORE_POINT PaneScroll(AppContext& app, int32_t pane) {
    if (!app.window() || pane < 0 || pane > 1) return {0, 0};
    return {app.window()->hScroll(pane)->value(), app.window()->vScroll(pane)->value()};
}

namespace {

// Passing the same cell as all four corners makes the bounding rectangle that of this one cell.
RUNGCORE_POINT symbolBoxCentre(const RUNGCORE_CELL& cell) {
    RUNGCORE_POINT tl{}, br{};
    GETCELLSBOUNDINGRECT(&cell, &cell, &cell, &cell, &tl, &br);
    return {(tl.X + br.X) / 2, (tl.Y + br.Y) / 2};
}

// The band between the symbol-box centres of the cells.
void centresBand(std::initializer_list<RUNGCORE_CELL> cells, RUNGCORE_POINT& topLeft,
                 RUNGCORE_POINT& bottomRight) {
    bool first = true;
    for (const RUNGCORE_CELL& cell : cells) {
        const RUNGCORE_POINT p = symbolBoxCentre(cell);
        if (first) {
            topLeft = bottomRight = p;
            first = false;
        }
        topLeft = {std::min(topLeft.X, p.X), std::min(topLeft.Y, p.Y)};
        bottomRight = {std::max(bottomRight.X, p.X), std::max(bottomRight.Y, p.Y)};
    }
}

}  // namespace

// Between the symbol-box centres: neighbouring rows' boxes overlap by a few
// pixels, so a band over the boxes' outer edges would take in the row
// beyond each end.
void CellBlockBand(const RUNGCORE_CELL& a, const RUNGCORE_CELL& b, RUNGCORE_POINT& topLeft,
                   RUNGCORE_POINT& bottomRight) {
    centresBand({a, b}, topLeft, bottomRight);
}

// Returns false when the band catches no cell; the frame rectangles are then left as they were.
// Unlike SelectCellsInRubberBand, it neither checks for partly covered items nor touches the Cut
// and Copy buttons.
bool HighlightCellBlock(AppContext& app, int32_t firstRung, int32_t firstCol, int32_t lastRung, int32_t lastCol,
                        bool withObjects) {
    RUNGCORE_POINT topLeft{}, bottomRight{};
    CellBlockBand({firstRung, 0, firstCol}, {lastRung, 1, lastCol}, topLeft, bottomRight);
    HIGHLIGHTAREA& area = app.editing.CurrentHighlightArea[0];
    if (SETCELLSINRUBBERBAND(0, &area, topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y) <= 0) return false;
    GETHIGHLIGHTEDAREASIZE(0, &area);
    ComputeHighlightRects(0, area, 1, 1);
    ComputeHighlightRects(1, area, 1, 1);
    // This has to follow ComputeHighlightRects, which resets MovedRect and Delta and would wipe
    // out the growth over the objects.
    if (withObjects) ExtendHighlightOverSelectedObjects(app);
    return true;
}

// Cells are tried first, and what they yield decides how objects are treated. A partly covered
// item cancels the whole selection, objects included. When the band holds cells and only locked
// objects, neither object branch runs and just the cells are selected.
void SelectFromBackgroundBand(AppContext& app, int32_t pane, RUNGCORE_POINT corner1, RUNGCORE_POINT corner2) {
    int32_t cells = 0;
    // A hidden or locked grid layer leaves the count at 0, so the band can then select only
    // objects.
    if (GETGLBDISPLAYGRIDLAYER() != 0 && GETGLBDISPLAYGRIDLAYERLOCK() == 0)
        cells = GETTOTALCELLSINRUBBERBAND(pane, &corner1, &corner2);
    if (cells > 0 && SelectCellsInRubberBand(app, pane, corner1, corner2, 1) == 1) {
        ClearAllSelections(app);
        app.Redraw();
        return;
    }
    int32_t total = 0, unlocked = 0, locked = 0;
    if (DrawingLayerEditable()) total = GETTOTALOBJECTSINRUBBERBAND(pane, &corner1, &corner2, 1, &unlocked, &locked);
    if (unlocked > 0 && cells > 0) {
        // Objects go with the cells: the frame grows over them in both panes.
        SelectObjectsInRubberBand(app, pane, corner1, corner2, 1);
        CallHook(app.editingHooks.UpdateDrawingToolOptions, false);
        ExtendHighlightOverSelectedObjects(app);
    } else if (cells == 0 && total > 0) {
        // Locked objects are skipped only in a mixed band: 2 unlocked and 1 locked pass 1, while 0
        // unlocked and 3 locked pass 0.
        SelectObjectsInRubberBand(app, pane, corner1, corner2, unlocked > 0 && locked > 0 ? 1 : 0);
        if (GETSNAPGRIDENABLED() != 0) SETSNAPGRIDVISIBLE(1);
        CallHook(app.editingHooks.UpdateDrawingToolOptions, true);
    }
    app.Redraw();
}

// Returns the number of objects the engine reports as selected. A group container is made only for
// two or more. Cut and Copy are switched on here but not off, since highlighted cells may still
// need them when no object was caught.
int32_t SelectObjectsInRubberBand(AppContext& app, int32_t pane, RUNGCORE_POINT corner1, RUNGCORE_POINT corner2,
                                  int32_t skipLocked) {
    SETLASTWINDOWUSEDINDEX(pane);
    const int32_t n = SETOBJECTSINRUBBERBANDPROCEDURE(0, &corner1, &corner2, 1, skipLocked);
    if (n > 1) CREATEDOGROUPCONTAINER(pane);
    if (n > 0) SetCutCopyEnabled(app, true);
    return n;
}

// The band runs through the centres of the item's outermost cells: its
// outline reaches the edges of the cells around it, which a band over the
// outline would take along.
void SelectMultiCellSymbol(AppContext& app, int32_t id) {
    MULTICELLSYMBOL item{};
    GETMULTICELLSYMBOLSTRUCTURE(id, &item);
    // The record starts out zeroed, so an id for which the engine fills in nothing ends here with
    // the selection unchanged.
    if (item.RungStart < 1 || item.ColStart < 1 || item.Width < 1) return;
    // With RungStart 3, ColStart 5, Width 2 and Height 1, the last rung is 4 and the last layer 1
    // column is 6. The layer 0 cells of rung 4 run from column 5 to 7, hence lastCol + 1 below. An
    // item of Height 0 has no layer 0 cells, so its band needs only the two ends of its single
    // row.
    const int32_t lastRung = item.RungStart + item.Height, lastCol = item.ColStart + item.Width - 1;
    RUNGCORE_POINT topLeft{}, bottomRight{};
    if (item.Height > 0)
        centresBand({{item.RungStart, 1, item.ColStart}, {lastRung, 1, lastCol}, {item.RungStart + 1, 0, item.ColStart},
                     {lastRung, 0, lastCol + 1}},
                    topLeft, bottomRight);
    else
        centresBand({{item.RungStart, 1, item.ColStart}, {lastRung, 1, lastCol}}, topLeft, bottomRight);
    SelectCellsInRubberBand(app, 0, topLeft, bottomRight, 0);
}

// Returns 1 when the block cuts through a transformer or a multi-cell item, after telling the
// user. The highlight is still set at that point, and the caller has to clear it, as
// SelectFromBackgroundBand does. A result of 0 does not prove that something was selected, because
// an empty band gives 0 too.
int32_t SelectCellsInRubberBand(AppContext& app, int32_t pane, RUNGCORE_POINT corner1, RUNGCORE_POINT corner2,
                                int32_t withTextBoxes) {
    HIGHLIGHTAREA& area = app.editing.CurrentHighlightArea[0];
    if (SETCELLSINRUBBERBAND(pane, &area, corner1.X, corner1.Y, corner2.X, corner2.Y) <= 0) return 0;
    GETHIGHLIGHTEDAREASIZE(0, &area);
    ComputeHighlightRects(0, area, 1, withTextBoxes);
    ComputeHighlightRects(1, area, 1, withTextBoxes);
    SetCutCopyEnabled(app, true);
    int32_t dropped = 0;
    WalkBlock(area, area.StartRung + area.MoveRows, area.StartCol + area.MoveCols,
              [&](int32_t, int32_t rung, int32_t layer, int32_t col) {
                  const int32_t symbol = GETLADINDEXSYMBOLPTR(rung, layer, col);
                  // The test is made from the individual cell, so one highlighted cell of a
                  // transformer is enough to find that the rest is missing.
                  if (ISCELLPARTOFXFMR(symbol) != 0 && ISENTIREXFMRHIGHLIGHTED(rung, layer, col) == 0) {
                      ShowMessage("A transformer has been partially selected. To include a transformer, make sure "
                                  "all of the transformer is in the selected area, including the connecting lines. "
                                  "If you do not want the transformer included make sure that none of it falls "
                                  "into the selected area.",
                                  mb::kOk | mb::kIconInformation);
                      waitForRelease();
                      dropped = 1;
                      return false;
                  }
                  // Cells of a multi-cell item carry -4 instead of a table index, so the item has
                  // to be found from the cell's position.
                  if (symbol == -4) {
                      const int32_t id = GETMULTICELLSYMBOLIDFROMPOSITION(rung, layer, col);
                      if (id > 0 && !WholeMultiCellSymbolHighlighted(id)) {
                          MULTICELLSYMBOL item{};
                          GETMULTICELLSYMBOLSTRUCTURE(id, &item);
                          ShowMessage("The " + TrimmedField(item.Name, sizeof item.Name) +
                                          " has been only partially selected. To be included, make sure the entire "
                                          "item is in the selected area.",
                                      mb::kOk | mb::kIconInformation);
                          waitForRelease();
                          dropped = 1;
                          return false;
                      }
                  }
                  return true;
              });
    return dropped;
}

// Builds the frame from the cells at the block's corners instead of visiting its whole content.
// Rows of layer 1 and layer 0 alternate and can differ in length and start column, so the first
// and last cells of both layers are needed. A start rung or column of 0 means there is no block,
// and the old rectangles stay.
void ComputeHighlightRects(int32_t pane, HIGHLIGHTAREA& area, int32_t useEngineCorner, int32_t withTextBoxes) {
    if (pane < 0 || pane > 1) return;
    int32_t r = area.StartRung, L = area.StartLayer, c = area.StartCol;
    if (useEngineCorner) GETHIGHLIGHTEDAREAUPPERLEFT(0, &r, &L, &c);
    if (r == 0 || c == 0) return;
    struct Corner {
        int32_t rung, layer, col;
    };
    std::vector<Corner> corners;
    // CellsPerRow is indexed by layer. A zero count means the block has rows of one layer only,
    // and RowCount then advances a full rung per row instead of every second row.
    const int32_t v = area.CellsPerRow[0], h = area.CellsPerRow[1];
    if (L == 1) {
        corners.push_back({r, 1, c});
        if (v > 0) corners.push_back({r + 1, 0, c + area.ColOffset});
        // For a start at rung 3, column 5, with RowCount 3, v 3, h 2 and ColOffset 0, the rows are
        // rung 3 layer 1, rung 4 layer 0 and rung 4 layer 1. The last layer 1 cell is then rung 3
        // + 2 / 2 = 4, column 6, and the last layer 0 cell rung 3 + 3 / 2 = 4, column 7.
        corners.push_back({v > 0 ? r + (area.RowCount - 1) / 2 : r + area.RowCount - 1, 1, c + h - 1});
        if (v > 0) corners.push_back({r + area.RowCount / 2, 0, c + v + area.ColOffset - 1});
    } else {
        corners.push_back({r, 0, c});
        if (h > 0) corners.push_back({r, 1, c - area.ColOffset});
        corners.push_back({h > 0 ? r + (area.RowCount - 1) / 2 : r + area.RowCount - 1, 0, c + v - 1});
        // When layer 0 comes first, its partner row of layer 1 has the same rung number, hence the
        // - 1. RowCount 2 from rung 3 gives 3 + 1 - 1 = 3.
        if (h > 0) corners.push_back({r + area.RowCount / 2 - 1, 1, c + h - area.ColOffset - 1});
    }
    std::vector<RUNGCORE_RECT> rects;
    for (const Corner& k : corners) addCellRects(pane, k.rung, k.layer, k.col, withTextBoxes, rects);
    RUNGCORE_RECT u = unionOfRects(rects);
    u.Right += 1;
    u.Bottom += 1;
    area.Rect[pane] = u;
    // The frame falls back to the plain cell rectangle with no move pending. A caller that wants
    // it to cover objects must extend it again afterwards.
    area.MovedRect[pane] = u;
    area.Delta[pane] = RUNGCORE_RECT{};
    area.MoveRows = 0;
    area.MoveCols = 0;
}

// Returns 2 inside the moved or extended frame, 1 inside the cells' own rectangle only, and 0
// elsewhere; where both contain the point, 2 wins. The rectangles do not include scrolling, so it
// is subtracted first: a Left of 100 with scrollX 30 is hit from X 70. Edges count as inside. A
// pane whose PaneFlag is set gives 0.
int32_t HitTestHighlightedArea(int32_t pane, const HIGHLIGHTAREA& area, RUNGCORE_POINT p, int32_t scrollX,
                               int32_t scrollY) {
    if (pane < 0 || pane > 1 || area.PaneFlag[pane] != 0) return 0;
    const auto inside = [&](const RUNGCORE_RECT& r) {
        return r.Left - scrollX <= p.X && p.X <= r.Right - scrollX && r.Top - scrollY <= p.Y &&
               p.Y <= r.Bottom - scrollY;
    };
    if (inside(area.MovedRect[pane])) return 2;
    if (inside(area.Rect[pane])) return 1;
    return 0;
}

// Delta holds signed offsets from Rect: zero or negative for Left and Top, zero or positive for
// Right and Bottom. A Rect.Left of 100 and an object at 80 give -20 and a MovedRect.Left of 80.
// The sum starts from Rect each time, so a second call replaces the first; to cover several
// objects, pass their common box.
void ExtendHighlightToObject(int32_t pane, HIGHLIGHTAREA& area, const RUNGCORE_RECT& object) {
    const RUNGCORE_RECT& r = area.Rect[pane];
    RUNGCORE_RECT& d = area.Delta[pane];
    d.Left = object.Left < r.Left ? object.Left - r.Left : 0;
    d.Top = object.Top < r.Top ? object.Top - r.Top : 0;
    d.Right = object.Right > r.Right ? object.Right - r.Right : 0;
    d.Bottom = object.Bottom > r.Bottom ? object.Bottom - r.Bottom : 0;
    area.MovedRect[pane] = {r.Left + d.Left, r.Top + d.Top, r.Right + d.Right, r.Bottom + d.Bottom};
}

// Recomputing the rectangles drops the growth over an object, so it is applied again for the
// object selected alone.
void RefreshHighlightGeometry(AppContext& app, int32_t pane) {
    ComputeHighlightRects(pane, app.editing.CurrentHighlightArea[0], 1, 1);
    if (const int32_t alone = FindObjectWithStatus(kObjectSelectedAlone); alone != 0)
        ExtendHighlightToObject(pane, app.editing.CurrentHighlightArea[0], DrawingObjectBox(pane, alone));
}

// Objects are released first, so ClearCellHighlight finds no resize flags left and can disable Cut
// and Copy. Redrawing is left to the caller.
void ClearAllSelections(AppContext& app) {
    ClearObjectSelection(app);
    if (app.editing.CurrentHighlightArea[0].Flag != 0) ClearCellHighlight(app);
}

// Returns early when neither cells nor objects are selected, which saves a redraw.
void UnselectAll(AppContext& app) {
    if (app.editing.CurrentHighlightArea[0].Flag == 0 && TotalResizeFlagsSet() == 0) return;
    ClearAllSelections(app);
    app.Redraw();
}

// The engine receives the address of the area's Flag along with the request to reset the cells.
// Cut and Copy stay enabled while objects are still selected.
void ClearCellHighlight(AppContext& app) {
    RESETALLHIGHLIGHTEDCELLS(&app.editing.CurrentHighlightArea[0].Flag);
    if (TotalResizeFlagsSet() == 0) SetCutCopyEnabled(app, false);
}

void SetDisplayOptionsButtonVisible(AppContext& app, bool visible) {
    if (!app.window()) return;
    if (QWidget* button = app.window()->control(QStringLiteral("SSCommand2(0)"))) button->setVisible(visible);
}

// Highlighted cells survive this call: their frame shrinks back from the objects to the cell
// rectangle in both panes, and Cut and Copy stay available for them. Without highlighted cells
// nothing remains to cut, so the buttons are disabled.
void ClearObjectSelection(AppContext& app) {
    HIGHLIGHTAREA& area = app.editing.CurrentHighlightArea[0];
    if (area.Flag != 0) {
        for (int32_t p = 0; p < 2; ++p) {
            area.MovedRect[p] = area.Rect[p];
            area.Delta[p] = RUNGCORE_RECT{};
        }
    } else {
        SetCutCopyEnabled(app, false);
    }
    SETSNAPGRIDVISIBLE(0);
    DELETEDOGROUPCONTAINER();
    // The object array pointer can be null, in which case there are no flags to reset.
    if (SYMBOLDRAWEDITARRAY* objects = GETDRAWINGOBJECTARRAYPTR(0))
        RESETALLRESIZEFLAGSTOOFF(objects, GETUBDRAWINGOBJECTS(0));
    SetDisplayOptionsButtonVisible(app, false);
    // The options window no longer shows the objects let go (its commands
    // would act on nothing), but still the tool's options while one is
    // chosen.
    CallHook(app.editingHooks.KeepDrawingToolOptions);
}

}  // namespace qv::app
