// The captions and enabling of the editor's Edit menu, context menu and
// tool bar, and its status line.

#include <gtest/gtest.h>

#include "app/symbol_editor/editor_menu_state.h"
#include "tests/support/scripted_host.h"

using namespace qv::app;

namespace {

// Computes menu, tool bar and status texts from a model and a clipboard and checks captions and
// enabling, with no widgets involved. The compute functions are called again after each change,
// because a result already returned describes the model as it was. Tests set up a selection, a
// tool or a clipboard first, and the type names filled in here, indexed by object type with an
// empty entry for 0, supply the words in the captions.
ObjectTypeNames names() {
    ObjectTypeNames n{};
    const char* texts[] = {"",    "Point", "Line", "Rectangle", "Filled Rectangle", "Ellipse", "Filled Ellipse",
                           "Arc", "Rounded Rectangle", "Filled Rounded Rectangle", "Text Box"};
    for (size_t i = 0; i < std::size(texts); ++i) n[i] = texts[i];
    return n;
}

class EditorMenus : public ::testing::Test {
protected:
    // The position and size do not matter to the menus, so each object gets the same corners. The
    // result is the new object's number, ready for SelectObject.
    int32_t add(int32_t type) {
        model.AddObjectProcedure(0, type, 2, 2, 8, 8);
        return model.Count();
    }
    EditorEditMenu edit() const { return ComputeEditorEditMenu(model, clipboard, types); }
    qv::test::ScriptedHost host;
    SymbolEditorModel model;
    // Only the filler at index 0, which counts as nothing to paste.
    DrawEditObjects clipboard = DrawEditObjects(1);
    ObjectTypeNames types = names();
};

TEST_F(EditorMenus, NothingSelected) {
    EditorEditMenu m = edit();
    EXPECT_EQ(m.SelectAll.Caption, "Select &All");
    EXPECT_FALSE(m.SelectAll.Enabled) << "an empty frame has nothing to select";
    EXPECT_FALSE(m.ClearFrame.Enabled);
    add(2);
    m = edit();
    EXPECT_TRUE(m.SelectAll.Enabled);
    EXPECT_TRUE(m.ClearFrame.Enabled);
    // Turning the frame needs objects but no selection, unlike turning an object.
    EXPECT_TRUE(m.RotateFramePlus.Enabled);
    for (const EditorMenuItem* item : {&m.Cut, &m.Copy, &m.Delete, &m.RotatePlus, &m.MoveForward, &m.Properties})
        EXPECT_FALSE(item->Enabled) << item->Caption;
    EXPECT_EQ(m.Cut.Caption, "Cu&t");
    EXPECT_EQ(m.Paste.Caption, "&Paste");
    EXPECT_FALSE(m.Paste.Enabled);
    const EditorToolBarState bar = ComputeEditorToolBar(model, clipboard);
    EXPECT_FALSE(bar.Cut);
    EXPECT_TRUE(bar.RotateFrame);
}

TEST_F(EditorMenus, OneObjectSelectedNamesItsType) {
    // Drawn first of two, this object has a neighbour in front and none behind, so forward is
    // possible and backward is not.
    const int32_t first = add(5);
    add(2);
    model.SelectObject(first, false);
    const EditorEditMenu m = edit();
    // The menu writes the type name in capitals, while the status line uses it as given.
    EXPECT_EQ(m.Cut.Caption, "Cu&t ELLIPSE");
    EXPECT_EQ(m.Copy.Caption, "&Copy ELLIPSE");
    EXPECT_EQ(m.Delete.Caption, "&Delete ELLIPSE");
    EXPECT_EQ(m.RotatePlus.Caption, "Rotate ELLIPSE &+90 Degrees");
    EXPECT_EQ(m.RotateMinus.Caption, "Rotate ELLIPSE &-90 Degrees");
    EXPECT_EQ(m.MoveForward.Caption, "Move ELLIPSE &Forward");
    EXPECT_TRUE(m.MoveForward.Enabled);
    // An item that cannot be used keeps its plain caption, so the type name also marks which
    // commands apply.
    EXPECT_EQ(m.MoveBackward.Caption, "Move &Backward");
    EXPECT_FALSE(m.MoveBackward.Enabled);
    // The second object is still unselected, so there is more to select and the caption does not
    // turn to Unselect.
    EXPECT_EQ(m.SelectAll.Caption, "Select &All");
    EXPECT_TRUE(m.Properties.Enabled);
    // The context menu keeps its captions.
    const EditorEditMenu popup = ComputeEditorPopupMenu(model, clipboard, types);
    EXPECT_EQ(popup.Cut.Caption, "Cu&t");
    EXPECT_TRUE(popup.MoveForward.Enabled);
    EXPECT_FALSE(popup.MoveBackward.Enabled);
}

// A point looks the same after a turn, so both menus and the tool bar refuse to rotate it, though
// it can still be cut.
TEST_F(EditorMenus, APointCannotTurnAndTheOnlyObjectUnselects) {
    model.SelectObject(add(1), false);
    const EditorEditMenu m = edit();
    EXPECT_EQ(m.RotatePlus.Caption, "Rotate &+90 Degrees");
    EXPECT_FALSE(m.RotatePlus.Enabled);
    EXPECT_EQ(m.SelectAll.Caption, "Unselect &All");
    EXPECT_FALSE(ComputeEditorPopupMenu(model, clipboard, types).RotateMinus.Enabled);
    EXPECT_FALSE(ComputeEditorToolBar(model, clipboard).RotateObject);
    EXPECT_TRUE(ComputeEditorToolBar(model, clipboard).Cut);
}

TEST_F(EditorMenus, AGroupSelected) {
    add(3);
    add(4);
    model.SelectAll();
    const EditorEditMenu m = edit();
    EXPECT_EQ(m.Cut.Caption, "Cu&t Group");
    EXPECT_EQ(m.RotatePlus.Caption, "Rotate Group &+90 Degrees");
    EXPECT_EQ(m.SelectAll.Caption, "Unselect &All");
    // Changing the drawing order works on a single object, so it is off for a group even where the
    // group can be turned.
    EXPECT_FALSE(m.MoveForward.Enabled);
    EXPECT_TRUE(ComputeEditorToolBar(model, clipboard).RotateObject);
    // What the clipboard holds names the paste.
    ASSERT_TRUE(model.CopySelection(clipboard));
    EXPECT_EQ(edit().Paste.Caption, "Paste Group");
    // Keeps the filler and the first object copied, the type 3 rectangle, so the clipboard now
    // counts as one object and the caption names its type.
    clipboard.resize(2);
    EXPECT_EQ(edit().Paste.Caption, "Paste RECTANGLE");
    EXPECT_TRUE(edit().Paste.Enabled);
}

TEST_F(EditorMenus, StatusTexts) {
    // Captures the model by reference, so each call sees the tool, arc step and selection as they
    // are then.
    const auto text = [&](GridPointer pointer, bool held) { return EditorStatusText(model, pointer, held, types); };
    EXPECT_EQ(text(GridPointer::Arrow, false), "Pointer");
    model.Tool = 3;
    EXPECT_EQ(text(GridPointer::Cross, false), "Create A Rectangle");
    // With a drawing tool set, the held button decides between the offer to create and the
    // progress text. A point has no size, so it is set rather than sized.
    EXPECT_EQ(text(GridPointer::Cross, true), "Sizing Rectangle ...");
    model.Tool = 1;
    EXPECT_EQ(text(GridPointer::Cross, true), "Setting Point ...");
    model.Tool = 7;
    // The article follows the name's first letter: An Arc, but A Rectangle.
    EXPECT_EQ(text(GridPointer::Cross, false), "Create An Arc");
    EXPECT_EQ(text(GridPointer::Cross, true), "Sizing Arc Boundry ...");
    // A later step of drawing an arc has its own instruction, which takes the place of the general
    // text for the tool.
    model.Arc.Step = 2;
    EXPECT_EQ(text(GridPointer::Cross, false),
              "Select Ending Point Of Arc, Counter-Clockwise From Starting Point.  [Press ESC To Cancel]");
    // Step and tool both go back to 0, since the texts about the selection appear only when no
    // drawing is under way.
    model.Arc.Step = 0;
    model.Tool = 0;
    model.SelectObject(add(10), false);
    EXPECT_EQ(text(GridPointer::Arrow, false), "Text Box selected.");
    EXPECT_EQ(text(GridPointer::Move, true), "Moving Text Box ...");
    EXPECT_EQ(text(GridPointer::SizeWe, false), "Resize Text Box.");
    // Selecting with false replaces the selection, so the arc alone is named here; adding object 1
    // with true then makes the group.
    model.SelectObject(add(7), false);
    EXPECT_EQ(text(GridPointer::SizeNs, true), "Resizing Arc Boundry ...");
    model.SelectObject(1, true);
    EXPECT_EQ(text(GridPointer::Arrow, false), "Group selected.");
    EXPECT_EQ(text(GridPointer::Move, false), "Move group.");
}

}  // namespace
