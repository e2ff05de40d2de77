// The class groups checked against what their callers rely on: the run-mode
// clicks, the panel buttons, the symbol menu, the tool tips, the delete
// question, the symbol properties dialog and the symbol information pictures.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "convert/rungcoreconvert.h"

namespace {

constexpr int32_t kLastClass = 61;
constexpr int32_t kLastClassType = 20;

std::set<int32_t> groupMembers(int32_t group, int32_t last) {
    std::set<int32_t> found;
    for (int32_t v = 0; v <= last; ++v) {
        const int32_t answer = ISSYMBOLACLASSOF(group, v);
        EXPECT_TRUE(answer == 0 || answer == 1) << "group " << group << " value " << v;
        if (answer != 0) found.insert(v);
    }
    return found;
}

std::set<int32_t> classRange(int32_t first, int32_t last) {
    std::set<int32_t> s;
    for (int32_t v = first; v <= last; ++v) s.insert(v);
    return s;
}

std::set<int32_t> unite(std::initializer_list<std::set<int32_t>> sets) {
    std::set<int32_t> all;
    for (const auto& s : sets) all.insert(s.begin(), s.end());
    return all;
}

TEST(convertClassGroups, MembersOfEveryGroup) {
    struct Case {
        int32_t group;
        int32_t last;  // classes go up to 61, class types up to 20
        std::set<int32_t> members;
    };
    const std::set<int32_t> mpHeads = classRange(37, 44);
    const std::set<int32_t> switches{2, 3, 27, 28, 29, 30};
    const std::set<int32_t> contacts{23, 24, 60};
    const std::set<int32_t> pushbuttons{31, 32};
    const std::vector<Case> cases{
        {1, kLastClass, unite({switches, contacts, pushbuttons, mpHeads})},
        {2, kLastClassType, {3, 4, 7, 8, 9, 18, 20}},
        {3, kLastClass, mpHeads},
        {4, kLastClassType, {19}},
        {5, kLastClass, pushbuttons},
        {6, kLastClassType, {14}},
        {7, kLastClass, switches},
        {8, kLastClassType, {2}},
        {9, kLastClass, {}},
        {10, kLastClass, contacts},
        {11, kLastClassType, {10}},
        {12, kLastClass, {2, 23, 31, 44}},
        {13, kLastClass, {35, 36}},
        {14, kLastClass, {7, 10, 11, 13, 14, 15, 61, 55, 56}},
        {15, kLastClass, {7, 10, 11, 13}},
        {16, kLastClass, {55, 56}},
        {17, kLastClass, {5, 58}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group);
        EXPECT_EQ(groupMembers(c.group, c.last), c.members);
    }
}

TEST(convertClassGroups, UnknownGroupsAndValuesBelongNowhere) {
    for (int32_t group : {-1, 0, 9, 18, 100}) {
        EXPECT_TRUE(groupMembers(group, 255).empty()) << group;
    }
    for (int32_t group = 1; group <= 17; ++group) {
        EXPECT_EQ(ISSYMBOLACLASSOF(group, -1), 0);
        EXPECT_EQ(ISSYMBOLACLASSOF(group, 64), 0);
        EXPECT_EQ(ISSYMBOLACLASSOF(group, 70), 0);
    }
}

TEST(convertClassGroups, FactsTheCallersNameOutright) {
    EXPECT_EQ(ISSYMBOLACLASSOF(5, 31), 1);
    EXPECT_EQ(ISSYMBOLACLASSOF(5, 32), 1);
    EXPECT_EQ(ISSYMBOLACLASSOF(13, 35), 1);
    EXPECT_EQ(ISSYMBOLACLASSOF(13, 36), 1);
    for (int32_t c = 37; c <= 44; ++c) EXPECT_EQ(ISSYMBOLACLASSOF(3, c), 1) << c;
    // The push-to-test light is in group 2 by its class type (indicator).
    EXPECT_EQ(ISSYMBOLACLASSOF(2, 4), 1);
    // Motors take the open and shorted faults on a plain click.
    EXPECT_EQ(ISSYMBOLACLASSOF(2, 18), 1);
}

TEST(convertClassGroups, PanelButtonsFindOneActionGroupPerStoredClassType) {
    // The assignment dialog stores class types 2, 10, 14 and 19; each must
    // fall in exactly one of the four groups that choose the action texts.
    for (int32_t type = 0; type <= kLastClassType; ++type) {
        const int32_t hits = ISSYMBOLACLASSOF(8, type) + ISSYMBOLACLASSOF(11, type) +
                             ISSYMBOLACLASSOF(4, type) + ISSYMBOLACLASSOF(6, type);
        const bool stored = type == 2 || type == 10 || type == 14 || type == 19;
        EXPECT_EQ(hits, stored ? 1 : 0) << "class type " << type;
    }
}

TEST(convertClassGroups, PanelButtonAssignableCoversEveryKindTheButtonsOperate) {
    // Moving or deleting a symbol updates the panel buttons for group 1 (and
    // 3): every contact, switch and control head must be in it.
    EXPECT_EQ(groupMembers(1, kLastClass),
              unite({groupMembers(3, kLastClass), groupMembers(5, kLastClass),
                     groupMembers(7, kLastClass), groupMembers(10, kLastClass)}));
}

TEST(convertClassGroups, SymbolPropertiesOfSwitchesAreForClasses27To30) {
    // The dialog shows contact arrangements for group 7 classes other than 2, 3.
    std::set<int32_t> withPictures = groupMembers(7, kLastClass);
    withPictures.erase(2);
    withPictures.erase(3);
    EXPECT_EQ(withPictures, (std::set<int32_t>{27, 28, 29, 30}));
}

// The symbol information window: the first test that holds picks the picture.
int32_t informationPicture(int32_t symbolClass) {
    if (ISSYMBOLACLASSOF(13, symbolClass)) return 28;
    if (ISSYMBOLACLASSOF(10, symbolClass)) return 29;
    if (ISSYMBOLACLASSOF(16, symbolClass)) return 30;
    if (symbolClass == 4) return 31;
    if (symbolClass == 15) return 32;
    if (ISSYMBOLACLASSOF(17, symbolClass)) return 33;
    if (symbolClass == 14) return 34;
    if (symbolClass == 61) return 47;
    if (ISSYMBOLACLASSOF(15, symbolClass)) return 35;
    if (ISSYMBOLACLASSOF(3, symbolClass)) return 36;
    if (ISSYMBOLACLASSOF(5, symbolClass)) return 37;
    if (ISSYMBOLACLASSOF(7, symbolClass)) return 38;
    return 0;
}

TEST(convertClassGroups, InformationPictureNamesEachFamily) {
    struct Case {
        int32_t symbolClass, picture;
    };
    const Case cases[] = {
        {35, 28}, {36, 28},                       // motors
        {23, 29}, {24, 29}, {60, 29},             // contacts
        {55, 30}, {56, 30},                       // counters
        {4, 31}, {15, 32}, {14, 34}, {61, 47},    // by class number
        {5, 33}, {58, 33},                        // indicator lights
        {7, 35}, {10, 35}, {11, 35}, {13, 35},    // two-wire relays
        {37, 36}, {44, 36},                       // selector switches
        {31, 37}, {32, 37},                       // pushbuttons
        {2, 38}, {3, 38}, {27, 38}, {30, 38},     // switches
        {6, 0}, {25, 0}, {26, 0}, {1, 0},         // no picture
    };
    for (const Case& c : cases) {
        EXPECT_EQ(informationPicture(c.symbolClass), c.picture) << "class " << c.symbolClass;
    }
}

TEST(convertClassGroups, OwnersOfContactsAndOwnersOfSwitchesAreTold) {
    // Tool tip and delete question: relays (14), pushbuttons (5) and selector
    // heads (3) own contacts; loads and motors own switches and must not be
    // named as owning contacts.
    for (int32_t owner : {7, 10, 11, 13, 14, 15, 61, 55, 56, 31, 32, 37, 44}) {
        const int32_t contactOwner =
            ISSYMBOLACLASSOF(14, owner) + ISSYMBOLACLASSOF(5, owner) + ISSYMBOLACLASSOF(3, owner);
        EXPECT_EQ(contactOwner, 1) << "class " << owner;
        EXPECT_EQ(ISSYMBOLACLASSOF(13, owner), 0) << "class " << owner;
    }
    for (int32_t owner : {4, 5, 58, 35, 36}) {
        EXPECT_EQ(ISSYMBOLACLASSOF(14, owner) + ISSYMBOLACLASSOF(5, owner) +
                      ISSYMBOLACLASSOF(3, owner),
                  0)
            << "class " << owner;
    }
}

}  // namespace
