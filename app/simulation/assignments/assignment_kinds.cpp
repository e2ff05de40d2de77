/*
 * Holds the fixed tables that shape the assignment dialog: caption, help page, tabs with their
 * symbol classes, and which extra controls appear. The child's class type and the set type choose
 * the table, and a class number can be traced back to its tab.
 */
#include "app/simulation/assignments/assignment_kinds.h"

#include "app/simulation/assignments/assignment_texts.h"

namespace qv::app {

// The tables are static, so the returned reference stays valid and the dialog can keep a pointer
// to it.
const AssignmentKind& AssignmentKindOf(int32_t childClassType, int32_t setType) {
    // Standard Relays must stay first, because the dialog offers the reaction options on tab 0
    // only. After the tabs come the tabs per row, then the flags for grouping, reaction options
    // and delay frames.
    static const AssignmentKind contact{"Contact Assignment",
                                        kContactAssignmentHelpContext,
                                        {{"Standard Relays", "07,61"},
                                         {"Interval Relays", "10"},
                                         {"Recycling Relays", "11"},
                                         {"Latching Relays", "13,15"},
                                         {"Alternating Relays", "14"},
                                         {"Pushbuttons", "31,32"},
                                         {"Multi-Position Switches", "37,38,39,40,41,42,43,44"},
                                         {"Counters", "55,56"}},
                                        5,
                                        false,
                                        true,
                                        false};
    static const AssignmentKind reaction{"Associated Reaction Assignment",
                                         kReactionAssignmentHelpContext,
                                         {{"Horns/Buzzers", "04"}, {"Indicator Lights", "05,58"}, {"Motors", "35,36"}},
                                         3,
                                         false,
                                         false,
                                         true};
    // The switch grouping has no help page of its own: the dialog's.
    static const AssignmentKind switches{"Switch Grouping", kContactAssignmentHelpContext, {{"Switches", "02,03,27"}},
                                         1, true, false, false};
    static const AssignmentKind commonPoints{"Common Point Group Assignment",
                                             kCommonPointGroupHelpContext,
                                             {{"Common Points", "06"}},
                                             1,
                                             true,
                                             false,
                                             false};
    // Only switches look at setType: 1 groups them, any other value assigns a reaction. Class
    // types not named here get the contact table.
    if (childClassType == kSwitchClassType) return setType == 1 ? switches : reaction;
    if (childClassType == kCommonPointClassType) return commonPoints;
    return contact;
}

// The first tab that lists the class wins. Among the contact tabs class 15 gives 3; a class on no
// tab gives -1, and the dialog then falls back to the remembered tab.
int32_t TabOfClass(const AssignmentKind& kind, int32_t symbolClass) {
    for (size_t t = 0; t < kind.Tabs.size(); ++t)
        if (ClassListHas(kind.Tabs[t].Classes, symbolClass)) return static_cast<int32_t>(t);
    return -1;
}

}  // namespace qv::app
