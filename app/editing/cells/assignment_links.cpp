/*
 * Ties cells into assignment, common-point and switch groups through the engine's arrays, and
 * warns the user when a limit is reached. The two functions that add a member test the limit
 * first, then grow the array, fill its new last slot and write the group into the cell, so a
 * refusal leaves everything as it was.
 */
#include "app/editing/cells/assignment_links.h"

#include <algorithm>

#include "app/core/context/app_context.h"
#include "app/core/util/messages.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

void tellAssignmentsFull() {
    ShowMessage("The maximum number of assignments has been reached. Additional assignments cannot be added.",
                mb::kOk | mb::kIconExclamation);
}

}  // namespace

void CreateAssignmentGroup(int32_t rung, int32_t layer, int32_t col, const std::vector<LADASSIGNMENT>& members) {
    if (OPENASSIGNMENTGROUP(rung, layer, col, members.data(), static_cast<int32_t>(members.size())) != 0)
        tellAssignmentsFull();
}

int32_t AddCommonPointMember(int32_t rung, int32_t layer, int32_t col, int32_t group) {
    const int32_t n = GETUBCOMMONPOINTS();
    // The count is the last used index: at 32668 slot 32669 can still be filled, at 32669 the
    // member is refused.
    if (n >= kCommonPointLimit) {
        ShowMessage(kCommonPointLimitText, mb::kOk | mb::kIconExclamation);
        return -1;
    }
    RESIZECOMMONPOINTARRAY(n + 1);
    const COMMONPOINT member{rung, layer, col};
    SETCOMMONPOINTSTRUCTURE(n + 1, &member);
    SETLADINDEXASSIGNMENTPTR(rung, layer, col, group);
    return 0;
}

int32_t AddSwitchGroupMember(int32_t rung, int32_t layer, int32_t col, int32_t childClass, int32_t group) {
    const int32_t n = GETUBSWITCHGROUP();
    if (n >= kSwitchGroupLimit) {
        ShowMessage(kSwitchGroupLimitText, mb::kOk | mb::kIconExclamation);
        return -1;
    }
    RESIZELADSWITCHGROUPARRAY(n + 1);
    const LADSWITCHGROUP member{childClass, rung, layer, col};
    SETLADSWITCHGROUPSTRUCTURE(n + 1, &member);
    // This is the cell's second link, apart from the one a common point uses.
    SETLADINDEXASSIGNMENT2PTR(rung, layer, col, group);
    return 0;
}

std::vector<LADASSIGNMENT> DetachAssignmentGroup(int32_t rung, int32_t layer, int32_t col) {
    // A group holds no more children than the list.
    std::vector<LADASSIGNMENT> members(static_cast<size_t>(std::max(GETUBLADASSIGNMENT(), 0)));
    // The list was sized for the largest possible group and is cut here to the number of members
    // the engine reports.
    members.resize(static_cast<size_t>(
        DETACHASSIGNMENTGROUP(rung, layer, col, members.data(), static_cast<int32_t>(members.size()))));
    return members;
}

void RemoveAssignmentAt(AppContext& app, int32_t rung, int32_t layer, int32_t col) {
    // A cell without a link returns before the diagram is marked as modified.
    if (GETLADINDEXASSIGNMENTPTR(rung, layer, col) == 0) return;
    app.MarkDiagramModified();
    if (REMOVEASSIGNMENTCHILD(rung, layer, col) != 0) tellAssignmentsFull();
    SETLADINDEXPROPERTY1(rung, layer, col, 0.0f);
    SETLADINDEXPROPERTY2(rung, layer, col, 0.0f);
    SETLADINDEXDEFECTIVE(rung, layer, col, 0);
}

}  // namespace qv::app
