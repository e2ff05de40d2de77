/*
 * Checks the symbol menu as plain data, without opening a window. A cell description and the state
 * of its class go into SymbolMenuItems, which returns the items in order, each with a caption, a
 * code and a check mark. The class's menu bits say which entries may appear, while the cell's
 * class, frame, fault and assignment settle the wording, the code and the mark. FitSymbolMenu then
 * cuts such a list down to a number of slots. The tests mostly look items up by exact caption, so
 * a changed word fails them as surely as a changed code.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/editing/cells/cell_info.h"
#include "app/editing/menus/symbol_menu.h"

namespace {

using qv::app::CurrentCellInfo;
using qv::app::SymbolMenuItem;
using qv::app::SymbolMenuState;

// Number n becomes bit n, so bits({3, 7}) is 8 | 128 = 136. The order of the numbers and repeats
// make no difference; they must stay below the width of int32_t.
int32_t bits(std::initializer_list<int32_t> numbers) {
    int32_t mask = 0;
    for (int32_t n : numbers) mask |= 1 << n;
    return mask;
}

// The menu entries of the shipped classes used here (class table).
const int32_t kContactBits = bits({3, 4, 17, 18, 8, 6, 5, 7, 21, 23});
// Against the contact's set this one lacks 17 and adds 20 and 25.
const int32_t kSwitchBits = bits({3, 4, 18, 8, 6, 5, 7, 20, 21, 25, 23});
const int32_t kSelectorBits = bits({3, 4, 17, 18, 14, 15, 5, 16, 21, 25, 23});
const int32_t kLightBits = bits({3, 4, 17, 18, 1, 5, 21, 25, 23});
// Carries 9 where the contact and switch sets carry 8.
const int32_t kPushbuttonBits = bits({3, 4, 17, 18, 9, 6, 5, 21, 25, 23});

// What is not set here keeps the struct's defaults; the tests count on such a cell being
// unassigned, without a fault and with a clear bit property.
CurrentCellInfo cellOf(int32_t symbolClass, int32_t classType, int32_t frame = 0) {
    CurrentCellInfo cell;
    cell.SymbolPtr = 7;
    cell.Class = symbolClass;
    cell.ClassType = classType;
    cell.Frame = frame;
    return cell;
}

// The type name goes into the captions: "Relay Coil" gives "Delete Relay Coil".
SymbolMenuState stateOf(int32_t menuBits, int32_t frames, const std::string& typeName) {
    SymbolMenuState state;
    state.MenuBits = menuBits;
    state.MaxFrames = frames;
    state.ClassTypeName = typeName;
    return state;
}

// The captions in order, a separator as "-".
std::vector<std::string> captions(const std::vector<SymbolMenuItem>& items) {
    std::vector<std::string> out;
    for (const SymbolMenuItem& item : items) out.push_back(item.Caption);
    return out;
}

// Returns the first match as a pointer into the given vector, or nullptr. The pointer is good only
// while that vector lives, so a call on a temporary list must use the result within the same
// expression.
const SymbolMenuItem* find(const std::vector<SymbolMenuItem>& items, const std::string& caption) {
    for (const SymbolMenuItem& item : items)
        if (item.Caption == caption) return &item;
    return nullptr;
}

// The code follows the frame and the word follows the class: frame 0 gives 3 and frame 1 gives 4,
// for both kinds of contact. At frame 0 class 24 therefore reads "Close Contact" and class 23
// "Open Contact", both with code 3.
TEST(SymbolMenuItems, AnOpenContactOffersCloseThenOpenAndAClosedAtRestContactTheOpposite) {
    struct Case {
        int32_t symbolClass, frame;
        const char* word;
        int32_t code;
    } cases[] = {
        {24, 0, "Close Contact", 3},  // normally open
        {24, 1, "Open Contact", 4},
        {23, 0, "Open Contact", 3},  // normally closed: the words exchanged
        {23, 1, "Close Contact", 4},
    };
    for (const Case& c : cases) {
        const auto items = qv::app::SymbolMenuItems(cellOf(c.symbolClass, 10, c.frame), stateOf(kContactBits, 2, "Contact"));
        const SymbolMenuItem* item = find(items, c.word);
        ASSERT_NE(item, nullptr) << c.symbolClass << " frame " << c.frame;
        EXPECT_EQ(item->Code, c.code);
        const std::string other = std::string(c.word) == "Close Contact" ? "Open Contact" : "Close Contact";
        EXPECT_EQ(find(items, other), nullptr) << "one state item only";
    }
    // The whole menu of an unassigned normally open contact, in order.
    const auto items = qv::app::SymbolMenuItems(cellOf(24, 10), stateOf(kContactBits, 2, "Contact"));
    // Lock and Highlight Assignment Group are not in this list, though the same menu bits offer
    // both once the contact is assigned.
    EXPECT_EQ(captions(items),
              (std::vector<std::string>{"Delete Contact", "Rotate 180 Degrees", "Flip Vertically", "Flip Horizontally", "-",
                                        "Close Contact", "-", "Assignment...", "-", "Set Connecting Line Styles...",
                                        "-", "Symbol Information..."}));
}

TEST(SymbolMenuItems, SwitchesSayTheirOwnWords) {
    auto items = qv::app::SymbolMenuItems(cellOf(3, 2), stateOf(kSwitchBits, 2, "Switch"));
    EXPECT_NE(find(items, "Close Switch"), nullptr);
    EXPECT_NE(find(items, "Associated Reaction..."), nullptr);
    EXPECT_NE(find(items, "Assign To A Switch Group..."), nullptr);
    // Bits and class type are unchanged; the class alone, 27 instead of 3, turns "Close Switch"
    // into "Toggle Switch".
    items = qv::app::SymbolMenuItems(cellOf(27, 2), stateOf(kSwitchBits, 2, "Switch"));
    EXPECT_NE(find(items, "Toggle Switch"), nullptr);
    items = qv::app::SymbolMenuItems(cellOf(60, 10, 1), stateOf(kContactBits, 2, "Contact"));
    // The toggle word does not say which state comes next; the code does, here 4 for leaving frame
    // 1.
    EXPECT_EQ(find(items, "Toggle Contact")->Code, 4);
}

TEST(SymbolMenuItems, AFourPositionHeadStepsOnlyWhereItCan) {
    // Frames count from 0 and captions from 1. Frame 1 of 4 is position 2, so it offers [3] and
    // [1]; frames 0 and 3 are the ends and offer one step each.
    const SymbolMenuState state = stateOf(kSelectorBits, 4, "Multi-Position Switch Control Head");
    // The captions from the position items on (the first four are fixed).
    const auto tail = [&](int32_t frame) {
        // Entries 4 to 6 are taken, after the delete, rotate and two flip items. With only one
        // step on offer, the third of them is already the next separator.
        std::vector<std::string> all = captions(qv::app::SymbolMenuItems(cellOf(39, 19, frame), state));
        return std::vector<std::string>(all.begin() + 4, all.begin() + 7);
    };
    EXPECT_EQ(tail(0), (std::vector<std::string>{"-", "Next Positon [2]", "-"}));
    EXPECT_EQ(tail(1), (std::vector<std::string>{"-", "Next Positon [3]", "Previous Position [1]"}));
    EXPECT_EQ(tail(3), (std::vector<std::string>{"-", "Previous Position [3]", "-"}));
    const auto items = qv::app::SymbolMenuItems(cellOf(39, 19, 1), state);
    EXPECT_EQ(find(items, "Next Positon [3]")->Code, 3);
    EXPECT_EQ(find(items, "Previous Position [1]")->Code, 4);
    EXPECT_EQ(find(items, "Delete Multi-Position Switch Control Head")->Code, 1);
}

// An unchecked fault has a code of its own (7 for open, 8 for shorted), while the checked one has
// 9, which clears it. Only one fault holds at a time, as Defective is a single number.
TEST(SymbolMenuItems, FaultsCarryTheirCheckMarksAndChoosingACheckedOneClearsIt) {
    CurrentCellInfo light = cellOf(5, 4);
    light.Defective = 6;  // open
    auto items = qv::app::SymbolMenuItems(light, stateOf(kLightBits, 2, "Indicator Light"));
    EXPECT_TRUE(find(items, "Defective, Open")->Checked);
    EXPECT_EQ(find(items, "Defective, Open")->Code, 9);
    EXPECT_EQ(find(items, "Defective, Shorted")->Code, 8);
    light.Defective = 7;
    // The list is a snapshot, so it has to be built again after the cell changes.
    items = qv::app::SymbolMenuItems(light, stateOf(kLightBits, 2, "Indicator Light"));
    EXPECT_EQ(find(items, "Defective, Open")->Code, 7);
    EXPECT_TRUE(find(items, "Defective, Shorted")->Checked);

    CurrentCellInfo motor = cellOf(35, 18);
    motor.Defective = 4;  // locked rotor
    // The light's bits with 2 added; for this class the two fault items read overloaded and locked
    // rotor.
    items = qv::app::SymbolMenuItems(motor, stateOf(bits({3, 4, 17, 18, 1, 2, 5, 21, 25, 23}), 2, "Motor"));
    EXPECT_EQ(find(items, "Defective, Overloaded")->Code, 16);
    EXPECT_TRUE(find(items, "Defective, Locked Rotor")->Checked);
    EXPECT_EQ(find(items, "Defective, Locked Rotor")->Code, 9);
}

TEST(SymbolMenuItems, ALockedContactShowsLockCheckedWithoutASeparator) {
    CurrentCellInfo contact = cellOf(24, 10, 1);
    // Negative on a contact: it follows the group of that number, here 2.
    contact.AssignmentPtr = -2;
    contact.Defective = 3;
    const auto items = qv::app::SymbolMenuItems(contact, stateOf(kContactBits, 2, "Contact"));
    const auto all = captions(items);
    // Searched by index and not with find(), because the entry just before Lock is checked too.
    size_t lock = 0;
    while (lock < all.size() && all[lock] != "Lock") ++lock;
    ASSERT_LT(lock, all.size());
    EXPECT_TRUE(items[lock].Checked);
    EXPECT_EQ(items[lock].Code, 6);
    EXPECT_EQ(all[lock - 1], "Open Contact") << "no separator before a checked Lock";
    // Assigned: the assignment items change and the group can be highlighted.
    EXPECT_EQ(find(items, "Modify Current Assignment...")->Code, 10);
    // The three items below and above exist only for an assigned cell; modifying keeps code 10,
    // the code of the plain "Assignment..." item.
    EXPECT_EQ(find(items, "Delete Current Assignment")->Code, 15);
    EXPECT_EQ(find(items, "Highlight Assignment Group")->Code, 11);
}

TEST(SymbolMenuItems, OnlyAMaintainedOrLockedPushbuttonOffersItsState) {
    CurrentCellInfo button = cellOf(32, 14);
    EXPECT_EQ(find(qv::app::SymbolMenuItems(button, stateOf(kPushbuttonBits, 2, "Pushbutton")), "Pushbutton Down"),
              nullptr);
    button.SymbolProperties.Value2 = 1;  // maintained
    EXPECT_EQ(find(qv::app::SymbolMenuItems(button, stateOf(kPushbuttonBits, 2, "Pushbutton")), "Pushbutton Down")->Code,
              3);
    // Maintained is taken back, so that only the lock (Defective 3) can bring the item. Frame 1 is
    // the pressed state, hence "Up" with code 4.
    button.SymbolProperties.Value2 = 0;
    button.Defective = 3;
    button.Frame = 1;
    EXPECT_EQ(find(qv::app::SymbolMenuItems(button, stateOf(kPushbuttonBits, 2, "Pushbutton")), "Pushbutton Up")->Code, 4);
}

TEST(SymbolMenuItems, AnAssignmentItemOfAnyOtherKindStillSaysWhatItOpens) {
    // Two bits give three entries, as a separator is put between the delete item and the
    // assignment, which therefore sits at index 2.
    const auto items = qv::app::SymbolMenuItems(cellOf(7, 7), stateOf(bits({3, 7}), 3, "Relay Coil"));
    EXPECT_EQ(captions(items), (std::vector<std::string>{"Delete Relay Coil", "-", "Assignment..."}));
    EXPECT_EQ(items[2].Code, 10);
}

TEST(SymbolMenuItems, TheTwentySlotsHoldEveryMenuAndNeverMore) {
    // Every bit of a class at once: more items than slots.
    CurrentCellInfo cell = cellOf(27, 2);
    // Both assignments are set, so that the items for assigned cells add to the length of the
    // list.
    cell.AssignmentPtr = 3;
    cell.Assignment2Ptr = 2;
    // 0x3FFFFFE has bits 1 to 25 set and bit 0 clear.
    const auto all = qv::app::SymbolMenuItems(cell, stateOf(0x3FFFFFE, 8, "Switch"));
    // Without more than twenty entries there would be nothing for FitSymbolMenu to cut, and the
    // checks below would prove nothing.
    ASSERT_GT(all.size(), 20u);
    const auto fitted = qv::app::FitSymbolMenu(all, 20);
    EXPECT_EQ(fitted.size(), 20u);
    EXPECT_FALSE(fitted.front().separator());
    EXPECT_FALSE(fitted.back().separator());
    for (size_t i = 0; i < fitted.size(); ++i) EXPECT_FALSE(fitted[i].separator()) << "separators went first: " << i;
    EXPECT_EQ(fitted.front().Caption, "Delete Switch");
    // A switch with every shipped entry fills the twenty slots exactly.
    const auto shipped = qv::app::SymbolMenuItems(cell, stateOf(kSwitchBits, 2, "Switch"));
    // This count includes the separators, so one more entry for switches would make the fitting
    // start to drop them.
    EXPECT_EQ(shipped.size(), 20u);
    EXPECT_EQ(qv::app::FitSymbolMenu(shipped, 20).size(), 20u);
    // Nothing to offer stays nothing.
    EXPECT_TRUE(qv::app::FitSymbolMenu({{"-", 0, false}}, 20).empty());
}

// Both edge items are offered together with one of them checked: a clear bit 2 means power
// removed, a set one (value 4) power applied.
TEST(SymbolMenuItems, TheTriggerEdgeItemsFollowBitTwoOfTheCell) {
    CurrentCellInfo relay = cellOf(14, 8);
    const SymbolMenuState state = stateOf(bits({22}), 3, "Relay Coil");
    auto items = qv::app::SymbolMenuItems(relay, state);
    EXPECT_TRUE(find(items, "Triggers On Power Removed")->Checked);
    EXPECT_FALSE(find(items, "Triggers On Power Applied")->Checked);
    relay.BitProperty = 4;
    items = qv::app::SymbolMenuItems(relay, state);
    EXPECT_TRUE(find(items, "Triggers On Power Applied")->Checked);
    // The checked item keeps its code 32, unlike a checked fault, whose code changes to the
    // clearing one.
    EXPECT_EQ(find(items, "Triggers On Power Applied")->Code, 32);
}

}  // namespace
