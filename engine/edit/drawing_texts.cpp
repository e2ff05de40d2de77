/*
 * Edits and deletes the texts of drawing objects, which refer to them by index, with 0 for none.
 * The functions that take a set number look up that set's arrays and pass them to their
 * counterparts. Deleting a text renumbers the ones after it, so an object's text should go through
 * DELETEDRAWINGTEXTINARRAY, which corrects the text boxes as well.
 */
#include <string>

#include "engine/rungcore/edit_drawing.h"
#include "engine/rungcore/enums.h"
#include "engine/store/diagram_store.h"
#include "engine/store/text_array.h"

using rungcore::store::drawingTextSet;
using rungcore::store::objectSet;

namespace {

// What a text box left behind when its text was cleared in place.
bool isLeftoverText(const std::string& text) {
    // The single zero character is built as a string of length 1, because a plain literal would
    // end at it and compare as empty.
    return rungcore::store::trimBlanks(text).empty() || text == "\r" || text == "\n" ||
           text == "\r\n" || text == std::string(1, '\0');
}

}  // namespace

RUNGCORE_API int32_t EDITELEMENTINDRAWINGTEXTSTRINGARRAY(RUNGCORE_TEXTARRAY* texts, const char* text,
                                                         int32_t index) {
    return texts ? rungcore::store::editTextElement(*texts, index, text) : 0;
}

RUNGCORE_API int32_t EDITELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(int32_t set, const char* text,
                                                                  int32_t index) {
    return EDITELEMENTINDRAWINGTEXTSTRINGARRAY(drawingTextSet(set), text, index);
}

RUNGCORE_API int32_t DELETEELEMENTINDRAWINGTEXTSTRINGARRAY(RUNGCORE_TEXTARRAY* texts, int32_t index) {
    return texts ? rungcore::store::deleteTextElement(*texts, index) : 0;
}

RUNGCORE_API int32_t DELETEELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(int32_t set, int32_t index) {
    return DELETEELEMENTINDRAWINGTEXTSTRINGARRAY(drawingTextSet(set), index);
}

RUNGCORE_API void DELETEDRAWINGTEXTINARRAY(SYMBOLDRAWEDITARRAY* objects, RUNGCORE_TEXTARRAY* texts,
                                           int32_t object) {
    SYMBOLDRAWEDIT_PACKED* owner = objects ? objects->at(object) : nullptr;
    if (!owner || owner->TextIndex == 0) return;
    const int32_t text = owner->TextIndex;
    // When nothing was deleted the numbering has not moved, so the owner keeps its index.
    if (DELETEELEMENTINDRAWINGTEXTSTRINGARRAY(texts, text) == 0) return;
    owner->TextIndex = 0;
    for (int32_t i = 1; i <= objects->upperBound(); ++i) {
        SYMBOLDRAWEDIT_PACKED& other = *objects->at(i);
        // After text 2 is deleted, boxes holding 1, 3 and 4 hold 1, 2 and 3. Other types are
        // passed over because their TextIndex need not be a text number; in pictures it is a slot.
        if (other.Type == DOT_TEXT_BOX && other.TextIndex > text) --other.TextIndex;
    }
}

RUNGCORE_API void DELETEDRAWINGTEXTINARRAYPROCEDURE(int32_t set, int32_t object) {
    if (objectSet(set)) DELETEDRAWINGTEXTINARRAY(objectSet(set), drawingTextSet(set), object);
}

// Text boxes themselves stay; only their empty texts go.
RUNGCORE_API int32_t REMOVEINVALIDDRAWINGTEXT(SYMBOLDRAWEDITARRAY* objects, RUNGCORE_TEXTARRAY* texts) {
    if (!objects || !texts) return 0;
    int32_t removed = 0;
    for (int32_t i = 1; i <= objects->upperBound(); ++i) {
        const SYMBOLDRAWEDIT_PACKED& object = *objects->at(i);
        if (object.Type != DOT_TEXT_BOX || object.TextIndex <= 0) continue;
        // The index is read afresh for each object, since an earlier deletion in this loop may
        // have lowered it.
        if (!isLeftoverText(texts->get(object.TextIndex))) continue;
        const int32_t before = texts->upperBound();
        DELETEDRAWINGTEXTINARRAY(objects, texts, i);
        // The deletion returns no result, so a shorter text array is the sign that it worked.
        if (texts->upperBound() < before) ++removed;
    }
    return removed;
}

RUNGCORE_API int32_t REMOVEINVALIDDRAWINGTEXTPROCEDURE(int32_t set) {
    return objectSet(set) ? REMOVEINVALIDDRAWINGTEXT(objectSet(set), drawingTextSet(set)) : 0;
}
