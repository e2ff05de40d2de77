/*
 * Joins a child cell to its chosen parent through one of three stores, picked by class type and
 * set type, then writes the child's delays or description and the highlight. Each store first
 * works out how many records will be left once the child has given up its old place, and compares
 * that with the limits before it deletes anything. Pointers are read from the cells again after a
 * deletion, because groups can dissolve or change number on the way. The final steps in
 * StoreAssignment run only when the store reports Stored.
 */
#include "app/simulation/assignments/assignment_storing.h"

#include <map>
#include <vector>

#include "app/core/context/app_context.h"
#include "app/core/util/messages.h"
#include "app/editing/cells/assignment_links.h"
#include "app/editing/cells/cell_texts.h"
#include "app/simulation/assignments/assignment_kinds.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

// The assignment list ends at this record; group numbers stop at the next.
constexpr int32_t kLastAssignmentRecord = 32675;
constexpr int32_t kLastAssignmentGroup = 32767;

// Cells are handed around by position rather than as records, so that each step can fetch the
// pointers as they are at that moment.
struct CellAt {
    int32_t Rung = 0, Layer = 0, Column = 0;
};

// The result is a copy: changing it does nothing until it is passed to SETLADINDEX, and a copy
// taken before a deletion may hold outdated pointers.
LADINDEX readCell(const CellAt& at) {
    LADINDEX cell{};
    GETLADINDEX(at.Rung, at.Layer, at.Column, &cell);
    return cell;
}

void refuse(const std::string& text) { ShowMessage(text, mb::kOk | mb::kIconInformation); }

// How many member records leaving a group frees: the member's own, and the
// last one's too when only one would be left.
int32_t freedByLeaving(int32_t group, int32_t groupTotal) {
    if (group == 0) return 0;
    return groupTotal == 2 ? 2 : 1;
}

// Here AssignmentPtr holds the number of the common-point group. Two cells with the same positive
// number are together already, so the records are left alone; otherwise the child leaves its group
// and joins the parent's, or both start a new one.
AssignmentResult storeCommonPoint(const CellAt& child, const CellAt& parent) {
    const int32_t q = readCell(child).AssignmentPtr;
    int32_t p = readCell(parent).AssignmentPtr;
    if (p > 0 && p == q) return AssignmentResult::Unchanged;
    const int32_t after = GETUBCOMMONPOINTS() - freedByLeaving(q, q != 0 ? GETCOMMONPOINTGROUPTOTAL(q) : 0);
    // A parent in a group costs one new record, a parent without one costs two. With a count of 10
    // and the child leaving a pair for an ungrouped parent, 10 - 2 + 2 = 10 is compared with the
    // limit.
    if (after + (p != 0 ? 1 : 2) > kCommonPointLimit) {
        refuse(kCommonPointLimitText);
        return AssignmentResult::Refused;
    }
    if (q != 0) DELETECOMMONPOINTGROUPMEMBER(child.Rung, child.Layer, child.Column);
    // The deletion works on the shared group table, so the parent's group number is taken afresh
    // instead of reusing the earlier p.
    p = readCell(parent).AssignmentPtr;
    if (p != 0) {
        AddCommonPointMember(child.Rung, child.Layer, child.Column, p);
    } else {
        const int32_t g = GETCOMMONPOINTNEXTGROUPNUMBER();
        AddCommonPointMember(parent.Rung, parent.Layer, parent.Column, g);
        AddCommonPointMember(child.Rung, child.Layer, child.Column, g);
    }
    SORTCOMMONPOINTS();
    return AssignmentResult::Stored;
}

// Switch groups are kept in Assignment2Ptr, so a switch can be in a group and have an ordinary
// assignment in AssignmentPtr as well. A child already in the parent's group is taken out and
// added again, and the result is Stored.
AssignmentResult storeSwitchGroup(const CellAt& child, const CellAt& parent, int32_t childClass) {
    const int32_t q = readCell(child).Assignment2Ptr;
    int32_t p = readCell(parent).Assignment2Ptr;
    const int32_t after = GETUBSWITCHGROUP() - freedByLeaving(q, q != 0 ? GETSWITCHGROUPTOTAL(q) : 0);
    // Leaving a group of two with the parent dissolves it: both join anew.
    const bool parentStays = p != 0 && !(p == q && GETSWITCHGROUPTOTAL(q) == 2);
    // Joining the same group again needs no spare room: with a count of 10, a pair gives 10 - 2 +
    // 2 = 10 and a group of three gives 10 - 1 + 1 = 10.
    if (after + (parentStays ? 1 : 2) > kSwitchGroupLimit) {
        refuse(kSwitchGroupLimitText);
        return AssignmentResult::Refused;
    }
    if (q != 0) DELETESWITCHGROUPMEMBER(child.Rung, child.Layer, child.Column);
    // This must be read after the deletion: if the child and parent were a pair, the parent has
    // lost its group too and the branch for a new group has to run.
    p = readCell(parent).Assignment2Ptr;
    if (p != 0) {
        AddSwitchGroupMember(child.Rung, child.Layer, child.Column, childClass, p);
    } else {
        const int32_t g = GETSWITCHGROUPNEXTGROUPNUMBER();
        AddSwitchGroupMember(parent.Rung, parent.Layer, parent.Column, childClass, g);
        AddSwitchGroupMember(child.Rung, child.Layer, child.Column, childClass, g);
    }
    SORTSWITCHGROUP();
    return AssignmentResult::Stored;
}

// The cells that give up their assignments before the child joins the
// parent: the child, and for a grouped switch the member that carries the
// group's one assignment as well.
std::vector<CellAt> cellsToFree(const AssignmentChoice& choice, const CellAt& child) {
    std::vector<CellAt> freed;
    const LADINDEX cell = readCell(child);
    if (choice.ChildClassType == kSwitchClassType && cell.Assignment2Ptr > 0) {
        if (const int32_t m = ISANYMEMBEROFSWITCHGROUPASSIGNED(cell.Assignment2Ptr); m != 0) {
            LADSWITCHGROUP member{};
            GETLADSWITCHGROUPSTRUCTURE(m, &member);
            freed.push_back({member.Rung, member.Layer, member.Col});
        }
    }
    // The assigned member of the switch group can be the child itself. Listing it twice would
    // count its record twice and try to remove it twice.
    const bool childListed = !freed.empty() && freed[0].Rung == child.Rung && freed[0].Layer == child.Layer &&
                             freed[0].Column == child.Column;
    if (cell.AssignmentPtr != 0 && !childListed) freed.push_back(child);
    return freed;
}

// A parent's AssignmentPtr is its group number and a child's is the same number negated. The
// checks come first and work on counts alone; the removal of old assignments starts after the last
// of them.
AssignmentResult storeAssignment(AppContext& app, const AssignmentChoice& choice, const CellAt& child,
                                 const CellAt& parent) {
    // What freeing the old assignments will change, worked out beforehand:
    // the records each old group loses.
    const std::vector<CellAt> freed = cellsToFree(choice, child);
    std::map<int32_t, int32_t> leaving;  // old group -> its records freed
    for (const CellAt& at : freed) {
        const int32_t ptr = readCell(at).AssignmentPtr;
        // A pointer of -7 counts one record leaving group 7. Cells without a record in the
        // assignment list are passed over, as removing them frees nothing.
        if (ptr < 0 && GETASSIGNMENTINDEXFROMCHILDPOSITION(at.Rung, at.Layer, at.Column) > 0) ++leaving[-ptr];
    }
    int32_t recordsFreed = 0, groupsDissolved = 0;
    for (const auto& [oldGroup, count] : leaving) {
        recordsFreed += count;
        CellAt oldParent;
        // A group that loses as many records as it has, say 2 of 2, disappears and frees its group
        // number as well.
        if (GETPARENTPOSITIONFROMPTR(-oldGroup, 0, &oldParent.Rung, &oldParent.Layer, &oldParent.Column) != 0 &&
            GETTOTALASSIGNMENTS(oldParent.Rung, oldParent.Layer, oldParent.Column) == count)
            ++groupsDissolved;
    }
    const int32_t g = readCell(parent).AssignmentPtr;
    const auto leavingParent = g > 0 ? leaving.find(g) : leaving.end();
    const int32_t leavesParent = leavingParent != leaving.end() ? leavingParent->second : 0;
    if (g > 0) {
        LADSYMBOL symbol{};
        GETLADSYMBOLSTRUCTURE(readCell(parent).SymbolPtr, &symbol);
        const int32_t limit = symbol.Properties.Value1;
        // Children about to leave this same parent do not count against its limit. With a limit of
        // 4, four children and one of them leaving, 3 remain and the join is allowed. A limit of 0
        // or less means no limit.
        const int32_t children = GETTOTALASSIGNMENTS(parent.Rung, parent.Layer, parent.Column) - leavesParent;
        if (limit > 0 && children >= limit) {
            refuse(ContactLimitText(limit));
            return AssignmentResult::Refused;
        }
    }
    // If the leaving records are all the parent has, its group dissolves as well and the parent
    // will need a new group number like one that never had a group.
    const bool parentHeadsGroup =
        g > 0 && !(leavesParent > 0 && leavesParent == GETTOTALASSIGNMENTS(parent.Rung, parent.Layer, parent.Column));
    const int32_t recordsAfter = GETUBLADASSIGNMENT() - recordsFreed;
    const int32_t groupsAfter = GETUBLADASSIGNMENTPTRS() - groupsDissolved;
    if (recordsAfter >= kLastAssignmentRecord || (!parentHeadsGroup && groupsAfter >= kLastAssignmentGroup)) {
        refuse(kAssignmentsFullText);
        return AssignmentResult::Refused;
    }

    // The changes start here. Removing assignments can alter the parent's group number, so it is
    // read again below and g is no longer used.
    for (const CellAt& at : freed) RemoveAssignmentAt(app, at.Rung, at.Layer, at.Column);
    LADASSIGNMENT record{};
    record.Rung = child.Rung;
    record.Layer = child.Layer;
    record.Col = child.Column;
    record.ChildClass = choice.ChildClass;
    record.Mode = choice.Mode;
    int32_t group = readCell(parent).AssignmentPtr;
    // Children are only ever appended to the newest group: an older one is
    // taken out and built again as the newest first.
    if (group > 0 && group < GETUBLADASSIGNMENTPTRS()) {
        // The detached records are handed on to the new group, so the parent keeps its other
        // children; its pointer is then read again for the new number.
        const std::vector<LADASSIGNMENT> members = DetachAssignmentGroup(parent.Rung, parent.Layer, parent.Column);
        CreateAssignmentGroup(parent.Rung, parent.Layer, parent.Column, members);
        group = readCell(parent).AssignmentPtr;
    }
    // After the step above, a parent with a group heads the newest one and the record is appended.
    // A parent without a group gets one, with this record as its first child.
    const int32_t added = group > 0 && group == GETUBLADASSIGNMENTPTRS()
                              ? APPENDASSIGNMENT(&record)
                              : CREATEFIRSTASSIGNMENT(parent.Rung, parent.Layer, parent.Column, &record);
    if (added == -1) {
        refuse(kAssignmentsFullText);
        return AssignmentResult::Refused;
    }
    SORTASSIGNMENTS(readCell(parent).AssignmentPtr);
    return AssignmentResult::Stored;
}

}  // namespace

std::string ContactLimitText(int32_t limit) {
    return "This item has reached it's maximum of " + std::to_string(limit) +
           " contact(s). Additional contacts may not be added.";
}

// Common points are recognised by class type alone. A switch goes to the switch groups only with
// set type 1; with another set type it is stored as an ordinary assignment, like a contact.
AssignmentResult StoreAssignment(AppContext& app, const AssignmentChoice& choice) {
    const CellAt child{choice.ChildRung, choice.ChildLayer, choice.ChildColumn};
    const CellAt parent{choice.ParentRung, choice.ParentLayer, choice.ParentColumn};
    AssignmentResult result;
    if (choice.ChildClassType == kCommonPointClassType)
        result = storeCommonPoint(child, parent);
    else if (choice.ChildClassType == kSwitchClassType && choice.SetType == 1)
        result = storeSwitchGroup(child, parent, choice.ChildClass);
    else
        result = storeAssignment(app, choice, child, parent);
    if (result != AssignmentResult::Stored) return result;

    // Read after the store, so that writing the cell back below keeps the pointers the store has
    // just set.
    LADINDEX cell = readCell(child);
    if (choice.ChildClassType == kSwitchClassType && choice.SetType == 0) {
        cell.Property1 = choice.ActivationDelay;
        // A manual reset is told by the sign: a delay of 5 becomes -5. Zero cannot carry a sign,
        // so it gets a value of its own.
        cell.Property2 = choice.DeactivationDelay;
        if (choice.ManualReset)
            cell.Property2 = choice.DeactivationDelay == 0 ? kManualResetWithoutDelay : -choice.DeactivationDelay;
        SETLADINDEX(child.Rung, child.Layer, child.Column, &cell);
    }
    if (choice.ChildClassType == kContactClassType && cell.DescriptionPtr == 0) {
        // A new contact reads like its coil until it gets a name of its own.
        const std::string description = CellText(parent.Rung, parent.Layer, parent.Column, kCellDescription);
        if (!description.empty()) SetCellText(child.Rung, child.Layer, child.Column, kCellDescription, description);
    }
    // The parent may have had no group, or another number, before the store, so its pointer is
    // read now.
    SETGLBHIGHLIGHTGROUPPTR(0, readCell(parent).AssignmentPtr);
    SETGLBHIGHLIGHTGROUPTYPES(0, choice.ChildClass == kCommonPointClass ? 2 : 1);
    return result;
}

}  // namespace qv::app
