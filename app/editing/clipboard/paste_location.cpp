/*
 * Looks for a place where a copied cell block can go and switches on hidden layers before a paste
 * is shown. The search tries one top left corner after another: the cells there must be empty,
 * then the objects the block carries must stay inside the work area. It changes nothing in the
 * diagram; the place goes back through rung and col, which are written only on success.
 */
#include "app/editing/clipboard/paste_location.h"

#include <QCheckBox>

#include <algorithm>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/util/messages.h"
#include "app/editing/cells/cell_selection.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

bool blockCellsFree(const HIGHLIGHTAREA& block, int32_t rung, int32_t col) {
    bool free = true;
    // The lambda returns `free` as its go-on flag, so the answer relies on the walk ending at the
    // first occupied cell.
    WalkBlock(block, rung, col, [&](int32_t, int32_t r, int32_t layer, int32_t c) {
        free = GETLADINDEXSYMBOLPTR(r, layer, c) == 0;
        return free;
    });
    return free;
}

bool sameRect(const RUNGCORE_RECT& a, const RUNGCORE_RECT& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

// 1 when free and the carried objects fit, 0 occupied, or the negative code.
int32_t examine(int32_t window, const HIGHLIGHTAREA& block, int32_t i, int32_t j) {
    if (!blockCellsFree(block, i, j)) return 0;
    const int32_t pane = window == 1 ? 1 : 0;
    // Equal rectangles mean the carried objects need no room beyond the block, so free cells are
    // enough.
    if (sameRect(block.Rect[pane], block.MovedRect[pane])) return 1;
    const int32_t w = GETDISPLAYCELLSIZEX(2), h = GETDISPLAYCELLSIZEY(2);
    const int32_t totalX = GETDISPLAYTOTALSIZEX(2), totalY = GETDISPLAYTOTALSIZEY(2);
    const int32_t o = GETDISPLAYOVERLAPSIZE(2);
    const RUNGCORE_RECT& e = block.MovedRect[pane];
    if (totalY - 2 * o < e.Bottom + i * h - e.Top) return -4;
    if (i * h + e.Top < o) return -3;
    if (totalX - o < e.Right + (j - 1) * w - e.Left) return -2;
    if ((j - 1) * w + e.Left < o) return -1;
    return 1;
}

}  // namespace

int32_t FindPasteLocation(const AppContext& app, int32_t window, const HIGHLIGHTAREA& block, int32_t startRung,
                          int32_t startCol, int32_t& rung, int32_t& col) {
    startRung = std::max(startRung, 1);
    startCol = std::max(startCol, 1);
    // The last corner that still holds the whole block: with 10 rungs and a height of 3 it is rung
    // 8, covering 8 to 10. A block larger than the diagram leaves the loops empty and the result
    // 0.
    const int32_t lastRung = app.document.DiagramSize.MaxRungs - block.Height + 1;
    const int32_t lastCol = app.document.DiagramSize.MaxCols - block.Width + 1;
    int32_t last = 0;
    // One pass from (firstRung, firstCol): the rest of the first rung, that
    // rung again from column 1, then every later rung from column 1.
    const auto pass = [&](int32_t firstRung, int32_t firstCol) {
        for (int32_t i = firstRung; i <= lastRung; ++i) {
            const int32_t from = i == firstRung ? firstCol : 1;
            for (int32_t j = from; j <= lastCol; ++j)
                if ((last = examine(window, block, i, j)) == 1) return rung = i, col = j, true;
            if (i == firstRung && firstCol > 1)
                for (int32_t j = 1; j <= lastCol; ++j)
                    if ((last = examine(window, block, i, j)) == 1) return rung = i, col = j, true;
        }
        return false;
    };
    if (pass(startRung, startCol)) return 1;
    // A start at rung 1 has already covered every corner. Otherwise the search begins again at the
    // top; on failure the result is the code of the last corner examined.
    if (startRung > 1 && pass(1, startCol)) return 1;
    return last;
}

int32_t ReactivateLayersForPaste(AppContext& app, int32_t hasCells, int32_t hasObjects) {
    bool switched = false;
    // The box's own handler switches its layer on; a box already ticked
    // over a hidden layer gets its handler run all the same.
    const auto check = [&](int32_t index) {
        auto* box = qobject_cast<QCheckBox*>(app.window()->control(QStringLiteral("sschkLayer(%1)").arg(index)));
        if (!box) return;
        // setChecked on a ticked box emits no signal, so the hook is called directly.
        if (box->isChecked()) CallHook(app.shellHooks.LayerSwitchClicked, index);
        else box->setChecked(true);
        switched = true;
    };
    if (hasCells > 0 && GETGLBDISPLAYGRIDLAYER() == 0) check(0);
    if (hasObjects > 0 && GETGLBDISPLAYDRAWINGLAYER() == 0) check(2);
    if (!switched) return 0;
    ShowMessage("One or more layers have been reactivated so that all of the information being pasted is visible.",
                mb::kOk | mb::kIconInformation);
    return 1;
}

}  // namespace qv::app
