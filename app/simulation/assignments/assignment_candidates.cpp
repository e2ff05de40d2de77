/*
 * Builds the list of ladder cells that a given cell, the child, can be assigned to, and finds the
 * line for its present assignment. ReadAssignmentChild must run first: it copies the child's
 * pointers and its parent's position from the engine. ListCandidates then scans the used part of
 * the diagram, keeps cells of the wanted classes and compares each with that copy.
 * AssignmentLineText and IsOverloadLine work on the finished items.
 */
#include "app/simulation/assignments/assignment_candidates.h"

#include <cstdlib>
#include <cstring>

#include "app/editing/cells/cell_info.h"
#include "app/simulation/assignments/assignment_kinds.h"
#include "app/simulation/assignments/assignment_texts.h"
#include "engine/rungcore.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

constexpr const char* kNotAssigned = "<Not Assigned>";
constexpr const char* kNoDescription = "No Description";

std::string className(int32_t symbolClass) {
    SYMBOLCLASSINFO info{};
    GETCLASSSTRUCTURE(symbolClass, &info);
    return cp1252ToUtf8(TrimmedField(info.Name, sizeof info.Name));
}

// Relays whose contacts all wait for the relay's own timing.
bool delayedByDefault(int32_t symbolClass) {
    return symbolClass == 10 || symbolClass == 11 || symbolClass == 13 || symbolClass == 15;
}

// These classes get two lines in the list, one for normal run and one for overload.
bool isMotorClass(int32_t symbolClass) { return symbolClass == 35 || symbolClass == 36; }

// The first column: the group of a grouping kind, else the class's name; a
// star marks the child's present group or parent.
std::string firstColumn(const AssignmentChild& child, const LADINDEX& cell, int32_t symbolClass) {
    // The child's kind decides what the column shows, not the class of the cell being listed.
    const bool grouping = AssignmentKindOf(child.ClassType, child.SetType).Grouping;
    if (grouping) {
        const bool switches = child.ClassType == kSwitchClassType;
        // Switches keep their group in Assignment2Ptr, other grouping kinds in AssignmentPtr.
        const int32_t group = switches ? cell.Assignment2Ptr : cell.AssignmentPtr;
        const int32_t own = switches ? child.Assignment2Ptr : child.AssignmentPtr;
        if (group == 0) return kNotAssigned;
        // The star compares signed values while the number is shown unsigned: group -3 reads "* 3"
        // for a child holding -3, but "3" for a child holding 3.
        return (group == own ? "* " : "") + std::to_string(std::abs(group));
    }
    // Signs are ignored because a child can hold the negative of its parent's pointer. Zero is
    // ruled out first, or every unassigned cell would match an unassigned child.
    const bool current = child.AssignmentPtr != 0 && std::abs(child.AssignmentPtr) == std::abs(cell.AssignmentPtr);
    return (current ? "* " : "") + className(symbolClass);
}

bool isPresentParent(const AssignmentChild& child, const AssignmentListItem& item, const LADINDEX& cell) {
    // A grouped switch: the first other member of its group.
    if (child.ClassType == kSwitchClassType && child.SetType == 1)
        return child.Assignment2Ptr > 0 && cell.Assignment2Ptr == child.Assignment2Ptr;
    // Both lines of a motor have the same position, so only the mode tells which one the child
    // uses.
    if (isMotorClass(item.Class))
        return child.HasParent && item.Rung == child.ParentRung && item.Layer == child.ParentLayer &&
               item.Column == child.ParentColumn && item.Mode == child.Mode;
    // Common points share the same positive pointer with the child.
    if (item.Class == kCommonPointClass) return child.AssignmentPtr >= 1 && child.AssignmentPtr == cell.AssignmentPtr;
    // Otherwise the child holds the parent's pointer negated: a child with -7 belongs to the cell
    // with 7. A child with 0 has no parent here.
    return child.AssignmentPtr < 0 && cell.AssignmentPtr == -child.AssignmentPtr;
}

}  // namespace

// Set type 1 takes the parent from the switch group; other types ask the engine by pointer and
// class.
AssignmentChild ReadAssignmentChild(int32_t rung, int32_t layer, int32_t col, int32_t classType, int32_t symbolClass,
                                    int32_t setType) {
    AssignmentChild child;
    child.Rung = rung;
    child.Layer = layer;
    child.Column = col;
    child.ClassType = classType;
    child.Class = symbolClass;
    child.SetType = setType;
    LADINDEX cell{};
    GETLADINDEX(rung, layer, col, &cell);
    child.AssignmentPtr = cell.AssignmentPtr;
    child.Assignment2Ptr = cell.Assignment2Ptr;
    child.Property1 = cell.Property1;
    child.Property2 = cell.Property2;
    if (setType == 1) {
        // Without a group the index is 0, and the parent fields keep their defaults.
        const int32_t first = cell.Assignment2Ptr > 0 ? GETSWITCHGROUPFIRSTINDEX(cell.Assignment2Ptr) : 0;
        if (first > 0) {
            LADSWITCHGROUP member{};
            GETLADSWITCHGROUPSTRUCTURE(first, &member);
            child.HasParent = true;
            child.ParentRung = member.Rung;
            child.ParentLayer = member.Layer;
            child.ParentColumn = member.Col;
        }
        // Leaves before the assignment index and mode are looked up, so for a grouped switch these
        // keep their defaults.
        return child;
    }
    if (symbolClass != kCommonPointClass) {
        child.AssignmentIndex = GETASSIGNMENTINDEXFROMCHILDPOSITION(rung, layer, col);
        // A child with no assignment index counts as mode 0.
        child.Mode = child.AssignmentIndex > 0 ? GETLADASSIGNMENTMODE(child.AssignmentIndex) : 0;
    }
    // The engine writes the parent's position through the three pointers; a result other than 0
    // means a parent was found.
    child.HasParent = GETPARENTPOSITIONFROMPTR(cell.AssignmentPtr, symbolClass, &child.ParentRung,
                                               &child.ParentLayer, &child.ParentColumn) != 0;
    return child;
}

// Goes through rungs, then columns, then the two layers, and that is the order of the list.
// Selected is the first matching line and stays as it was when none matches.
CandidateList ListCandidates(const AssignmentChild& child, const std::string& tabClasses) {
    CandidateList list;
    // The second argument picks the axis: 0 for rungs, 1 for columns.
    const int32_t firstRung = GETRUNGUSAGESTART(0, 0), lastRung = GETRUNGUSAGEEND(0, 0);
    const int32_t firstCol = GETRUNGUSAGESTART(0, 1), lastCol = GETRUNGUSAGEEND(0, 1);
    // A first rung below 1 ends the loop before its first pass, giving an empty list; the column
    // loop does the same.
    for (int32_t rung = firstRung; rung >= 1 && rung <= lastRung; ++rung) {
        for (int32_t col = firstCol; col >= 1 && col <= lastCol; ++col) {
            for (int32_t layer = 0; layer <= 1; ++layer) {
                // The child is never offered as its own parent.
                if (rung == child.Rung && layer == child.Layer && col == child.Column) continue;
                LADINDEX cell{};
                GETLADINDEX(rung, layer, col, &cell);
                // A cell without a symbol has nothing to assign to.
                if (cell.SymbolPtr <= 0) continue;
                const int32_t symbolClass = GETLADSYMBOLCLASS(cell.SymbolPtr);
                if (!ClassListHas(tabClasses, symbolClass)) continue;
                const std::string description = CellDescriptionLine(rung, layer, col, kNoDescription);
                AssignmentListItem item;
                item.Rung = rung;
                item.Layer = layer;
                item.Column = col;
                item.Class = symbolClass;
                item.First = firstColumn(child, cell, symbolClass);
                item.Position = CellPositionText(rung, layer, col);
                if (isMotorClass(symbolClass)) {
                    // The same item is pushed twice with different text and mode. The second line
                    // has a blank first column and position but keeps rung, layer and column, so
                    // it still refers to the motor's cell.
                    item.Description = description + " [Normal Run]";
                    item.Mode = 0;
                    list.Items.push_back(item);
                    item.First.clear();
                    item.Description = description + " [Overloaded]";
                    item.Position.clear();
                    item.Mode = 1;
                } else {
                    item.Description = description;
                    item.Mode = delayedByDefault(symbolClass) ? 1 : 0;
                }
                list.Items.push_back(item);
                // A motor has just added two lines, so its normal run line is second from the end:
                // with 6 items that is index 4. The overload line, index 5, is tested by the next
                // check like any other last line.
                if (isMotorClass(symbolClass) && list.Selected < 0 &&
                    isPresentParent(child, list.Items[list.Items.size() - 2], cell))
                    list.Selected = static_cast<int32_t>(list.Items.size()) - 2;
                if (list.Selected < 0 && isPresentParent(child, list.Items.back(), cell))
                    list.Selected = static_cast<int32_t>(list.Items.size()) - 1;
            }
        }
    }
    return list;
}

// The overload line of a motor described as "Pump" becomes "|Pump [Overloaded]|", with both outer
// columns empty.
std::string AssignmentLineText(const AssignmentListItem& item) {
    return item.First + "|" + item.Description + "|" + item.Position;
}

// Mode cannot be used for this test, since some relays also carry mode 1. The tag must stay
// identical to the one ListCandidates writes.
bool IsOverloadLine(const AssignmentListItem& item) {
    return item.Description.find("[Overloaded]") != std::string::npos;
}

}  // namespace qv::app
