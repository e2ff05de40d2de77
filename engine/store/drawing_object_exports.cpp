/*
 * Exports the drawing objects, their texts, the legend's objects and the multi-cell symbols held
 * by diagram() as plain functions that take a set number and a 1-based index. Calls with a set
 * number resolve it through objectSet or drawingTextSet, and a null result turns the call into a
 * no-op or an empty answer. The functions that take an array pointer do the work, and their
 * PROCEDURE twins look up the set and pass it on. Whatever changes the bound of set 0 here must
 * also change gridReferences, which runs parallel to it.
 */
#include "engine/rungcore/enums.h"
#include "engine/rungcore/record_exports.h"
#include "engine/rungcore/store_arrays.h"
#include "engine/store/array_family.h"
#include "engine/store/diagram_store.h"
#include "engine/store/text_array.h"

using rungcore::store::diagram;
using rungcore::store::ObjectArray;
using rungcore::store::objectSet;

namespace {

// Consulted by grow alone; the size and resize exports hand their count to the array without
// looking at it.
constexpr int32_t kMaxDrawingObjects = 10000;
constexpr int32_t kMaxPictureObjects = 9;
// Slots are numbered from 1, so 1 to 9 are the values that countPicturesInSlots looks for.
constexpr int32_t kPictureSlots = 9;

// Scans from 1 because element 0 is not an object; a bound of 0 gives 0.
int32_t countOfType(const ObjectArray& objects, int32_t type) {
    int32_t total = 0;
    for (int32_t i = 1; i <= objects.upperBound(); ++i)
        if (objects.at(i)->Type == type) ++total;
    return total;
}

// For a picture, TextIndex holds the slot number. The type is tested first because other objects'
// TextIndex does not count as a slot.
int32_t countPictureSlot(const ObjectArray& objects, int32_t slot) {
    int32_t total = 0;
    for (int32_t i = 1; i <= objects.upperBound(); ++i) {
        const SYMBOLDRAWEDIT_PACKED* object = objects.at(i);
        if (object->Type == DOT_PICTURE && object->TextIndex == slot) ++total;
    }
    return total;
}

// Makes one pass per slot, so a picture whose TextIndex lies outside 1 to 9 is left out. Pictures
// with TextIndex 3, 3 and 0 give 2, while countOfType would give 3 for them.
int32_t countPicturesInSlots(const ObjectArray& objects) {
    int32_t total = 0;
    for (int32_t slot = 1; slot <= kPictureSlots; ++slot) total += countPictureSlot(objects, slot);
    return total;
}

// Adds one element at the end and returns its index, or 0 when a limit or the resize refuses it.
// With a bound of 9999 the new index is 10000; with 10000 the call returns 0. The type serves only
// the picture limit and is not stored, so the caller has to fill in the record before the next
// picture is counted correctly.
int32_t grow(ObjectArray& objects, int32_t type) {
    const int32_t next = objects.upperBound() + 1;
    if (next > kMaxDrawingObjects) return 0;
    // Counted before the array grows: with eight pictures a ninth is let in, with nine the call is
    // refused.
    if (type == DOT_PICTURE && countOfType(objects, DOT_PICTURE) >= kMaxPictureObjects) return 0;
    return objects.resize(next) ? next : 0;
}

// Set 0 carries one grid reference per object, always at the same bound.
void matchGridReferences() {
    diagram().gridReferences.resize(diagram().drawingObjects[0].upperBound());
}

}  // namespace

RUNGCORE_API void SIZEDRAWINGOBJECTARRAY(int32_t set, int32_t n) {
    ObjectArray* objects = objectSet(set);
    if (!objects) return;
    objects->size(n);
    // The bound is read back rather than taken from n, so both arrays agree even if size did not
    // take n.
    if (set == 0) diagram().gridReferences.size(objects->upperBound());
}

RUNGCORE_API void RESIZEDRAWINGOBJECTARRAY(SYMBOLDRAWEDITARRAY* objects, int32_t n) {
    if (!objects) return;
    objects->resize(n);
    // The caller passes no set number, so set 0 is recognised by its address. Other arrays leave
    // the grid references alone.
    if (objects == objectSet(0)) matchGridReferences();
}

RUNGCORE_API void RESIZEDRAWINGOBJECTARRAYPROCEDURE(int32_t set, int32_t n) {
    if (ObjectArray* objects = objectSet(set)) RESIZEDRAWINGOBJECTARRAY(objects, n);
}

RUNGCORE_API int32_t INCREASEDRAWINGOBJECTARRAY(SYMBOLDRAWEDITARRAY* objects, int32_t type) {
    if (!objects) return 0;
    const int32_t index = grow(*objects, type);
    // A refused growth left the bound as it was, so there is nothing to match.
    if (index && objects == objectSet(0)) matchGridReferences();
    return index;
}

RUNGCORE_API int32_t INCREASEDRAWINGOBJECTARRAYPROCEDURE(int32_t set, int32_t type) {
    ObjectArray* objects = objectSet(set);
    return objects ? INCREASEDRAWINGOBJECTARRAY(objects, type) : 0;
}

RUNGCORE_API void GETDRAWINGOBJECTSTRUCTURE(int32_t set, int32_t n, SYMBOLDRAWEDIT* object) {
    // An unknown set leaves the caller's record untouched.
    if (const ObjectArray* objects = objectSet(set))
        rungcore::store::copyOut(*objects, n, object, &SHORTTOLONGSYMBOLDRAWEDIT);
}

RUNGCORE_API void SETDRAWINGOBJECTSTRUCTURE(int32_t set, int32_t n, const SYMBOLDRAWEDIT* object) {
    if (ObjectArray* objects = objectSet(set))
        rungcore::store::copyIn(*objects, n, object, &LONGTOSHORTSYMBOLDRAWEDIT);
}

// The argument picks an array and is not purely a set number: 2 stands for the grid references of
// set 0. Other values give 0, the same answer as an empty array.
RUNGCORE_API int32_t GETUBDRAWINGOBJECTS(int32_t which) {
    switch (which) {
    case 0: return diagram().drawingObjects[0].upperBound();
    case 1: return diagram().drawingObjects[1].upperBound();
    case 2: return diagram().gridReferences.upperBound();
    default: return 0;
    }
}

RUNGCORE_API int32_t GETDRAWINGOBJECTSTATUS(int32_t set, int32_t n) {
    const ObjectArray* objects = objectSet(set);
    const SYMBOLDRAWEDIT_PACKED* object = objects ? objects->at(n) : nullptr;
    // A 0 can be a stored status or mean that there is no such object; the caller cannot tell them
    // apart.
    return object ? object->Status : 0;
}

RUNGCORE_API void SETDRAWINGOBJECTSTATUS(int32_t set, int32_t n, int32_t status) {
    ObjectArray* objects = objectSet(set);
    // The record keeps 16 bits, so a status outside -32768 to 32767 does not come back as given:
    // 70000 is read back as 4464.
    if (SYMBOLDRAWEDIT_PACKED* object = objects ? objects->at(n) : nullptr)
        object->Status = static_cast<int16_t>(status);
}

RUNGCORE_API int32_t GETDRAWINGOBJECTTYPE(int32_t set, int32_t n) {
    const ObjectArray* objects = objectSet(set);
    const SYMBOLDRAWEDIT_PACKED* object = objects ? objects->at(n) : nullptr;
    return object ? object->Type : 0;
}

// Accepts null, which lets the PROCEDURE form below pass on the result of objectSet unchecked.
RUNGCORE_API int32_t GETTOTALOFDRAWINGOBJECTTYPE(const SYMBOLDRAWEDITARRAY* objects, int32_t type) {
    return objects ? countOfType(*objects, type) : 0;
}

RUNGCORE_API int32_t GETTOTALOFDRAWINGOBJECTTYPEPROCEDURE(int32_t set, int32_t type) {
    return GETTOTALOFDRAWINGOBJECTTYPE(objectSet(set), type);
}

RUNGCORE_API int32_t GETTOTALBITMAPOBJECTPTR(const SYMBOLDRAWEDITARRAY* objects, int32_t slot) {
    return objects ? countPictureSlot(*objects, slot) : 0;
}

RUNGCORE_API int32_t GETTOTALBITMAPOBJECTPTRPROCEDURE(int32_t set, int32_t slot) {
    return GETTOTALBITMAPOBJECTPTR(objectSet(set), slot);
}

RUNGCORE_API int32_t GETTOTALBITMAPOBJECTSWITHPICTURES(int32_t set) {
    const ObjectArray* objects = objectSet(set);
    return objects ? countPicturesInSlots(*objects) : 0;
}

RUNGCORE_API SYMBOLDRAWEDITARRAY* GETDRAWINGOBJECTARRAYPTR(int32_t set) {
    // Any set number but 0 means set 1 here, so 5 or -1 still yields an array, whereas the other
    // exports give objectSet the number as it is.
    return objectSet(set != 0 ? 1 : 0);
}

RUNGCORE_API SYMBOLDRAWEDITARRAY* GETSYMBOLDRAWEDITARRAYPTR(SYMBOLDRAWEDITARRAY* objects) {
    return objects;
}

RUNGCORE_BYTE_RECORD(GETDRAWINGOBJECTGRIDREFERENCESTRUCTURE,
                     SETDRAWINGOBJECTGRIDREFERENCESTRUCTURE, diagram().gridReferences,
                     DRAWINGOBJECTGRIDREFERENCE)

RUNGCORE_API void SIZEDRAWINGTEXTARRAY(int32_t set, int32_t n) {
    // Texts have a bound of their own: sizing a set's objects does not size its texts, nor the
    // reverse.
    if (auto* texts = rungcore::store::drawingTextSet(set)) texts->size(n);
}

RUNGCORE_API void RESIZEDRAWINGTEXTARRAY(int32_t set, int32_t n) {
    if (auto* texts = rungcore::store::drawingTextSet(set)) texts->resize(n);
}

RUNGCORE_API int32_t GETUBDRAWINGTEXT(int32_t set) {
    const auto* texts = rungcore::store::drawingTextSet(set);
    return texts ? texts->upperBound() : 0;
}

RUNGCORE_API void SETDRAWINGTEXT(int32_t set, int32_t n, const char* text) {
    if (auto* texts = rungcore::store::drawingTextSet(set)) rungcore::store::storeText(*texts, n, text);
}

RUNGCORE_API int32_t GETDRAWINGTEXTLENGTH(int32_t set, int32_t n) {
    const auto* texts = rungcore::store::drawingTextSet(set);
    return texts ? rungcore::store::textLength(*texts, n) : 0;
}

RUNGCORE_API int32_t GETDRAWINGTEXT(int32_t set, int32_t n, char* buffer, int32_t size) {
    const auto* texts = rungcore::store::drawingTextSet(set);
    // An unknown set still goes through copyTextOut, so the buffer and the result follow the same
    // rules as for a stored text.
    return texts ? rungcore::store::copyTextOut(*texts, n, buffer, size)
                 : rungcore::store::copyTextOut(std::string(), buffer, size);
}

// The legend's objects use the same record and counts.
RUNGCORE_SIZE_FAMILY(LEGENDOBJECT, diagram().legendObjects)
RUNGCORE_UPPER_BOUND(GETUBLEGENDOBJECTS, diagram().legendObjects)
RUNGCORE_CONVERTED_RECORD(GETLEGENDOBJECTSTRUCTURE, SETLEGENDOBJECTSTRUCTURE,
                          diagram().legendObjects, SYMBOLDRAWEDIT, SHORTTOLONGSYMBOLDRAWEDIT,
                          LONGTOSHORTSYMBOLDRAWEDIT)

RUNGCORE_API int32_t GETTOTALOFLEGENDOBJECTTYPE(int32_t type) {
    // The legend is a single array inside the store, so there is no set to look up and no null to
    // guard against.
    return countOfType(diagram().legendObjects, type);
}

RUNGCORE_API int32_t GETTOTALLEGENDBITMAPOBJECTPTR(int32_t slot) {
    return countPictureSlot(diagram().legendObjects, slot);
}

RUNGCORE_API int32_t GETTOTALLEGENDBITMAPOBJECTSWITHPICTURES(void) {
    return countPicturesInSlots(diagram().legendObjects);
}

// Pastes NAME into a setter and getter pair over one field: XOFS with legendXOfs makes
// SETLEGENDXOFS and GETLEGENDXOFS. The value is stored without a range check.
#define LEGEND_PLACEMENT(NAME, FIELD)                                            \
    RUNGCORE_API void SETLEGEND##NAME(int32_t value) { diagram().FIELD = value; } \
    RUNGCORE_API int32_t GETLEGEND##NAME(void) { return diagram().FIELD; }

LEGEND_PLACEMENT(XOFS, legendXOfs)
LEGEND_PLACEMENT(YOFS, legendYOfs)
LEGEND_PLACEMENT(WIDTH, legendWidth)
LEGEND_PLACEMENT(HEIGHT, legendHeight)

RUNGCORE_SIZE_FAMILY(MULTICELLSYMBOL, diagram().multiCellSymbols)
RUNGCORE_UPPER_BOUND(GETUBMULTICELLSYMBOLS, diagram().multiCellSymbols)
RUNGCORE_BYTE_RECORD(GETMULTICELLSYMBOLSTRUCTURE, SETMULTICELLSYMBOLSTRUCTURE,
                     diagram().multiCellSymbols, MULTICELLSYMBOL)

RUNGCORE_SIZE_FAMILY(MULTICELLSYMBOLOBJECTINFO, diagram().multiCellObjectInfo)
RUNGCORE_UPPER_BOUND(GETUBMULTICELLSYMBOLOBJECTINFO, diagram().multiCellObjectInfo)
RUNGCORE_BYTE_RECORD(GETMULTICELLSYMBOLOBJECTINFOSTRUCTURE, SETMULTICELLSYMBOLOBJECTINFOSTRUCTURE,
                     diagram().multiCellObjectInfo, MULTICELLSYMBOLOBJECTINFO)
