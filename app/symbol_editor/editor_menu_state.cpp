/*
 * Works out what the symbol editor's Edit menu, popup menu, tool bar and status line should show,
 * without changing the model. The two menus and the tool bar start from the same summary of the
 * selection, made afresh by selectionOf on each call, and turn it into captions and enabled flags.
 * The status text reads the model directly. Callers have to ask again after the selection, frame,
 * tool or clipboard changes.
 */
#include "app/symbol_editor/editor_menu_state.h"

#include <cctype>

#include "app/core/util/fixed_text.h"

namespace qv::app {

namespace {

std::string typeName(const ObjectTypeNames& names, int32_t type) {
    // Numbers outside 1 to 20 give an empty name instead of reading outside the table.
    return type >= 1 && type <= 20 ? TrimBlanks(names[static_cast<size_t>(type)]) : std::string();
}

EditorMenuItem item(std::string caption, bool enabled) { return {std::move(caption), enabled}; }

// What the menus look at: the selected object (alone or the group box), the
// first and last object of the frame, and whether a group is selected.
struct Selection {
    // S, F and L are object slots, with 0 for none; Count is the number of objects in the current
    // frame.
    int32_t S = 0, F = 0, L = 0, Count = 0;
    bool Group = false;
    int32_t Type = 0;
};

Selection selectionOf(const SymbolEditorModel& model) {
    Selection s;
    s.S = model.FindSelected();
    s.F = SymbolEditorModel::FirstObjectInFrame(model.Objects, model.CurrentFrame, kEditorView);
    s.L = SymbolEditorModel::LastObjectInFrame(model.Objects, model.CurrentFrame, kEditorView);
    s.Count = model.ObjectsInCurrentFrame();
    // Slot 0 is no object, so it is tested before At() is called. For a group, Type is that of the
    // group box itself, so callers look at Group before they rely on Type.
    s.Group = s.S != 0 && model.At(s.S).Status == kStatusGroupBox;
    s.Type = s.S != 0 ? model.At(s.S).Type : 0;
    return s;
}

EditorMenuItem pasteItem(const DrawEditObjects& clipboard, const ObjectTypeNames& names) {
    // Slot 0 of the clipboard does not count, so size 2 is one object, named in the caption by its
    // type, and size 3 or more is a group.
    const auto k = static_cast<int32_t>(clipboard.size()) - 1;
    if (k <= 0) return item("&Paste", false);
    if (k == 1) return item("Paste " + UpperTypeName(names, clipboard[1].Type), true);
    return item("Paste Group", true);
}

}  // namespace

std::string UpperTypeName(const ObjectTypeNames& names, int32_t type) {
    return UpperAscii(typeName(names, type));
}

// Fills the items that depend only on the frame or the clipboard first, so they hold for each of
// the three outcomes below: nothing selected, a group, or a single object.
EditorEditMenu ComputeEditorEditMenu(const SymbolEditorModel& model, const DrawEditObjects& clipboard,
                                     const ObjectTypeNames& names) {
    const Selection s = selectionOf(model);
    EditorEditMenu m;
    const bool frameHasObjects = s.Count > 0;
    m.ClearFrame = item("Cl&ear Frame", frameHasObjects);
    m.RotateFramePlus = item("R&otate Frame +90 Degrees", frameHasObjects);
    m.RotateFrameMinus = item("Ro&tate Frame -90 Degrees", frameHasObjects);
    m.Paste = pasteItem(clipboard, names);
    // With nothing selected only Select All can be available, and only if the frame has objects.
    if (s.S == 0) {
        m.Properties = item("Display P&roperties", false);
        m.SelectAll = item("Select &All", s.Count > 0);
        m.Cut = item("Cu&t", false);
        m.Copy = item("&Copy", false);
        m.Delete = item("&Delete", false);
        m.RotatePlus = item("Rotate &+90 Degrees", false);
        m.RotateMinus = item("Rotate &-90 Degrees", false);
        m.MoveForward = item("Move &Forward", false);
        m.MoveBackward = item("Move &Backward", false);
        return m;
    }
    m.Properties = item("Display P&roperties", true);
    if (s.Group) {
        m.SelectAll = item("Unselect &All", true);
        m.Cut = item("Cu&t Group", true);
        m.Copy = item("&Copy Group", true);
        m.Delete = item("&Delete Group", true);
        m.RotatePlus = item("Rotate Group &+90 Degrees", true);
        m.RotateMinus = item("Rotate Group &-90 Degrees", true);
        // MoveForward and MoveBackward swap a single object with its neighbour, so they are not
        // offered for a group.
        m.MoveForward = item("Move &Forward", false);
        m.MoveBackward = item("Move &Backward", false);
        return m;
    }
    const std::string t = UpperTypeName(names, s.Type);
    // If the selected object is the only one in the frame, everything is already selected, so the
    // item offers to unselect instead.
    m.SelectAll = item(s.Count < 2 ? "Unselect &All" : "Select &All", true);
    m.Cut = item("Cu&t " + t, true);
    m.Copy = item("&Copy " + t, true);
    m.Delete = item("&Delete " + t, true);
    // A quarter turn does not change the look of a single point, so it is disabled.
    if (s.Type == 1) {
        m.RotatePlus = item("Rotate &+90 Degrees", false);
        m.RotateMinus = item("Rotate &-90 Degrees", false);
    } else {
        m.RotatePlus = item("Rotate " + t + " &+90 Degrees", true);
        m.RotateMinus = item("Rotate " + t + " &-90 Degrees", true);
    }
    // Slot order is drawing order, so an object can move forward only if the frame has a later one
    // and backward only if it has an earlier one. With objects in slots 2, 5 and 9, slot 5 can go
    // both ways, slot 9 only backward.
    m.MoveForward = s.S < s.L ? item("Move " + t + " &Forward", true) : item("Move &Forward", false);
    m.MoveBackward = s.F > 0 && s.F < s.S ? item("Move " + t + " &Backward", true) : item("Move &Backward", false);
    return m;
}

// Follows the same enabling rules as the Edit menu but keeps plain captions, apart from Paste.
// Select All and the whole-frame items are not set here and keep their defaults.
EditorEditMenu ComputeEditorPopupMenu(const SymbolEditorModel& model, const DrawEditObjects& clipboard,
                                      const ObjectTypeNames& names) {
    const Selection s = selectionOf(model);
    EditorEditMenu m;
    // Separates a single object from a group: moving needs a single object, while turning is
    // refused only for a single point.
    const bool one = s.S != 0 && !s.Group;
    const bool any = s.S != 0;
    m.Cut = item("Cu&t", any);
    m.Copy = item("&Copy", any);
    m.Delete = item("&Delete", any);
    m.Properties = item("Display P&roperties", any);
    m.RotatePlus = item("Rotate &+90 Degrees", any && !(one && s.Type == 1));
    m.RotateMinus = item("Rotate &-90 Degrees", any && !(one && s.Type == 1));
    m.MoveForward = item("Move &Forward", one && s.S < s.L);
    m.MoveBackward = item("Move &Backward", one && s.F > 0 && s.F < s.S);
    m.Paste = pasteItem(clipboard, names);
    return m;
}

EditorToolBarState ComputeEditorToolBar(const SymbolEditorModel& model, const DrawEditObjects& clipboard) {
    const Selection s = selectionOf(model);
    EditorToolBarState t;
    t.Cut = t.Copy = s.S != 0;
    // Group is tested before the type, so the group box's own type cannot disable the button.
    t.RotateObject = s.S != 0 && (s.Group || s.Type != 1);
    t.RotateFrame = s.Count > 0;
    t.Paste = clipboard.size() > 1;
    return t;
}

// The first match wins: an arc waiting for its points, then the active tool, then the selection
// under the pointer. The held flag picks the wording for an action in progress over the one that
// offers it.
std::string EditorStatusText(const SymbolEditorModel& model, GridPointer pointer, bool held,
                             const ObjectTypeNames& names) {
    if (model.Arc.Step == 1) return "Select Starting Point Of Arc.  [Press ESC To Cancel]";
    if (model.Arc.Step == 2)
        return "Select Ending Point Of Arc, Counter-Clockwise From Starting Point.  [Press ESC To Cancel]";
    if (model.Tool == 7) return held ? "Sizing Arc Boundry ..." : "Create An Arc";
    if (model.Tool == 1) return held ? "Setting Point ..." : "Create A Point";
    if (model.Tool != 0) {
        const std::string n = typeName(names, model.Tool);
        return held ? "Sizing " + n + " ..." : "Create A " + n;
    }
    const int32_t s = model.FindSelected();
    if (s == 0) return "Pointer";
    const bool group = model.At(s).Status == kStatusGroupBox;
    const std::string n = typeName(names, model.At(s).Type);
    // The pointer shape tells what a press would do. Shapes other than move and the four sizing
    // ones fall through to the plain selection text.
    switch (pointer) {
    case GridPointer::Move:
        if (group) return held ? "Moving group ..." : "Move group.";
        return held ? "Moving " + n + " ..." : "Move " + n + ".";
    case GridPointer::SizeNwse:
    case GridPointer::SizeNesw:
    case GridPointer::SizeNs:
    case GridPointer::SizeWe:
        if (!held) return "Resize " + n + ".";
        return model.At(s).Type == 7 ? "Resizing Arc Boundry ..." : "Resizing " + n + " ...";
    default:
        break;
    }
    if (group) return "Group selected.";
    std::string text = n + " selected.";
    // The text is never empty, since " selected." is always appended, so its first character
    // exists. The cast to unsigned char is needed because toupper is undefined for negative
    // values.
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

}  // namespace qv::app
