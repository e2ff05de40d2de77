// The symbol editor's model: creating objects with their limits, the
// selection with its group box, and what counts as a change.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/symbol_editor/editor_model.h"
#include "platform/host/message_box.h"
#include "tests/support/scripted_host.h"

using namespace qv::app;

namespace {

// Drives a SymbolEditorModel directly, without a window, and checks what its objects look like
// after being added, rebuilt, selected or saved. Objects are numbered from 1, so 0 can mean "new
// object" when passed in and "refused" or "none" when it comes back. The add helper appends
// through the same procedure that rebuilds an object in place, and the tests then read or alter
// fields through At. The scripted host records message boxes, which lets the refusal at the frame
// limit be checked. Change detection is always measured against the last MarkSaved.
class EditorModel : public ::testing::Test {
protected:
    // A new object of `type` from (x1, y1) to (x2, y2) in the current frame.
    int32_t add(int32_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        if (!model.AddObjectProcedure(0, type, x1, y1, x2, y2)) return 0;
        // A new object goes to the end of the list, so the count after a successful add is also
        // its number.
        return model.Count();
    }
    // Lists the statuses in object order. A group box is an object too, so the length of the
    // result also shows whether the box exists.
    std::vector<int16_t> statuses() const {
        std::vector<int16_t> out;
        for (int32_t i = 1; i <= model.Count(); ++i) out.push_back(model.At(i).Status);
        return out;
    }
    qv::test::ScriptedHost host;
    SymbolEditorModel model;
};

TEST_F(EditorModel, NewObjectsTakeTheFrameTheCurrentColoursAndOrderedCorners) {
    model.CurrentFrame = 2;
    model.CurrentColors = {0x0000FF, 0x00FF00};
    // Drawn from the lower right to the upper left: (20, 18) to (3, 5) must be stored as (3, 5) to
    // (20, 18).
    const int32_t box = add(4, 20, 18, 3, 5);
    const SYMBOLDRAWEDIT_PACKED& o = model.At(box);
    EXPECT_EQ(o.Flags, 0);
    EXPECT_EQ(o.Group, 2);
    EXPECT_EQ(o.Type, 4);
    EXPECT_EQ((std::array<int16_t, 4>{o.X1, o.Y1, o.X2, o.Y2}), (std::array<int16_t, 4>{3, 5, 20, 18}));
    EXPECT_EQ(o.LineStyle, 0);
    EXPECT_EQ(o.LineWidth, 1);
    EXPECT_EQ(o.ForeColor, 0x0000FF);
    EXPECT_EQ(o.FillColor, 0x00FF00);

    // A line keeps the direction it was drawn in; a rounded rectangle its
    // corner size; a text box the default size and no text yet.
    const int32_t line = add(2, 20, 5, 10, 15);
    EXPECT_EQ((std::array<int16_t, 4>{model.At(line).X1, model.At(line).Y1, model.At(line).X2, model.At(line).Y2}),
              (std::array<int16_t, 4>{20, 5, 10, 15}));
    // For this type FontIndex holds the corner size, not a font.
    EXPECT_EQ(model.At(add(8, 1, 1, 9, 9)).FontIndex, 7);
    const SYMBOLDRAWEDIT_PACKED& text = model.At(add(10, 1, 1, 9, 5));
    EXPECT_EQ(text.FontSize, 10);
    // The current fill colour is 0x00FF00, yet the text box gets 0: here FillColor refers to the
    // text instead of a colour, and 0 means there is none.
    EXPECT_EQ(text.FillColor, 0);
    EXPECT_EQ(text.ForeColor, 0x0000FF);
    EXPECT_EQ(model.ObjectsInFrame(2), 4);
    EXPECT_EQ(model.ObjectsInFrame(1), 0);
}

TEST_F(EditorModel, TheTwoHundredAndFirstObjectOfAFrameIsRefusedWithTheMessage) {
    // Spreads the objects over columns 0 to 30, row by row; the last one, i = 199, lands at (13,
    // 6). ASSERT stops at the first refusal, so the limit is known not to strike early.
    for (int i = 0; i < kMaxObjectsPerFrame; ++i) ASSERT_NE(add(1, i % 31, i / 31, 0, 0), 0);
    EXPECT_EQ(add(1, 5, 5, 0, 0), 0);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The maximum of 200 objects per frame has been reached. The object cannot be added.");
    EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane 8.0");
    EXPECT_EQ(host.messageBoxes()[0].style, qv::mb::kOk | qv::mb::kIconInformation);
    EXPECT_EQ(model.Count(), kMaxObjectsPerFrame);
    // The full frame still rebuilds one of its objects in place, and another
    // frame takes new ones.
    EXPECT_TRUE(model.AddObjectProcedure(7, 1, 29, 29, 0, 0));
    // Object 7 was made with i = 6 and so began at X1 = 6. A number other than 0 rebuilds that
    // object and adds none, which is why the limit does not apply.
    EXPECT_EQ(model.At(7).X1, 29);
    // The limit counts the objects of one frame, not the whole list, which grows to 201 here.
    model.CurrentFrame = 2;
    EXPECT_NE(add(1, 0, 0, 0, 0), 0);
}

TEST_F(EditorModel, ARebuiltObjectKeepsItsOwnLookAndItsSelection) {
    model.CurrentColors = {0x000080, 0x808000};
    const int32_t box = add(9, 2, 2, 10, 10);
    // None of these values is what a new object gets, so a rebuild that fell back to the defaults
    // would show.
    model.At(box).LineStyle = 2;
    model.At(box).LineWidth = 3;
    model.At(box).DisplayBits = 5;
    model.At(box).Status = kStatusSelected;
    // The palette shows other colours when the object is resized.
    model.CurrentColors = {0xFFFFFF, 0x000000};
    ASSERT_TRUE(model.AddObjectProcedure(box, 9, 12, 14, 4, 3));
    const SYMBOLDRAWEDIT_PACKED& o = model.At(box);
    EXPECT_EQ((std::array<int16_t, 4>{o.X1, o.Y1, o.X2, o.Y2}), (std::array<int16_t, 4>{4, 3, 12, 14}));
    EXPECT_EQ(o.ForeColor, 0x000080);
    EXPECT_EQ(o.FillColor, 0x808000);
    EXPECT_EQ(o.LineStyle, 2);
    EXPECT_EQ(o.LineWidth, 3);
    EXPECT_EQ(o.DisplayBits, 5);
    EXPECT_EQ(o.Status, kStatusSelected);
    EXPECT_EQ(o.FontIndex, 7);

    // A text box keeps its text and size.
    const int32_t text = add(10, 1, 20, 8, 24);
    // Any value other than 0 serves here: a new text box starts with 0, so a rebuild that reset
    // the field would lose it.
    model.At(text).FillColor = 16961;
    model.At(text).FontSize = 14;
    ASSERT_TRUE(model.AddObjectProcedure(text, 10, 1, 20, 12, 28));
    EXPECT_EQ(model.At(text).FillColor, 16961);
    EXPECT_EQ(model.At(text).FontSize, 14);
    EXPECT_EQ(model.At(text).X2, 12);
}

TEST_F(EditorModel, ShiftClicksBuildAGroupWithItsBoxAndTakeItApartAgain) {
    const int32_t a = add(2, 1, 1, 5, 1);
    const int32_t b = add(3, 10, 12, 20, 25);
    model.SelectObject(a, false);
    EXPECT_EQ(statuses(), (std::vector<int16_t>{1, 0}));
    model.SelectObject(b, true);
    ASSERT_EQ(model.Count(), 3);
    // 1 is an object selected alone, 2 a member of a group and 4 the group box, which is appended
    // after the members.
    EXPECT_EQ(statuses(), (std::vector<int16_t>{2, 2, 4}));
    const SYMBOLDRAWEDIT_PACKED& box = model.At(3);
    // Group -1 keeps the box out of every real frame.
    EXPECT_EQ(box.Group, -1);
    EXPECT_EQ(box.Type, 3);
    // The box spans both members: the line from (1, 1) to (5, 1) and the object from (10, 12) to
    // (20, 25) give (1, 1) to (20, 25).
    EXPECT_EQ((std::array<int16_t, 4>{box.X1, box.Y1, box.X2, box.Y2}), (std::array<int16_t, 4>{1, 1, 20, 25}));
    // With a group, the selected object is the box and not one of its members.
    EXPECT_EQ(model.FindSelected(), 3);
    // Shift on a member again: the other one is selected alone, the box goes.
    model.SelectObject(a, true);
    // Two entries also prove that the box was removed from the list, not just given another
    // status.
    EXPECT_EQ(statuses(), (std::vector<int16_t>{0, 1}));
    // A plain click on a member selects it alone.
    model.SelectObject(a, true);
    EXPECT_TRUE(model.HasGroup());
    model.SelectObject(a, false);
    EXPECT_EQ(statuses(), (std::vector<int16_t>{1, 0}));
}

TEST_F(EditorModel, SelectingAloneIsNoChangeButMovingIs) {
    const int32_t a = add(5, 1, 1, 9, 9);
    add(2, 0, 0, 30, 30);
    model.MarkSaved();
    EXPECT_FALSE(model.Changed());
    model.SelectObject(a, false);
    EXPECT_FALSE(model.Changed()) << "a selection is not a change of the symbol";
    model.SelectObject(2, true);
    EXPECT_TRUE(model.HasGroup());
    EXPECT_FALSE(model.Changed()) << "nor is the group box";
    // The exact comparison still sees the statuses.
    EXPECT_EQ(SymbolEditorModel::ObjectsChanged(model.Objects, model.SavedObjects), 1);
    // Takes the group apart first, so that the moved corner is the only difference left.
    model.UnselectAll();
    model.At(a).X2 = 10;
    EXPECT_TRUE(model.Changed());
}

TEST_F(EditorModel, EachFieldOfThePartDataIsAChangeUntilSaved) {
    add(2, 0, 15, 30, 15);
    model.MarkSaved();
    // The edits reach the start of one array, index 39 of another and single values, so a
    // comparison covering only part of the record would miss one.
    const std::vector<std::function<void(SYMBOLPROPERTIES_PACKED&)>> edits = {
        [](SYMBOLPROPERTIES_PACKED& p) { p.OemPartNumber[0] = 'A'; },
        [](SYMBOLPROPERTIES_PACKED& p) { p.CompanyPartNumber[39] = 'Z'; },
        [](SYMBOLPROPERTIES_PACKED& p) { p.PartCost[0] = 1; },
        [](SYMBOLPROPERTIES_PACKED& p) { p.Value1 = 3; },
        [](SYMBOLPROPERTIES_PACKED& p) { p.Value2 = 1; },
        [](SYMBOLPROPERTIES_PACKED& p) { p.Value7 = -1; },
    };
    for (size_t i = 0; i < edits.size(); ++i) {
        // Putting the old values back must clear the change, which holds only if Changed compares
        // contents instead of remembering that an edit took place.
        const SYMBOLPROPERTIES_PACKED saved = model.Properties;
        edits[i](model.Properties);
        EXPECT_TRUE(model.Changed()) << i;
        model.Properties = saved;
        EXPECT_FALSE(model.Changed()) << i << ": set back as it was";
        // Made again and saved this time, the edit stays in the model, so the next round starts
        // from a record holding all earlier edits.
        edits[i](model.Properties);
        model.MarkSaved();
        EXPECT_FALSE(model.Changed()) << i << ": saved";
    }
}

TEST_F(EditorModel, EndingTheArcPickingGivesAWaitingArcBackUnselected) {
    const int32_t arc = add(7, 2, 2, 12, 12);
    model.At(arc).Status = kStatusDragged;
    model.Arc.Box[0] = {1, 1};
    model.Arc.Box[1] = {20, 20};
    model.SetArcStep(1);
    EXPECT_EQ(model.Arc.Step, 1);
    EXPECT_EQ(model.At(arc).Status, kStatusDragged);
    // Step 0 ends the picking: it clears the picked box and the waiting status but leaves the
    // arc's own corners alone, as X2 = 12 shows.
    model.SetArcStep(0);
    EXPECT_EQ(model.Arc.Step, 0);
    EXPECT_EQ(model.Arc.Box[1].X, 0);
    EXPECT_EQ(model.At(arc).Status, kStatusNone);
    EXPECT_EQ(model.At(arc).X2, 12);
}

TEST_F(EditorModel, FrameQueriesWalkOneFrameAndView) {
    add(1, 0, 0, 0, 0);  // 1: frame 1
    model.CurrentFrame = 2;
    add(1, 0, 0, 0, 0);  // 2: frame 2
    model.CurrentFrame = 1;
    add(1, 0, 0, 0, 0);  // 3: frame 1
    add(1, 0, 0, 0, 0);  // 4: frame 1, view 1
    // Flags holds the view. Object 4 stays in frame 1 but drops out of the queries for view 0.
    model.At(4).Flags = 1;
    using M = SymbolEditorModel;
    EXPECT_EQ(M::FirstObjectInFrame(model.Objects, 1, 0), 1);
    EXPECT_EQ(M::LastObjectInFrame(model.Objects, 1, 0), 3);
    // The search starts after the given object and passes over object 2, which is in frame 2.
    EXPECT_EQ(M::NextObjectInFrame(model.Objects, 1, 0, 1), 3);
    // Object 4 follows but belongs to view 1, so the walk ends with 0.
    EXPECT_EQ(M::NextObjectInFrame(model.Objects, 1, 0, 3), 0);
    EXPECT_EQ(M::PreviousObjectInFrame(model.Objects, 1, 0, 3), 1);
    EXPECT_EQ(M::LastObjectInFrame(model.Objects, 1, 1), 4);
    // Objects 1 and 3 count; object 4 does not, although its frame is 1.
    EXPECT_EQ(model.ObjectsInFrame(1), 2);
}

}  // namespace
