#pragma once

// Assignment, common-point and switch-group links of cells.

#include <cstdint>
#include <vector>

#include "engine/rungcore/records.h"

namespace qv::app {

class AppContext;

inline constexpr int32_t kCommonPointLimit = 32669;
inline constexpr int32_t kSwitchGroupLimit = 32669;

inline constexpr const char* kCommonPointLimitText =
    "The maximum number of grouped common points has been reached. Additional common points cannot be added "
    "without first deleting some of the existing grouped common points.";
inline constexpr const char* kSwitchGroupLimitText =
    "The maximum number of grouped switches has been reached. Additional switches cannot be added without first "
    "deleting some of the existing grouped switches.";

// Creates the parent's group from the members in order; members past the
// assignment limit are dropped after a warning.
void CreateAssignmentGroup(int32_t rung, int32_t layer, int32_t col, const std::vector<LADASSIGNMENT>& members);

// 0 added, -1 limit reached (warned).
int32_t AddCommonPointMember(int32_t rung, int32_t layer, int32_t col, int32_t group);
int32_t AddSwitchGroupMember(int32_t rung, int32_t layer, int32_t col, int32_t childClass, int32_t group);

// Removes the parent's group; its members come back in order. Later groups
// are renumbered down by one.
std::vector<LADASSIGNMENT> DetachAssignmentGroup(int32_t rung, int32_t layer, int32_t col);

// Takes the child out of its group; the others are regrouped in order.
void RemoveAssignmentAt(AppContext& app, int32_t rung, int32_t layer, int32_t col);

}  // namespace qv::app
