#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "convert/rungcoreconvert.h"

namespace {

std::set<int32_t> acceptedBy(int32_t (*test)(int32_t), int32_t last) {
    std::set<int32_t> found;
    for (int32_t v = -1; v <= last; ++v) {
        const int32_t answer = test(v);
        EXPECT_TRUE(answer == 0 || answer == 1) << v;
        if (answer != 0) found.insert(v);
    }
    return found;
}

TEST(convertClassFamilies, LoadClassTypes) {
    // Horns, indicator lights and motors: the reset after a run leaves relays
    // (7..9), counters (20) and contacts alone; "Loaded" and "Locked" boxes
    // are motor faults.
    EXPECT_EQ(acceptedBy(ISALOADCLASS, 255), (std::set<int32_t>{3, 4, 18}));
}

TEST(convertClassFamilies, SwitchClasses) {
    EXPECT_EQ(acceptedBy(ISASWITCHCLASS, 255), (std::set<int32_t>{2, 3, 27, 28, 29, 30}));
    EXPECT_EQ(acceptedBy(ISAMULTIPLECONTACTSWITCHCLASS, 255),
              (std::set<int32_t>{27, 28, 29, 30}));
}

TEST(convertClassFamilies, ContactsSwitchesAndHeadsByClass) {
    const std::set<int32_t> expected{2,  3,  23, 24, 27, 28, 29, 30, 31, 32,
                                     37, 38, 39, 40, 41, 42, 43, 44, 60};
    EXPECT_EQ(acceptedBy(ISANYTYPEOFCONTACTCLASS, 255), expected);
    EXPECT_EQ(acceptedBy(ISAMPCONTROLHEADCLASS, 255),
              (std::set<int32_t>{37, 38, 39, 40, 41, 42, 43, 44}));
}

TEST(convertClassFamilies, ContactsSwitchesAndHeadsByClassType) {
    struct Case {
        int32_t classType, symbolClass, expected;
    };
    const Case cases[] = {
        {2, 0, 1},   {10, 0, 1},  {14, 0, 1},  {19, 0, 1},  // the class type decides
        {0, 23, 1},  {-1, 44, 1},                           // or the class does
        {2, 2, 1},   {10, 60, 1}, {14, 31, 1}, {19, 37, 1}, // both agree
        {18, 35, 0}, {7, 7, 0},   {5, 6, 0},   {4, 58, 0},  {1, 1, 0}, {0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ISANYTYPEOFCONTACTCLASSTYPE(c.classType, c.symbolClass), c.expected)
            << "type " << c.classType << " class " << c.symbolClass;
    }
}

TEST(convertClassFamilies, LockableClassTypes) {
    // Pushbutton heads are lockable only when momentary, which the caller
    // tests itself; selector heads are never locked.
    EXPECT_EQ(acceptedBy(ISALOCKABLECONTACT, 255), (std::set<int32_t>{2, 10}));
}

TEST(convertContactClosed, OwnContactByFrame) {
    struct Case {
        int32_t symbolClass, frame, closed;
    };
    const Case cases[] = {
        {2, 0, 1},  {2, 1, 0},  {23, 0, 1}, {23, 1, 0}, {31, 0, 1}, {31, 1, 0},  // closed at rest
        {3, 0, 0},  {3, 1, 1},  {24, 0, 0}, {24, 1, 1}, {32, 0, 0}, {32, 1, 1},  // open at rest
        {44, 0, 1}, {44, 1, 0}, {44, 2, 0},  // three-position head: first position only
        {37, 0, 0}, {43, 3, 0},              // heads without a contact of their own
        {27, 0, 0}, {60, 1, 0}, {28, 0, 0},  // multi-wire symbols: wired by their pattern
        {7, 0, 0},  {5, 1, 0},  {0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ISCONTACTCLOSED(c.frame, c.symbolClass, 3, 1, 4), c.closed)
            << "class " << c.symbolClass << " frame " << c.frame;
        // The cell position does not change the answer.
        EXPECT_EQ(ISCONTACTCLOSED(c.frame, c.symbolClass, 0, 0, 0), c.closed);
    }
}

TEST(convertContactClosed, MenuWordsFollowTheContactState) {
    // The symbol menu offers "Open" when group 12 says the words are
    // exchanged at frame 0, or not exchanged at another frame; that word must
    // be the one that changes the contact's present state.
    for (int32_t symbolClass : {2, 3, 23, 24, 31, 32, 44}) {
        for (int32_t frame = 0; frame <= 2; ++frame) {
            const bool exchanged = ISSYMBOLACLASSOF(12, symbolClass) != 0;
            const bool offersOpen = frame == 0 ? exchanged : !exchanged;
            EXPECT_EQ(offersOpen, ISCONTACTCLOSED(frame, symbolClass, 1, 1, 1) == 1)
                << "class " << symbolClass << " frame " << frame;
        }
    }
}

}  // namespace
