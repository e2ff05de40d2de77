#pragma once

// The four uses of the contact assignment dialog: what each is called, which
// tabs of candidate parents it offers and which frames it shows.

#include <cstdint>
#include <vector>

namespace qv::app {

struct AssignmentTab {
    const char* Caption;
    const char* Classes;  // two-digit class codes, comma-separated
};

struct AssignmentKind {
    const char* Caption;
    int32_t HelpContext;
    std::vector<AssignmentTab> Tabs;
    int32_t TabsPerRow;
    bool Grouping;       // groups of switches or common points: "Group" heads the first column
    bool ReactionType;   // the "Reaction Type" frame under the first tab's list
    bool DelayFrames;    // the two delay frames of a reaction
};

inline constexpr int32_t kContactClassType = 10;
inline constexpr int32_t kSwitchClassType = 2;
inline constexpr int32_t kCommonPointClassType = 5;
inline constexpr int32_t kMotorClassType = 18;
inline constexpr int32_t kCommonPointClass = 6;

inline constexpr int32_t kContactAssignmentHelpContext = 7000;
inline constexpr int32_t kReactionAssignmentHelpContext = 7100;
inline constexpr int32_t kCommonPointGroupHelpContext = 7200;

// The kind of a child of that class type; set type 1 groups switches. Any
// other class type gets the contact kind.
const AssignmentKind& AssignmentKindOf(int32_t childClassType, int32_t setType);

// The tab of the kind whose class list holds the class; -1 when none.
int32_t TabOfClass(const AssignmentKind& kind, int32_t symbolClass);

}  // namespace qv::app
