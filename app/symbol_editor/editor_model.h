#pragma once

// What the symbol editor edits: the symbol's drawing objects of every frame
// (element 0 empty, later objects drawn over earlier ones) and its part data,
// the copy of both as they were opened or last saved, and the state of the
// tools. The editor shows and edits view 0 only; objects of another view are
// kept as they came.
//
// Object fields as the editor uses them: Flags the view, Group the frame
// (-1 for the temporary group box), Status 0 none, 1 selected alone, 2 one
// of several selected, 4 the group box, 8 being dragged or an arc waiting
// for new points; corners in grid units 0..30. An arc keeps its start and
// end point in FontIndex, FontSize and FontFlags, TextIndex; a text box its
// font size in FontSize and up to four characters in FillColor.

#include <array>
#include <cstdint>
#include <optional>

#include "app/symbols/library/conduction.h"
#include "app/symbols/library/editor_clipboard.h"
#include "engine/rungcore/drawing_object_array.h"
#include "engine/rungcore/records.h"
#include "engine/rungcore/render_types.h"

namespace qv::app {

inline constexpr int32_t kMaxObjectsPerFrame = 200;
inline constexpr int32_t kSymbolGridSize = 31;
inline constexpr int32_t kEditorView = 0;

// Object statuses of the editor.
inline constexpr int16_t kStatusNone = 0;
inline constexpr int16_t kStatusSelected = 1;
inline constexpr int16_t kStatusMember = 2;
inline constexpr int16_t kStatusGroupBox = 4;
inline constexpr int16_t kStatusDragged = 8;

// The arc tool's three steps: a box, then a start and an end point on the
// ellipse of the box.
struct ArcPick {
    int32_t Step = 0;  // 0 none, 1 start point wanted, 2 end point wanted
    RUNGCORE_POINT Box[2]{};
    RUNGCORE_POINT Points[2]{};  // start, end
};

class SymbolEditorModel {
public:
    SymbolEditorModel();

    SYMBOLDRAWEDITARRAY Objects;
    SYMBOLDRAWEDITARRAY SavedObjects;
    // The part data behind "Properties"; it is saved with the drawing.
    SYMBOLPROPERTIES_PACKED Properties{};
    SYMBOLPROPERTIES_PACKED SavedProperties{};
    // What the library holds of the saved copy's conduction; none for a
    // symbol not yet saved.
    std::optional<SymbolConduction> SavedConduction;

    int32_t Tool = 0;  // 0 the pointer, else the object type it draws
    int32_t CurrentFrame = 1;
    int32_t FrameCount = 1;
    int32_t GridUnits = kSymbolGridSize;
    // Colour 0 draws points, lines, outlines and text; colour 1 fills.
    std::array<int32_t, 2> CurrentColors{0x000000, 0xFFFFFF};
    int32_t DefaultTextSize = 10;
    ArcPick Arc;

    int32_t Count() const { return Objects.upperBound(); }
    SYMBOLDRAWEDIT_PACKED& At(int32_t i) { return *Objects.at(i); }
    const SYMBOLDRAWEDIT_PACKED& At(int32_t i) const { return *Objects.at(i); }
    bool InCurrentFrame(int32_t i) const;

    // Empties the objects (element 0 stays).
    void ClearObjects();
    // The saved copy becomes the objects and the part data as they are now.
    void MarkSaved();
    // True when the part data differ from the saved copy, or the drawing.
    bool Changed() const;
    // True when the objects differ from the saved copy in any field but the
    // selection's statuses and the group box.
    bool DrawingChanged() const;

    // --- frames
    int32_t ObjectsInFrame(int32_t frame) const;
    int32_t ObjectsInCurrentFrame() const { return ObjectsInFrame(CurrentFrame); }

    // --- selection
    // The object selected alone or the group box, 0 none.
    int32_t FindSelected() const;
    // Objects selected alone or in a group (status 1 or 2).
    int32_t SelectedCount() const;
    // True when any object is a group member or the group box.
    bool HasGroup() const;
    // Statuses 1, 2 and 16 become 0; the group box and dragged objects keep
    // theirs.
    void ResetSelection();
    // A press on object o: selects it alone, or with Shift adds it to (or
    // takes it out of) the group.
    void SelectObject(int32_t o, bool shift);
    // The group box around every group member, appended when there is one.
    void BuildGroupBox();
    void RemoveGroupBox();
    void PromoteSingleSelection();

    // Creates an object of `type` in the current frame (n 0) or rebuilds
    // object n in place, with the current colours. False, after the
    // limit's message, when a new object would pass 200 in the frame.
    bool AddObjectProcedure(int32_t n, int32_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Whether the current frame can take `more` new objects.
    bool HasRoomFor(int32_t more) const;

    // An arc waiting for new points returns as it was, unselected or not.
    void SetArcStep(int32_t k);

    // --- edit commands
    // Copies the selection into the clipboard, its reference corner at
    // (0, 0). False when nothing is selected.
    bool CopySelection(DrawEditObjects& clipboard) const;
    // Removes every object selected alone or in the group.
    void DeleteSelectedObjects();
    // False, after its message, when the clipboard would pass the frame's
    // limit or the grid.
    bool CanPaste(const DrawEditObjects& clipboard) const;
    // Appends the clipboard's objects to the current frame at the top-left
    // of the grid and selects them.
    void PasteObjects(const DrawEditObjects& clipboard);
    // Draws the selected object one step later (forward) or earlier in its
    // frame; its new index, 0 when nothing moved.
    int32_t MoveForward();
    int32_t MoveBackward();
    // A quarter turn of the selected object or group; clockwise or not.
    void RotateSelection(bool clockwise);
    void RotateObject(bool clockwise);
    void RotateGroup(bool clockwise);
    // A quarter turn of the whole current frame about the grid.
    void RotateFrame(bool clockwise);
    // Selects every object of the current frame: alone when there is one,
    // as a group otherwise.
    void SelectAll();
    void UnselectAll();
    void ClearCurrentFrame();
    // Empties every frame and goes back to frame 1.
    void ClearAllFrames();

    // --- frame queries over any object array
    static int32_t FirstObjectInFrame(const SYMBOLDRAWEDITARRAY& objects, int32_t frame, int32_t view);
    static int32_t LastObjectInFrame(const SYMBOLDRAWEDITARRAY& objects, int32_t frame, int32_t view);
    static int32_t NextObjectInFrame(const SYMBOLDRAWEDITARRAY& objects, int32_t frame, int32_t view,
                                     int32_t index);
    static int32_t PreviousObjectInFrame(const SYMBOLDRAWEDITARRAY& objects, int32_t frame,
                                         int32_t view, int32_t index);
    // `to` becomes 0..n of `from`, element 0 zero.
    static void CopyObjectArray(const SYMBOLDRAWEDITARRAY& from, SYMBOLDRAWEDITARRAY& to);
    // 1 when the arrays differ in their bounds or any field of 1..n.
    static int32_t ObjectsChanged(const SYMBOLDRAWEDITARRAY& a, const SYMBOLDRAWEDITARRAY& b);

private:
    bool isGroupMember(int32_t i) const;
};

// Moves an object's corners (and an arc's start and end points) by (dx, dy).
void OffsetEditorObject(SYMBOLDRAWEDIT_PACKED& object, int32_t dx, int32_t dy);

// The limits of a box within 0..last on both axes: the shift (dx, dy) that
// brings it back inside; the larger edge wins.
void KeepBoxInGrid(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t last,
                   int32_t& dx, int32_t& dy);

}  // namespace qv::app
