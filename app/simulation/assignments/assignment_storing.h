#pragma once

// Storing the choice of the contact assignment dialog: the child joins the
// chosen parent's assignment group, common-point group or switch group, with
// a reaction's delays. Every limit is checked before anything changes, so a
// refused assignment leaves the child as it was.

#include <cstdint>
#include <string>

namespace qv::app {

class AppContext;

struct AssignmentChoice {
    int32_t ChildRung = 0, ChildLayer = 0, ChildColumn = 0;
    int32_t ChildClassType = 0, ChildClass = 0, SetType = 0;
    int32_t ParentRung = 0, ParentLayer = 0, ParentColumn = 0;
    int32_t Mode = 0;  // 0 instantaneous, 1 delayed; a motor: 0 normal run, 1 overloaded
    // A reaction's delays in seconds; a manual reset stores the second negated.
    float ActivationDelay = 0, DeactivationDelay = 0;
    bool ManualReset = false;
};

enum class AssignmentResult {
    Stored,
    Unchanged,  // the child already was in the parent's group
    Refused,    // a limit was reached; the message was shown
};

// The refusal of a parent that has all the children its symbol allows.
std::string ContactLimitText(int32_t limit);
inline constexpr const char* kAssignmentsFullText =
    "The maximum number of assignments has been reached. This assignment cannot be added.";

// The manual reset's value for no delay.
inline constexpr float kManualResetWithoutDelay = -999999.0f;

AssignmentResult StoreAssignment(AppContext& app, const AssignmentChoice& choice);

}  // namespace qv::app
