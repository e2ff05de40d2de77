#include "engine/rungcore/store_arrays.h"
#include "engine/store/array_family.h"
#include "engine/store/cell_text_removals.h"
#include "engine/store/diagram_store.h"
#include "engine/store/text_array.h"

using rungcore::store::CellTexts;
using rungcore::store::diagram;
using rungcore::store::settledCellTexts;

// The diagram's text lists: fonts, cell texts and the legend's texts. A cell
// text array is sized with what removals of its texts hold applied first.

RUNGCORE_SIZE_FAMILY(FONTTABLE, diagram().fontTable)
RUNGCORE_UPPER_BOUND(GETUBFONTTABLE, diagram().fontTable)
RUNGCORE_TEXT_FAMILY(SETFONTNAME, GETFONTNAMELENGTH, GETFONTNAME, diagram().fontTable)

RUNGCORE_SIZE_FAMILY(DESCRIPTIONTEXT, settledCellTexts(CellTexts::Description))
RUNGCORE_UPPER_BOUND(GETUBDESCRIPTIONTEXT, diagram().descriptionTexts)
RUNGCORE_TEXT_FAMILY(SETDESCRIPTIONTEXT, GETDESCRIPTIONTEXTLENGTH, GETDESCRIPTIONTEXT,
                     diagram().descriptionTexts)

RUNGCORE_SIZE_FAMILY(WIREIDTEXT, settledCellTexts(CellTexts::WireId))
RUNGCORE_UPPER_BOUND(GETUBWIREIDTEXT, diagram().wireIdTexts)
RUNGCORE_TEXT_FAMILY(SETWIREIDTEXT, GETWIREIDTEXTLENGTH, GETWIREIDTEXT, diagram().wireIdTexts)

RUNGCORE_SIZE_FAMILY(TERMINALIDTEXT, settledCellTexts(CellTexts::TerminalId))
RUNGCORE_UPPER_BOUND(GETUBTERMINALIDTEXT, diagram().terminalIdTexts)
RUNGCORE_TEXT_FAMILY(SETTERMINALIDTEXT, GETTERMINALIDTEXTLENGTH, GETTERMINALIDTEXT,
                     diagram().terminalIdTexts)

RUNGCORE_SIZE_FAMILY(LEGENDTEXT, diagram().legendTexts)
RUNGCORE_UPPER_BOUND(GETUBLEGENDTEXT, diagram().legendTexts)
RUNGCORE_TEXT_FAMILY(SETLEGENDTEXT, GETLEGENDTEXTLENGTH, GETLEGENDTEXT, diagram().legendTexts)

RUNGCORE_API void SIZELEGENDPRETEXTARRAY(int32_t n) { diagram().legendPreTexts.size(n); }
RUNGCORE_UPPER_BOUND(GETUBLEGENDPRETEXT, diagram().legendPreTexts)
RUNGCORE_TEXT_FAMILY(SETLEGENDPRETEXT, GETLEGENDPRETEXTLENGTH, GETLEGENDPRETEXT,
                     diagram().legendPreTexts)

RUNGCORE_SIZE_FAMILY(LEGENDFONTTABLE, diagram().legendFontTable)
RUNGCORE_UPPER_BOUND(GETUBLEGENDFONTTABLE, diagram().legendFontTable)
RUNGCORE_TEXT_FAMILY(SETLEGENDFONTNAME, GETLEGENDFONTNAMELENGTH, GETLEGENDFONTNAME,
                     diagram().legendFontTable)

// 1 when the legend texts differ from the copy taken when the diagram was
// loaded: another upper bound, or any text 1..ub different. Element 0 is
// not compared.
RUNGCORE_API int32_t ISLEGENDTEXTMODIFIED(void) {
    const auto& texts = diagram().legendTexts;
    const auto& saved = diagram().legendPreTexts;
    if (texts.upperBound() != saved.upperBound()) return 1;
    for (int32_t i = 1; i <= texts.upperBound(); ++i)
        if (*texts.at(i) != *saved.at(i)) return 1;
    return 0;
}
