// Which symbol classes and class types form each family. The numbers are
// those of the class table (SymbolClass 1..61, ClassType 1..20); classes the
// engine gives no behaviour of their own belong to no family.

#include <array>
#include <cstdint>
#include <initializer_list>

#include "convert/rungcoreconvert.h"
#include "engine/rungcore/enums.h"

namespace {

using Members = uint64_t;  // bit v set = value v belongs; values above 63 never do

constexpr Members members(std::initializer_list<int> values) {
    Members set = 0;
    for (int v : values) set |= Members{1} << v;
    return set;
}

constexpr Members range(int first, int last) {
    Members set = 0;
    for (int v = first; v <= last; ++v) set |= Members{1} << v;
    return set;
}

constexpr bool contains(Members set, int32_t value) {
    return value >= 0 && value < 64 && ((set >> value) & 1u) != 0;
}

enum class Takes { Class, ClassType };

struct ClassGroup {
    int32_t number;
    Takes takes;
    Members members;
};

// Pushbutton and multi-position heads, switches and contacts by class.
constexpr Members kPushbuttonHeads = members({CLASS_PUSHBUTTON_HEAD_A, CLASS_PUSHBUTTON_HEAD_B});
constexpr Members kMultiPositionHeads = range(CLASS_MP_HEAD_FIRST, CLASS_MP_HEAD_LAST);
// 27 multi-contact switch; 28, 29 and 30 the switches whose contact
// arrangement is a symbol property (two-pole, two changeover, three-pole).
constexpr Members kMultiContactSwitches = range(CLASS_MULTI_CONTACT_SWITCH, 30);
constexpr Members kSwitches = members({CLASS_SWITCH_NC, CLASS_SWITCH_NO}) | kMultiContactSwitches;
constexpr Members kContacts =
    members({CLASS_CONTACT_NC, CLASS_CONTACT_NO, CLASS_MULTI_WIRE_CONTACT_BLOCK});
// Classes whose own contact conducts in the rest picture (frame 0), and those
// whose own contact conducts only when operated. The head of class 44 closes
// its contact in its first position only.
constexpr Members kClosedAtRest =
    members({CLASS_SWITCH_NC, CLASS_CONTACT_NC, CLASS_PUSHBUTTON_HEAD_A, CLASS_MP_HEAD_LAST});
constexpr Members kOpenAtRest =
    members({CLASS_SWITCH_NO, CLASS_CONTACT_NO, CLASS_PUSHBUTTON_HEAD_B});
constexpr Members kTwoWireRelays = members({CLASS_RELAY_STANDARD, CLASS_RELAY_INTERVAL,
                                            CLASS_RELAY_RECYCLING, CLASS_RELAY_LATCHING});
constexpr Members kRelays = kTwoWireRelays | members({CLASS_RELAY_ALTERNATING,
                                                      CLASS_RELAY_LATCHING_3WIRE,
                                                      CLASS_RELAY_STANDARD_4WIRE});
constexpr Members kCounters = members({CLASS_COUNTER_STANDARD, CLASS_COUNTER_UPDOWN});

// The groups of ISSYMBOLACLASSOF. Groups 2, 4, 6, 8 and 11 are asked with a
// class type (the panel buttons store only the class type), the rest with a
// class. Group 9 has no members.
constexpr std::array<ClassGroup, 16> kGroups{{
    // 1: panel-button assignable: every contact, switch and control head
    {1, Takes::Class, kSwitches | kContacts | kPushbuttonHeads | kMultiPositionHeads},
    // 2: coils, loads, indicators, motors and counters that take load faults
    {2, Takes::ClassType,
     members({CLASSTYPE_HORN, CLASSTYPE_INDICATOR_LIGHT, CLASSTYPE_RELAY_COIL_A,
              CLASSTYPE_RELAY_COIL_B, CLASSTYPE_RELAY_COIL_C, CLASSTYPE_MOTOR,
              CLASSTYPE_COUNTER})},
    // 3 and 4: multi-position switch control heads
    {3, Takes::Class, kMultiPositionHeads},
    {4, Takes::ClassType, members({CLASSTYPE_MP_SWITCH_HEAD})},
    // 5 and 6: pushbutton control heads
    {5, Takes::Class, kPushbuttonHeads},
    {6, Takes::ClassType, members({CLASSTYPE_PUSHBUTTON_HEAD})},
    // 7: switches (27..30 carry class properties); 8: the switch class type
    {7, Takes::Class, kSwitches},
    {8, Takes::ClassType, members({CLASSTYPE_SWITCH})},
    // 10: contacts; 11: the contact class type
    {10, Takes::Class, kContacts},
    {11, Takes::ClassType, members({CLASSTYPE_CONTACT})},
    // 12: closed at rest, so the open and close menu words are exchanged
    {12, Takes::Class, kClosedAtRest},
    // 13: motors
    {13, Takes::Class, members({CLASS_MOTOR_A, CLASS_MOTOR_B})},
    // 14: coils that own contacts: relays and counters
    {14, Takes::Class, kRelays | kCounters},
    // 15: two-wire relays; 16: counters; 17: indicator lights
    {15, Takes::Class, kTwoWireRelays},
    {16, Takes::Class, kCounters},
    {17, Takes::Class, members({CLASS_INDICATOR_LIGHT, CLASS_PUSH_TO_TEST_LIGHT})},
}};

// Families asked by class type.
constexpr Members kLoadTypes =
    members({CLASSTYPE_HORN, CLASSTYPE_INDICATOR_LIGHT, CLASSTYPE_MOTOR});
constexpr Members kLockableTypes = members({CLASSTYPE_SWITCH, CLASSTYPE_CONTACT});
constexpr Members kContactTypes = members(
    {CLASSTYPE_SWITCH, CLASSTYPE_CONTACT, CLASSTYPE_PUSHBUTTON_HEAD, CLASSTYPE_MP_SWITCH_HEAD});

int32_t truth(bool value) { return value ? 1 : 0; }

bool inGroup(int32_t group, int32_t value) {
    for (const ClassGroup& g : kGroups) {
        if (g.number == group) return contains(g.members, value);
    }
    return false;
}

}  // namespace

RUNGCORECONVERT_API int32_t ISSYMBOLACLASSOF(int32_t group, int32_t value) {
    return truth(inGroup(group, value));
}

RUNGCORECONVERT_API int32_t ISALOADCLASS(int32_t classType) {
    return truth(contains(kLoadTypes, classType));
}

RUNGCORECONVERT_API int32_t ISASWITCHCLASS(int32_t symbolClass) {
    return truth(contains(kSwitches, symbolClass));
}

RUNGCORECONVERT_API int32_t ISAMULTIPLECONTACTSWITCHCLASS(int32_t symbolClass) {
    return truth(contains(kMultiContactSwitches, symbolClass));
}

RUNGCORECONVERT_API int32_t ISANYTYPEOFCONTACTCLASS(int32_t symbolClass) {
    return truth(inGroup(1, symbolClass));
}

RUNGCORECONVERT_API int32_t ISANYTYPEOFCONTACTCLASSTYPE(int32_t classType, int32_t symbolClass) {
    return truth(contains(kContactTypes, classType) || inGroup(1, symbolClass));
}

RUNGCORECONVERT_API int32_t ISAMPCONTROLHEADCLASS(int32_t symbolClass) {
    return truth(contains(kMultiPositionHeads, symbolClass));
}

RUNGCORECONVERT_API int32_t ISALOCKABLECONTACT(int32_t classType) {
    return truth(contains(kLockableTypes, classType));
}

RUNGCORECONVERT_API int32_t ISCONTACTCLOSED(int32_t frame, int32_t symbolClass,
                                            int32_t /*rung*/, int32_t /*layer*/,
                                            int32_t /*col*/) {
    if (contains(kClosedAtRest, symbolClass)) return truth(frame == 0);
    if (contains(kOpenAtRest, symbolClass)) return truth(frame != 0);
    return 0;
}
