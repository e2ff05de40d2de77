#pragma once

// Small operations the symbol editor and the symbol library window share:
// the editor's object clipboard and the number lists of the library
// window's selection. Object arrays keep element 0 empty; objects are
// elements 1..n. Number lists use element 0.

#include <cstdint>
#include <vector>

#include "engine/rungcore/records.h"

namespace qv::app {

using DrawEditObjects = std::vector<SYMBOLDRAWEDIT_PACKED>;

// Copies the objects selected alone or highlighted (status 1 or 2) into the
// clipboard, moved so that the smaller corner of the reference object (the
// first selected alone or the group box) is (0, 0). False, and the
// clipboard untouched, when nothing is selected.
bool CopySelectedObjectsToClipboard(DrawEditObjects& clipboard, const DrawEditObjects& objects);

// Width and height of the box around (0, 0) and every object's points,
// counted inclusively.
void GetClipboardExtent(const DrawEditObjects& objects, int32_t& width, int32_t& height);

// The offset at which `object` is pasted: the wanted offset, reduced so that
// neither corner passes the largest coordinates.
void ClampPasteOffset(const SYMBOLDRAWEDIT_PACKED& object, int32_t wantedX, int32_t wantedY,
                      int32_t largestX, int32_t largestY, int32_t& offsetX, int32_t& offsetY);

// 1 when display bit `bit` is set on every selected object, 0 when clear on
// all of them, -1 when none is selected or they differ.
int32_t GetSelectedObjectsDisplayBit(const DrawEditObjects& objects, int32_t bit);

// Appends a zeroed object; its index, or 0 when the array could not grow.
int32_t AppendDrawEditObject(DrawEditObjects& objects);

// Appends `value`; the new upper bound.
int32_t AppendNumber(std::vector<int32_t>& list, int32_t value);
// Removes element k (0..n); the new upper bound.
int32_t RemoveNumberAt(std::vector<int32_t>& list, int32_t k);

}  // namespace qv::app
