// The edit commands of the symbol editor on its objects: clipboard, delete,
// drawing order, quarter turns, select all and clearing.

#include <algorithm>
#include <string>

#include "app/core/util/messages.h"
#include "app/symbol_editor/editor_model.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

// The rotation calls work on 32-bit values through pointers, while the objects store 16-bit ones,
// so the point is widened, turned and written back.
void turnPoint(int16_t& x, int16_t& y, bool clockwise, int32_t left, int32_t top, int32_t right,
               int32_t bottom) {
    int32_t px = x, py = y;
    if (clockwise)
        ROTATEPOINTCW(&px, &py, left, top, right, bottom);
    else
        ROTATEPOINTCCW(&px, &py, left, top, right, bottom);
    x = static_cast<int16_t>(px);
    y = static_cast<int16_t>(py);
}

// Turns the object's corners (the first only for a point), orders a box's
// corners, and turns an arc's start and end points with them.
void turnObject(SYMBOLDRAWEDIT_PACKED& o, bool clockwise, int32_t left, int32_t top, int32_t right,
                int32_t bottom) {
    turnPoint(o.X1, o.Y1, clockwise, left, top, right, bottom);
    if (o.Type > 1) turnPoint(o.X2, o.Y2, clockwise, left, top, right, bottom);
    // A line (type 2) is left out because x and y are ordered separately: a line from (0,5) to
    // (5,0) would become (0,0) to (5,5), the other diagonal.
    if (o.Type > 2) SETSHORTBOXXYORDER(&o.X1, &o.Y1, &o.X2, &o.Y2);
    // An arc keeps its two extra points in the text fields: FontIndex and FontSize are x and y of
    // one, FontFlags and TextIndex of the other.
    if (o.Type == 7) {
        turnPoint(o.FontIndex, o.FontSize, clockwise, left, top, right, bottom);
        turnPoint(o.FontFlags, o.TextIndex, clockwise, left, top, right, bottom);
    }
}

// The group box has a status of its own and does not count as highlighted here.
bool highlighted(const SYMBOLDRAWEDIT_PACKED& o) {
    return o.Status == kStatusSelected || o.Status == kStatusMember;
}

}  // namespace

bool SymbolEditorModel::CopySelection(DrawEditObjects& clipboard) const {
    DrawEditObjects objects(Objects.items().begin(), Objects.items().end());
    return CopySelectedObjectsToClipboard(clipboard, objects);
}

void SymbolEditorModel::DeleteSelectedObjects() {
    auto& items = Objects.items();
    // Objects are numbered from 1, so slot 0 stays. After an erase the next object slides into
    // slot i, which is why i only advances when nothing was removed.
    for (size_t i = 1; i < items.size();) {
        if (highlighted(items[i]))
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

bool SymbolEditorModel::CanPaste(const DrawEditObjects& clipboard) const {
    // Slot 0 of the clipboard is not an object: a size of 3 means two objects. An empty list gives
    // -1 and is refused by the same test as a lone slot 0.
    const auto k = static_cast<int32_t>(clipboard.size()) - 1;
    if (k <= 0) return false;
    if (!HasRoomFor(k)) {
        ShowMessage("Pasting the additional objects would put the total for the frame over the maximum of " +
                        std::to_string(kMaxObjectsPerFrame) + " objects. The objects cannot be added.",
                    mb::kOk | mb::kIconInformation);
        return false;
    }
    int32_t width = 0, height = 0;
    GetClipboardExtent(clipboard, width, height);
    // An extent equal to GridUnits still fits, as it fills the grid exactly.
    if (width > GridUnits || height > GridUnits) {
        ShowMessage(k == 1 ? "The object you are trying to paste is too large for this area."
                           : "The group you are trying to paste is too large for this area.",
                    mb::kOk | mb::kIconInformation);
        return false;
    }
    return true;
}

// Expects CanPaste to have been asked first, since it shows no message itself. The old selection
// is dropped before the new objects arrive, so that only they end up in the new group.
void SymbolEditorModel::PasteObjects(const DrawEditObjects& clipboard) {
    RemoveGroupBox();
    ResetSelection();
    const auto k = static_cast<int32_t>(clipboard.size()) - 1;
    int32_t last = 0;
    for (int32_t j = 1; j <= k; ++j) {
        const int32_t slot = AppendDrawEditObject(Objects.items());
        // When no slot can be added the loop stops, and the objects pasted so far stay.
        if (slot == 0) break;
        SYMBOLDRAWEDIT_PACKED& o = At(slot);
        o = clipboard[static_cast<size_t>(j)];
        int32_t dx = 0, dy = 0;
        ClampPasteOffset(o, 0, 0, GridUnits - 1, GridUnits - 1, dx, dy);
        // The copy still carries the frame it came from, so it is assigned to the current one.
        o.Group = static_cast<int16_t>(CurrentFrame);
        o.Flags = kEditorView;
        OffsetEditorObject(o, dx, dy);
        last = slot;
    }
    if (k == 1 && last != 0) {
        SelectObject(last, false);
        return;
    }
    // The pasted objects carry the group status they were copied with.
    BuildGroupBox();
}

// Swaps the selected object with the next one of the same frame and returns its new slot, or 0 if
// nothing moved. With the selection in slot 3 and the frame's next object in slot 6, the two trade
// places, 6 is returned, and slots 4 and 5 of other frames are untouched.
int32_t SymbolEditorModel::MoveForward() {
    const int32_t s = FindSelected();
    if (s == 0) return 0;
    const int32_t n = NextObjectInFrame(Objects, CurrentFrame, kEditorView, s);
    if (n == 0) return 0;
    SWAPDRAWOBJECTSARRAYELEMENTS(&Objects, s, n);
    return n;
}

int32_t SymbolEditorModel::MoveBackward() {
    const int32_t s = FindSelected();
    if (s == 0) return 0;
    const int32_t p = PreviousObjectInFrame(Objects, CurrentFrame, kEditorView, s);
    if (p == 0) return 0;
    SWAPDRAWOBJECTSARRAYELEMENTS(&Objects, p, s);
    return p;
}

void SymbolEditorModel::RotateSelection(bool clockwise) {
    if (HasGroup())
        RotateGroup(clockwise);
    else
        RotateObject(clockwise);
}

void SymbolEditorModel::RotateObject(bool clockwise) {
    const int32_t s = FindSelected();
    if (s == 0) return;
    SYMBOLDRAWEDIT_PACKED& o = At(s);
    // The object turns inside a square as large as its longer side, centred on it. For x 10 to 13
    // and y 20 to 21, w is 4 and h is 2, so the square runs from x 10 to 13 and y 19 to 22.
    const int32_t w = std::abs(o.X2 - o.X1) + 1, h = std::abs(o.Y2 - o.Y1) + 1;
    const int32_t size = std::max(w, h);
    const int32_t left = std::min(o.X1, o.X2) - (size - w) / 2;
    const int32_t top = std::min(o.Y1, o.Y2) - (size - h) / 2;
    int32_t right = left + size - 1, bottom = top + size - 1;
    // A box one unit wider than high (or the reverse) turns onto whole units.
    if (clockwise && w % 2 == 1 && h % 2 == 0) --bottom;
    if (!clockwise && w % 2 == 0 && h % 2 == 1) --right;
    turnObject(o, clockwise, left, top, right, bottom);
    int32_t dx = 0, dy = 0;
    // A long object near an edge can leave the grid when turned, so it is shifted afterwards.
    KeepBoxInGrid(o.X1, o.Y1, o.X2, o.Y2, GridUnits - 1, dx, dy);
    OffsetEditorObject(o, -dx, -dy);
}

void SymbolEditorModel::RotateGroup(bool clockwise) {
    int32_t box = 0;
    for (int32_t i = 1; i <= Count() && box == 0; ++i)
        if (At(i).Status == kStatusGroupBox) box = i;
    if (box == 0) return;
    // A copy, not a reference, because the group box is removed below while its corners are still
    // needed.
    SYMBOLDRAWEDIT_PACKED g = At(box);
    SETSHORTBOXXYORDER(&g.X1, &g.Y1, &g.X2, &g.Y2);
    const int32_t w = g.X2 - g.X1 + 1, h = g.Y2 - g.Y1 + 1;
    const int32_t size = std::max(w, h);
    const int32_t left = g.X1 - (size - w) / 2, right = left + size - 1;
    const int32_t top = g.Y1 - (size - h) / 2, bottom = top + size - 1;
    RemoveGroupBox();
    int32_t dx = 0, dy = 0;
    // One shift is worked out from the square around the whole group and applied to each member,
    // so their places relative to each other are kept. A box 6 wide and 2 high at the top left
    // corner gives a square from y -2 to 3, which sticks out of the grid.
    KeepBoxInGrid(left, top, right, bottom, GridUnits - 1, dx, dy);
    for (int32_t i = 1; i <= Count(); ++i) {
        SYMBOLDRAWEDIT_PACKED& o = At(i);
        if (o.Status != kStatusMember) continue;
        turnObject(o, clockwise, left, top, right, bottom);
        OffsetEditorObject(o, -dx, -dy);
    }
    BuildGroupBox();
}

void SymbolEditorModel::RotateFrame(bool clockwise) {
    const int32_t last = GridUnits - 1;
    for (int32_t i = 1; i <= Count(); ++i) {
        SYMBOLDRAWEDIT_PACKED& o = At(i);
        // The group box is let through as well, so it turns along with its members. No shift is
        // needed afterwards, because the grid is square and turns onto itself.
        if (!InCurrentFrame(i) && o.Status != kStatusGroupBox) continue;
        // Every type turns both corners about the whole grid.
        turnPoint(o.X1, o.Y1, clockwise, 0, 0, last, last);
        turnPoint(o.X2, o.Y2, clockwise, 0, 0, last, last);
        if (o.Type > 2) SETSHORTBOXXYORDER(&o.X1, &o.Y1, &o.X2, &o.Y2);
        if (o.Type == 7) {
            turnPoint(o.FontIndex, o.FontSize, clockwise, 0, 0, last, last);
            turnPoint(o.FontFlags, o.TextIndex, clockwise, 0, 0, last, last);
        }
    }
}

void SymbolEditorModel::SelectAll() {
    // The old box goes first, so it cannot be taken for an object of the frame. A single object
    // then becomes a plain selection instead of a group of one.
    RemoveGroupBox();
    for (int32_t i = 1; i <= Count(); ++i)
        if (InCurrentFrame(i)) At(i).Status = kStatusMember;
    if (SelectedCount() == 1)
        PromoteSingleSelection();
    else
        BuildGroupBox();
}

void SymbolEditorModel::UnselectAll() {
    RemoveGroupBox();
    ResetSelection();
}

void SymbolEditorModel::ClearCurrentFrame() {
    // Clearing marks the frame's objects as members and lets the delete command remove them. The
    // group box must go separately, since that command passes over it.
    RemoveGroupBox();
    for (int32_t i = 1; i <= Count(); ++i)
        if (InCurrentFrame(i)) At(i).Status = kStatusMember;
    DeleteSelectedObjects();
}

void SymbolEditorModel::ClearAllFrames() {
    ClearObjects();
    CurrentFrame = 1;
}

}  // namespace qv::app
