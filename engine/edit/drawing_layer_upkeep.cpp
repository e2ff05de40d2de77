/*
 * Closes the gaps that objects of type 0 leave in the drawing layer, and moves picture objects
 * from one slot number to another.
 */
#include "engine/rungcore/edit_drawing.h"
#include "engine/rungcore/enums.h"
#include "engine/store/diagram_store.h"

using rungcore::store::diagram;

// Objects and their grid references move down together, so every object
// keeps its own anchor.
RUNGCORE_API void REMOVEINVALIDDRAWINGOBJECTS(void) {
    auto& objects = diagram().drawingObjects[0].items();
    auto& references = diagram().gridReferences;
    // Element 0 is not an object and stays put. With types 3, 0, 5 in elements 1 to 3, the last
    // moves to element 2, kept ends at 3 and the new upper bound is 2.
    size_t kept = 1;
    for (size_t i = 1; i < objects.size(); ++i) {
        if (objects[i].Type == 0) continue;
        objects[kept] = objects[i];
        if (references.at(static_cast<int32_t>(kept)) && references.at(static_cast<int32_t>(i)))
            *references.at(static_cast<int32_t>(kept)) = *references.at(static_cast<int32_t>(i));
        ++kept;
    }
    // An empty array has size 0 while kept is 1, so it needs a test of its own.
    if (objects.empty() || kept == objects.size()) return;
    const auto upper = static_cast<int32_t>(kept) - 1;
    diagram().drawingObjects[0].resize(upper);
    references.resize(upper);
}

RUNGCORE_API int32_t SETALLBITMAPOBJECTSWITHPTRVALUETOVALUE(int32_t oldSlot, int32_t newSlot) {
    auto& objects = diagram().drawingObjects[0];
    int32_t changed = 0;
    for (int32_t i = 1; i <= objects.upperBound(); ++i) {
        SYMBOLDRAWEDIT_PACKED& object = *objects.at(i);
        // TextIndex holds a text number in text boxes, so the type must match before it is taken
        // for a picture slot.
        if (object.Type != DOT_PICTURE || object.TextIndex != oldSlot) continue;
        object.TextIndex = static_cast<int16_t>(newSlot);
        ++changed;
    }
    return changed;
}
