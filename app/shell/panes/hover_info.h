#pragma once

// What lies under the pointer over a diagram window: the rung, column and
// type panels of the status bar, the window's tool tip telling the hovered
// symbol's electrical relations, and those related cells highlighted.

#include <QPoint>
#include <cstdint>
#include <functional>
#include <string>

namespace qv::app {

class AppContext;

// The facts of one hovered symbol cell its tool tip is made from.
struct SymbolHoverFacts {
    int32_t AssignmentPtr = 0;  // > 0 owns contacts, < 0 assigned to a parent
    int32_t SwitchGroup = 0;    // 0 none
    int32_t SwitchGroupTotal = 0;
    int32_t ClassType = 0;
    int32_t SymbolClass = 0;
    int32_t Assignments = 0;      // members of the cell's own assignment group
    int32_t CommonPointMembers = 0;
    std::string ParentDescription;  // the parent's description as stored
};

// Highlight slots a hover sets: (group, type) for slots 1 and 2.
struct HoverHighlight {
    int32_t Group1 = 0, Type1 = 0, Group2 = 0, Type2 = 0;
};

// The description as the tool tip quotes it: placeholder when empty, line
// breaks and runs of blanks made single blanks, capitals.
std::string HoverDescription(std::string text);

// The tool tip of a symbol and the highlight it sets. `isClassOf` answers
// whether a symbol class belongs to a class group.
std::string SymbolToolTip(const SymbolHoverFacts& facts, const std::function<bool(int32_t, int32_t)>& isClassOf,
                          HoverHighlight* highlight = nullptr);

// Remembers the cell on which the context menu acts.
int32_t SetPopupCell(AppContext& app, int32_t window, int32_t rung, int32_t layer, int32_t column, int32_t hotArea);
void ClearPopupCell(AppContext& app);
// The three hover panels; a zero rung or column shows an empty panel.
void ShowHoverInfo(AppContext& app, const std::string& typeText, int32_t rung, int32_t column);
void ClearHoverInfo(AppContext& app);
// What the hover shows no longer holds, though the pointer kept its cell
// (a drag given up took its symbol back): it all goes, cell, texts and
// link highlight, and the next look at the pointer tells what lies there.
void ForgetHover(AppContext& app);
// The rest action: clears the hover when nothing lies at `point`.
void ShowHotAreaInfo(AppContext& app, int32_t window, QPoint point);
// Shows what cell lies under `point`; 11 over a cell, -1 otherwise.
int32_t ShowCellInfo(AppContext& app, int32_t window, QPoint point, bool showEmpty);

}  // namespace qv::app
