/*
 * Checks the plain functions behind the assignment dialogs, with no window, host or diagram. The
 * tests pass literal arguments and compare the results, so none depends on another or on an order
 * of calls. The kind tests first fetch the table entry for a child's class type and set type, then
 * look a parent's class up in it.
 */
#include <gtest/gtest.h>

#include "app/core/util/text_utils.h"
#include "app/simulation/assignments/assignment_kinds.h"
#include "app/simulation/assignments/assignment_texts.h"
#include "app/simulation/assignments/contact_logic_dialog.h"
#include "app/simulation/assignments/delay_fields.h"

namespace {

using namespace qv::app;

// The middle argument, the layer, comes out last and as a word: rung 12, layer 1, column 3 reads
// "12,3,Horizontal", and layer 0 reads "Vertical".
TEST(AssignmentTexts, PositionsAndCounts) {
    EXPECT_EQ(CellPositionText(12, 1, 3), "12,3,Horizontal");
    EXPECT_EQ(CellPositionText(4, 0, 17), "4,17,Vertical");
    EXPECT_EQ(ItemCountText(0), "No Items Available");
    EXPECT_EQ(ItemCountText(1), "1 Item Available");
    EXPECT_EQ(ItemCountText(5), "5 Items Available");
    EXPECT_EQ(ContactCountText(0), "No Contacts Assigned");
    EXPECT_EQ(ContactCountText(1), "1 Contact Assigned");
    EXPECT_EQ(ContactCountText(12), "12 Contacts Assigned");
}

TEST(AssignmentTexts, WhiteSpaceRunsBecomeOneBlank) {
    EXPECT_EQ(CollapseWhiteSpace("Main  pump"), "Main pump");
    EXPECT_EQ(CollapseWhiteSpace("Main\r\nstarter"), "Main starter");
    // Runs at either end vanish instead of shrinking to a blank.
    EXPECT_EQ(CollapseWhiteSpace("  \tA \r\n\r\n B  "), "A B");
    EXPECT_EQ(CollapseWhiteSpace(" \r\n "), "");
}

TEST(AssignmentTexts, ClassListsNameWholeCodes) {
    // The padding lets a list be searched as text: 7 is sought as "07", and 6 must not match the
    // first digit of "61".
    EXPECT_EQ(ClassCode(7), "07");
    EXPECT_EQ(ClassCode(44), "44");
    EXPECT_TRUE(ClassListHas("07,61", 7));
    EXPECT_TRUE(ClassListHas("07,61", 61));
    EXPECT_FALSE(ClassListHas("07,61", 6));
    EXPECT_FALSE(ClassListHas("07,61", 1));   // "01" is no code of the list
    EXPECT_FALSE(ClassListHas("13,15", 31));  // nor "31" across the comma
    EXPECT_TRUE(ClassListHas("37,38,39,40,41,42,43,44", 44));
}

TEST(AssignmentKinds, EachChildGetsItsKind) {
    const AssignmentKind& contact = AssignmentKindOf(10, 0);
    EXPECT_STREQ(contact.Caption, "Contact Assignment");
    EXPECT_EQ(contact.HelpContext, 7000);
    ASSERT_EQ(contact.Tabs.size(), 8u);
    EXPECT_EQ(contact.TabsPerRow, 5);
    EXPECT_TRUE(contact.ReactionType);
    EXPECT_STREQ(AssignmentKindOf(2, 0).Caption, "Associated Reaction Assignment");
    EXPECT_EQ(AssignmentKindOf(2, 0).HelpContext, 7100);
    EXPECT_TRUE(AssignmentKindOf(2, 0).DelayFrames);
    // The same class type 2 gives another kind when the set type is 1.
    EXPECT_STREQ(AssignmentKindOf(2, 1).Caption, "Switch Grouping");
    EXPECT_TRUE(AssignmentKindOf(2, 1).Grouping);
    EXPECT_STREQ(AssignmentKindOf(5, 0).Caption, "Common Point Group Assignment");
    EXPECT_EQ(AssignmentKindOf(5, 0).HelpContext, 7200);
}

TEST(AssignmentKinds, TheParentsClassChoosesTheTab) {
    const AssignmentKind& contact = AssignmentKindOf(10, 0);
    // Tab -1 means the kind takes no parent of that class. Classes 13 and 15 share tab 3 while 14
    // has tab 4, so ranges of classes would not do.
    const std::pair<int32_t, int32_t> contactTabs[] = {{7, 0},  {61, 0}, {10, 1}, {11, 2}, {13, 3}, {15, 3}, {14, 4},
                                                       {31, 5}, {32, 5}, {37, 6}, {44, 6}, {55, 7}, {56, 7}, {4, -1}};
    for (const auto& [symbolClass, tab] : contactTabs) EXPECT_EQ(TabOfClass(contact, symbolClass), tab) << symbolClass;
    const AssignmentKind& reaction = AssignmentKindOf(2, 0);
    const std::pair<int32_t, int32_t> reactionTabs[] = {{4, 0}, {5, 1}, {58, 1}, {35, 2}, {36, 2}, {7, -1}};
    for (const auto& [symbolClass, tab] : reactionTabs)
        EXPECT_EQ(TabOfClass(reaction, symbolClass), tab) << symbolClass;
}

TEST(DelayValues, PartsMakeSingleSeconds) {
    // 1 * 3600 + 2 * 60 + 3 + 4 / 100 = 3723.04. The comparison is exact, so the sum must round to
    // the same float as the literal.
    EXPECT_EQ(DelaySeconds(1, 2, 3, 4), 3723.04f);
    EXPECT_EQ(DelaySeconds(0, 0, 12, 50), 12.5f);
    EXPECT_EQ(DelaySeconds(23, 59, 59, 99), 86399.99f);
    EXPECT_EQ(DelaySeconds(0, 0, 0, 0), 0.0f);
}

TEST(SwitchPositions, EachHeadHasItsCount) {
    // Classes 37 to 43 have the class less 35 positions, 2 to 8, but 44 breaks the row with 3.
    // Other classes give 0.
    const std::pair<int32_t, int32_t> heads[] = {{44, 3}, {37, 2}, {38, 3}, {39, 4}, {40, 5},
                                                 {41, 6}, {42, 7}, {43, 8}, {7, 0},  {36, 0}};
    for (const auto& [symbolClass, positions] : heads)
        EXPECT_EQ(SwitchPositionsOfClass(symbolClass), positions) << symbolClass;
}

}  // namespace
