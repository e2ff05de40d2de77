/*
 * Exports the conversions between packed records and their wide forms. Each function hands its two
 * pointers and a layout description to the shared widen or narrow routine, so field knowledge
 * stays in the layouts.
 */
#include "engine/rungcore/record_exports.h"
#include "engine/rungcore/record_layouts.hpp"

namespace lay = rungcore::layout;

// Both directions use the same LAYOUT, which keeps them in step. T also names the packed type by
// pasting on _PACKED, so a record needs both types to fit here.
#define CONVERTER_PAIR(NAME, T, LAYOUT)                                  \
    RUNGCORE_API void SHORTTOLONG##NAME(const T##_PACKED* src, T* dst) { \
        lay::widen(lay::LAYOUT, src, dst);                               \
    }                                                                    \
    RUNGCORE_API void LONGTOSHORT##NAME(const T* src, T##_PACKED* dst) { \
        lay::narrow(lay::LAYOUT, src, dst);                              \
    }

CONVERTER_PAIR(LADINDEX, LADINDEX, kLadIndex)
CONVERTER_PAIR(LADSYMBOL, LADSYMBOL, kLadSymbol)
CONVERTER_PAIR(SYMBOLDRAW, SYMBOLDRAW, kSymbolDraw)
CONVERTER_PAIR(SYMBOLDRAWEDIT, SYMBOLDRAWEDIT, kSymbolDrawEdit)
CONVERTER_PAIR(POWERPOINT, POWERPOINT, kPowerPoint)
CONVERTER_PAIR(XFMR, XFMR, kXfmr)
CONVERTER_PAIR(PBASSIGNMENT, PBASSIGNMENT, kPbAssignment)
CONVERTER_PAIR(COMMONPOINT, COMMONPOINT, kCommonPoint)
CONVERTER_PAIR(LADASSIGNMENT, LADASSIGNMENT, kLadAssignment)
CONVERTER_PAIR(DISPLAY, DISPLAY, kDisplay)
CONVERTER_PAIR(SYMBOLSIZE, SYMBOLSIZE, kSymbolSize)
CONVERTER_PAIR(FONTOPTIONS, FONTOPTIONS, kFontOptions)

RUNGCORE_API void SHORTTOLONGSYMBOLCLASSINFO(const SYMBOLCLASSINFO_PACKED* src,
                                             SYMBOLCLASSINFO* dst) {
    lay::widen(lay::kSymbolClassInfo, src, dst);
}

// The stored type is XOVER_STORE, a name the macro cannot form.
RUNGCORE_API void SHORTTOLONGXOVER(const XOVER_STORE* src, XOVER* dst) {
    lay::widen(lay::kXover, src, dst);
}
