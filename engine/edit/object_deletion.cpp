/*
 * Removes drawing objects together with what hangs on them: texts, pictures and the arrays that
 * run parallel to the object sets. The loop over highlighted objects releases an object's text or
 * picture while its index is still valid, then hands the index to removeObject, which closes the
 * gap in the object array and the parallel data. The functions that build file names share copyOut
 * for returning text.
 */
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/edit/drawing_objects.h"
#include "engine/store/text_array.h"
#include "engine/rungcore/edit_drawing.h"
#include "engine/rungcore/edit_drawing_objects.h"
#include "engine/rungcore/store_arrays.h"
#include "engine/rungcore/store_window.h"
#include "engine/store/picture_files.h"

using namespace rungcore::edit;
using rungcore::store::diagram;

namespace {

// Returns the full length even when the text was cut, so a result of size or more tells the caller
// it did not fit: "bitmap_3.tmp" into 4 bytes gives "bit" and 12. A null buffer only measures.
int32_t copyOut(const std::string& text, char* out, int32_t size) {
    if (out && size > 0) {
        const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
        std::memcpy(out, text.data(), n);
        out[n] = '\0';
    }
    return static_cast<int32_t>(text.size());
}

// Item ranges of multi-cell symbols follow their objects when one object
// of set 1 goes.
void closeGapInSymbolRanges(int32_t removed) {
    auto& symbols = diagram().multiCellSymbols;
    for (int32_t s = 1; s <= symbols.upperBound(); ++s)
        for (MULTICELLITEM& range : symbols.at(s)->Items) {
            if (range.First == 0 && range.Last == 0) continue;
            if (range.Last < removed) continue;
            // Range 3 to 5 becomes 2 to 4 when object 2 goes, and 3 to 4 when object 3, 4 or 5
            // goes. Range 3 to 3 losing object 3 ends before it starts and is cleared.
            if (range.First > removed) --range.First;
            --range.Last;
            if (range.Last < range.First) range = MULTICELLITEM{};
        }
}

}  // namespace

namespace rungcore::edit {

void removeObject(SYMBOLDRAWEDITARRAY& objects, int32_t i) {
    auto& items = objects.items();
    if (i < 1 || static_cast<size_t>(i) >= items.size()) return;
    items.erase(items.begin() + i);
    // The array's identity decides which parallel data shrinks; an array outside these two sets
    // loses only the object itself.
    if (&objects == &store::diagram().drawingObjects[0]) {
        auto& refs = store::diagram().gridReferences.items();
        if (static_cast<size_t>(i) < refs.size()) refs.erase(refs.begin() + i);
    } else if (&objects == &store::diagram().drawingObjects[1]) {
        auto& info = store::diagram().multiCellObjectInfo.items();
        if (static_cast<size_t>(i) < info.size()) info.erase(info.begin() + i);
        closeGapInSymbolRanges(i);
    }
}

}  // namespace rungcore::edit

RUNGCORE_API void DELETEBITMAPOBJECTPTR(SYMBOLDRAWEDITARRAY* objects, int32_t object) {
    SYMBOLDRAWEDIT_PACKED* o = objects && object >= 1 ? objects->at(object) : nullptr;
    if (!o || o->TextIndex == 0) return;
    const int32_t slot = o->TextIndex;
    // Cleared before counting, so that this object's own reference does not keep the picture.
    // Bitmap and file go only when no other object uses the slot.
    o->TextIndex = 0;
    if (GETTOTALBITMAPOBJECTPTR(objects, slot) > 0 || slot < 1 || slot > 9) return;
    DELETEBITMAPOBJECTBITMAP(slot);
    std::error_code ignored;
    std::filesystem::remove(rungcore::store::pictureFilePath(slot), ignored);
}

RUNGCORE_API void DELETEBITMAPOBJECTPTRPROCEDURE(int32_t set, int32_t object) {
    SYMBOLDRAWEDITARRAY* objects = rungcore::store::objectSet(set);
    if (SYMBOLDRAWEDIT_PACKED* o = objects && object >= 1 ? objects->at(object) : nullptr) o->TextIndex = 0;
}

RUNGCORE_API void DELETEHIGHLIGHTEDDRAWOBJECTS(int32_t, SYMBOLDRAWEDITARRAY* objects, RUNGCORE_TEXTARRAY* texts) {
    if (!objects) return;
    for (;;) {
        // Each removal renumbers the objects behind it, so the search starts again at 1.
        int32_t i = 1;
        while (i <= objects->upperBound() && !isHighlighted(*objects->at(i))) ++i;
        if (i > objects->upperBound()) return;
        const uint8_t type = objects->at(i)->Type;
        if (type == 10 && texts) DELETEDRAWINGTEXTINARRAY(objects, texts, i);
        if (type == 13) DELETEBITMAPOBJECTPTR(objects, i);
        removeObject(*objects, i);
    }
}

RUNGCORE_API void DELETEHIGHLIGHTEDDRAWOBJECTSPROCEDURE(int32_t set) {
    if (set == 0 || set == 1)
        DELETEHIGHLIGHTEDDRAWOBJECTS(set, rungcore::store::objectSet(set), rungcore::store::drawingTextSet(set));
}

// Joined with this system's folder separator; a backslash ending the folder
// or starting the name counts as one too.
RUNGCORE_API int32_t BUILDFILEPATH(const char* folder, const char* name, char* path, int32_t size) {
    std::string f = rungcore::store::trimBlanks(folder ? folder : ""), n = rungcore::store::trimBlanks(name ? name : "");
    // "jobs" and "\a.txt" give "jobs/a.txt"; an empty folder gives the bare name without a leading
    // separator.
    if (!n.empty() && (n[0] == '\\' || n[0] == '/')) n.erase(0, 1);
    if (!f.empty() && f.back() != '/' && f.back() != '\\') f += '/';
    return copyOut(f + n, path, size);
}

RUNGCORE_API int32_t GETBITMAPTEMPFILENAME(int32_t slot, char* name, int32_t size) {
    return copyOut("bitmap_" + std::to_string(slot) + ".tmp", name, size);
}
