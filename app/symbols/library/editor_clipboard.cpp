/*
 * Copies selected drawing objects between object arrays and answers the questions a paste raises:
 * how large the copied box is and how far it may be shifted. Copying picks a reference object,
 * then moves each selected object by the same amount, so their places relative to each other stay.
 * The remaining functions read a display bit shared by the selection and grow or shrink arrays,
 * reporting the new last index.
 */
#include "app/symbols/library/editor_clipboard.h"

#include <algorithm>
#include <new>

#include "engine/rungcore/enums.h"

namespace qv::app {

namespace {

bool isSelected(const SYMBOLDRAWEDIT_PACKED& object) {
    return object.Status == DOS_SELECTED || object.Status == DOS_MULTI_SELECTED;
}

void moveObject(SYMBOLDRAWEDIT_PACKED& object, int32_t dx, int32_t dy) {
    object.X1 = static_cast<int16_t>(object.X1 + dx);
    object.Y1 = static_cast<int16_t>(object.Y1 + dy);
    object.X2 = static_cast<int16_t>(object.X2 + dx);
    object.Y2 = static_cast<int16_t>(object.Y2 + dy);
    // For an arc the text fields must take the same shift, or its ends would stay behind when its
    // box moves.
    if (object.Type == DOT_ARC) {
        // An arc carries its start and end points in the four text fields.
        object.FontIndex = static_cast<int16_t>(object.FontIndex + dx);
        object.FontSize = static_cast<int16_t>(object.FontSize + dy);
        object.FontFlags = static_cast<int16_t>(object.FontFlags + dx);
        object.TextIndex = static_cast<int16_t>(object.TextIndex + dy);
    }
}

}  // namespace

bool CopySelectedObjectsToClipboard(DrawEditObjects& clipboard, const DrawEditObjects& objects) {
    const SYMBOLDRAWEDIT_PACKED* reference = nullptr;
    for (size_t i = 1; i < objects.size() && !reference; ++i) {
        // This tests bits, while isSelected compares the whole status: a group box can serve as
        // the reference without being copied itself.
        if ((objects[i].Status & (DOS_SELECTED | DOS_GROUP_CONTAINER)) != 0) reference = &objects[i];
    }
    if (!reference) return false;
    const bool point = reference->Type == DOT_POINT;
    // A point counts by its first corner alone. Other objects may be drawn in either direction: X1
    // = 12 and X2 = 5 give x = 5, and the move turns them into 7 and 0.
    const int32_t x = reference->X1 < reference->X2 || point ? reference->X1 : reference->X2;
    const int32_t y = reference->Y1 < reference->Y2 || point ? reference->Y1 : reference->Y2;

    DrawEditObjects copied(1);
    for (size_t i = 1; i < objects.size(); ++i) {
        if (!isSelected(objects[i])) continue;
        copied.push_back(objects[i]);
        moveObject(copied.back(), -x, -y);
    }
    clipboard = std::move(copied);
    return clipboard.size() > 1;
}

void GetClipboardExtent(const DrawEditObjects& objects, int32_t& width, int32_t& height) {
    // Starting from 0 keeps the origin in the box: one object from x 3 to 7 gives a width of 8,
    // not 5.
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    const auto widen = [&](int32_t x, int32_t y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    };
    for (size_t i = 1; i < objects.size(); ++i) {
        widen(objects[i].X1, objects[i].Y1);
        if (objects[i].Type > DOT_POINT) widen(objects[i].X2, objects[i].Y2);
    }
    width = right - left + 1;
    height = bottom - top + 1;
}

void ClampPasteOffset(const SYMBOLDRAWEDIT_PACKED& object, int32_t wantedX, int32_t wantedY,
                      int32_t largestX, int32_t largestY, int32_t& offsetX, int32_t& offsetY) {
    // With X1 = 10, X2 = 20, a wanted offset of 15 and a limit of 31, X1 fits at 25 but X2 would
    // reach 35, so the offset becomes 11.
    offsetX = wantedX;
    if (object.X1 + offsetX > largestX)
        offsetX = largestX - object.X1;
    else if (object.X2 + offsetX > largestX)
        offsetX = largestX - object.X2;
    offsetY = wantedY;
    if (object.Y1 + offsetY > largestY)
        offsetY = largestY - object.Y1;
    else if (object.Y2 + offsetY > largestY)
        offsetY = largestY - object.Y2;
}

int32_t GetSelectedObjectsDisplayBit(const DrawEditObjects& objects, int32_t bit) {
    if (bit < 0 || bit > 7) return -1;
    // Here -1 means that no selected object has been met yet; the first one sets the value the
    // others are compared with.
    int32_t shared = -1;
    for (size_t i = 1; i < objects.size(); ++i) {
        if (!isSelected(objects[i])) continue;
        const int32_t value = (objects[i].DisplayBits >> bit) & 1;
        if (shared == -1)
            shared = value;
        else if (shared != value)
            return -1;
    }
    return shared;
}

int32_t AppendDrawEditObject(DrawEditObjects& objects) {
    try {
        // Element 0 is made first, so a new object gets index 1 or higher and 0 stays free to
        // report failure.
        if (objects.empty()) objects.resize(1);
        objects.push_back(SYMBOLDRAWEDIT_PACKED{});
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return static_cast<int32_t>(objects.size()) - 1;
}

int32_t AppendNumber(std::vector<int32_t>& list, int32_t value) {
    list.push_back(value);
    return static_cast<int32_t>(list.size()) - 1;
}

// An index outside the list removes nothing. Taking out the last remaining number returns -1, the
// upper bound of an empty list.
int32_t RemoveNumberAt(std::vector<int32_t>& list, int32_t k) {
    if (k >= 0 && static_cast<size_t>(k) < list.size())
        list.erase(list.begin() + k);
    return static_cast<int32_t>(list.size()) - 1;
}

}  // namespace qv::app
