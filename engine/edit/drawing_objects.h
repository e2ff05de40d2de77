#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/rungcore/drawing_object_array.h"
#include "engine/store/diagram_store.h"

namespace rungcore::edit {

// Status values of drawing objects, tested as bits.
constexpr int16_t kSelectedAlone = 1;
constexpr int16_t kHighlighted = 2;
constexpr int16_t kGroupContainer = 4;
constexpr int16_t kTextInEdit = 16;
constexpr int16_t kLockedBit = 1;
constexpr int16_t kAutoResizeBit = 2;

inline bool isHighlighted(const SYMBOLDRAWEDIT_PACKED& o) { return o.Status == 1 || o.Status == 2; }
inline bool isLocked(const SYMBOLDRAWEDIT_PACKED& o) { return (o.Flags & kLockedBit) != 0; }
inline bool isTextObject(const SYMBOLDRAWEDIT_PACKED& o) { return o.Type == 10 || o.Type == 14; }

// Elements 1..count of the array that exist.
inline int32_t usedCount(const SYMBOLDRAWEDITARRAY* objects, int32_t count) {
    return objects ? std::clamp(count, 0, objects->upperBound()) : 0;
}

inline SYMBOLDRAWEDITARRAY& drawingLayer() { return store::diagram().drawingObjects[0]; }

// Every object 1..count of the array, in order.
template <class Fn>
void forEachObject(SYMBOLDRAWEDITARRAY* objects, int32_t count, Fn fn) {
    const int32_t n = usedCount(objects, count);
    for (int32_t i = 1; i <= n; ++i) fn(i, *objects->at(i));
}
template <class Fn>
void forEachObject(const SYMBOLDRAWEDITARRAY* objects, int32_t count, Fn fn) {
    const int32_t n = usedCount(objects, count);
    for (int32_t i = 1; i <= n; ++i) fn(i, *objects->at(i));
}

// Removes element i of the array and, for the drawing layer, its grid
// reference, keeping every later one with its object.
void removeObject(SYMBOLDRAWEDITARRAY& objects, int32_t i);

}  // namespace rungcore::edit
