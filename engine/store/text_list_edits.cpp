#include "engine/rungcore/enums.h"
#include "engine/rungcore/text_lists.h"
#include "engine/store/cell_text_removals.h"
#include "engine/store/diagram_store.h"
#include "engine/store/text_array.h"

using rungcore::store::CellTexts;
using rungcore::store::deleteTextElement;
using rungcore::store::diagram;
using rungcore::store::editTextElement;
using rungcore::store::settledCellTexts;

// A text is edited where the cells' pointers name it; an element is taken
// out of a cell text array with what removals of its texts hold applied.
#define TEXT_LIST_EDITS(STEM, ARRAY, SETTLED)                                          \
    RUNGCORE_API int32_t EDITELEMENTIN##STEM##TEXTARRAY(int32_t n, const char* text) { \
        return editTextElement(ARRAY, n, text);                                        \
    }                                                                                  \
    RUNGCORE_API int32_t DELETEELEMENTIN##STEM##TEXTARRAY(int32_t n) {                 \
        return deleteTextElement(SETTLED, n);                                          \
    }

TEXT_LIST_EDITS(DESCRIPTION, diagram().descriptionTexts, settledCellTexts(CellTexts::Description))
TEXT_LIST_EDITS(WIREID, diagram().wireIdTexts, settledCellTexts(CellTexts::WireId))
TEXT_LIST_EDITS(TERMINALID, diagram().terminalIdTexts, settledCellTexts(CellTexts::TerminalId))
TEXT_LIST_EDITS(LEGEND, diagram().legendTexts, diagram().legendTexts)

// The legend's text boxes above the removed text keep naming their texts.
RUNGCORE_API void DELETELEGENDTEXTINARRAY(int32_t object) {
    auto& objects = diagram().legendObjects;
    SYMBOLDRAWEDIT_PACKED* owner = objects.at(object);
    if (!owner) return;
    const int32_t text = owner->TextIndex;
    if (DELETEELEMENTINLEGENDTEXTARRAY(text) == 0) return;
    owner->TextIndex = 0;
    for (int32_t i = 1; i <= objects.upperBound(); ++i) {
        SYMBOLDRAWEDIT_PACKED& other = *objects.at(i);
        if (other.Type == DOT_TEXT_BOX && other.TextIndex > text) --other.TextIndex;
    }
}
