#include "app/editing/cells/assignment_links.h"

#include <cstdlib>

#include "app/core/context/app_context.h"
#include "app/core/util/messages.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

constexpr int32_t kCommonPointClass = 6;
constexpr int32_t kAssignmentHighlight = 1;

int32_t classOfCell(int32_t rung, int32_t layer, int32_t col) {
    const int32_t symbol = GETLADINDEXSYMBOLPTR(rung, layer, col);
    return symbol > 0 ? GETLADSYMBOLCLASS(symbol) : 0;
}

}  // namespace

void CreateAssignmentGroup(int32_t rung, int32_t layer, int32_t col, const std::vector<LADASSIGNMENT>& members) {
    if (members.empty()) return;
    bool refused = CREATEFIRSTASSIGNMENT(rung, layer, col, &members[0]) == -1;
    for (size_t i = 1; i < members.size() && !refused; ++i) refused = APPENDASSIGNMENT(&members[i]) == -1;
    if (refused)
        ShowMessage("The maximum number of assignments has been reached. Additional assignments cannot be added.",
                    mb::kOk | mb::kIconExclamation);
}

int32_t AddCommonPointMember(int32_t rung, int32_t layer, int32_t col, int32_t group) {
    const int32_t n = GETUBCOMMONPOINTS();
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
    SETLADINDEXASSIGNMENT2PTR(rung, layer, col, group);
    return 0;
}

std::vector<LADASSIGNMENT> DetachAssignmentGroup(int32_t rung, int32_t layer, int32_t col) {
    std::vector<LADASSIGNMENT> members;
    const int32_t g = GETLADINDEXASSIGNMENTPTR(rung, layer, col);
    const int32_t groups = GETUBLADASSIGNMENTPTRS();
    if (g <= 0 || g > groups) return members;
    const int32_t start = GETLADASSIGNMENTPTRSSTART(g), end = GETLADASSIGNMENTPTRSEND(g);
    const int32_t total = GETUBLADASSIGNMENT();
    const int32_t k = start >= 1 && end >= start && end <= total ? end - start + 1 : 0;
    for (int32_t i = start; k > 0 && i <= end; ++i) {
        LADASSIGNMENT member{};
        GETLADASSIGNMENTSTRUCTURE(i, &member);
        members.push_back(member);
        SETLADINDEXASSIGNMENTPTR(member.Rung, member.Layer, member.Col, 0);
    }
    if (k > 0) {
        for (int32_t i = end + 1; i <= total; ++i) {
            LADASSIGNMENT later{};
            GETLADASSIGNMENTSTRUCTURE(i, &later);
            SETLADASSIGNMENTSTRUCTURE(i - k, &later);
        }
        RESIZELADASSIGNMENTARRAY(total - k);
    }
    for (int32_t n = g; n < groups; ++n) {
        SETLADASSIGNMENTPTRSSTART(n, GETLADASSIGNMENTPTRSSTART(n + 1) - k);
        SETLADASSIGNMENTPTRSEND(n, GETLADASSIGNMENTPTRSEND(n + 1) - k);
    }
    RESIZELADASSIGNMENTPTRSARRAY(groups - 1);
    SETLADINDEXASSIGNMENTPTR(rung, layer, col, 0);
    // Later groups move down one; a common point's pointer names its
    // common-point group, not an assignment group, and stays.
    DIAGRAMSIZE size{};
    GETDLLDIAGRAMSIZESTRUCTURE(&size);
    for (int32_t r = 1; r <= size.MaxRungs; ++r)
        for (int32_t c = 1; c <= size.MaxCols; ++c)
            for (int32_t l = 0; l <= 1; ++l) {
                const int32_t p = GETLADINDEXASSIGNMENTPTR(r, l, c);
                if (std::abs(p) <= g || classOfCell(r, l, c) == kCommonPointClass) continue;
                SETLADINDEXASSIGNMENTPTR(r, l, c, p > 0 ? p - 1 : p + 1);
            }
    const int32_t highlighted = GETGLBHIGHLIGHTGROUPPTR(0);
    if (highlighted > g && GETGLBHIGHLIGHTGROUPTYPES(0) == kAssignmentHighlight)
        SETGLBHIGHLIGHTGROUPPTR(0, highlighted - 1);
    return members;
}

void RemoveAssignmentAt(AppContext& app, int32_t rung, int32_t layer, int32_t col) {
    if (GETLADINDEXASSIGNMENTPTR(rung, layer, col) == 0) return;
    app.MarkDiagramModified();
    const int32_t record = GETASSIGNMENTINDEXFROMCHILDPOSITION(rung, layer, col);
    const int32_t group = std::abs(GETLADINDEXASSIGNMENTPTR(rung, layer, col));
    int32_t pr = 0, pl = 0, pc = 0;
    if (record > 0 && GETPARENTPOSITIONFROMPTR(group, 0, &pr, &pl, &pc) != 0) {
        const int32_t start = GETLADASSIGNMENTPTRSSTART(group);
        std::vector<LADASSIGNMENT> members = DetachAssignmentGroup(pr, pl, pc);
        if (members.size() > 1) {
            const int32_t at = record - start;
            if (at >= 0 && at < static_cast<int32_t>(members.size())) members.erase(members.begin() + at);
            CreateAssignmentGroup(pr, pl, pc, members);
        }
    }
    SETLADINDEXASSIGNMENTPTR(rung, layer, col, 0);
    SETLADINDEXPROPERTY1(rung, layer, col, 0.0f);
    SETLADINDEXPROPERTY2(rung, layer, col, 0.0f);
    SETLADINDEXDEFECTIVE(rung, layer, col, 0);
}

}  // namespace qv::app
