#pragma once

// Converters between the packed and the interface form of each record: the
// source first, the destination second. SHORTTOLONG widens, LONGTOSHORT keeps
// the low bits of each number and the first characters of each text.

#include "engine/rungcore/api.h"
#include "engine/rungcore/records.h"

#define RUNGCORE_CONVERTER_PAIR(NAME, T)                                   \
    RUNGCORE_API void SHORTTOLONG##NAME(const T##_PACKED* src, T* dst); \
    RUNGCORE_API void LONGTOSHORT##NAME(const T* src, T##_PACKED* dst);

RUNGCORE_CONVERTER_PAIR(LADINDEX, LADINDEX)
RUNGCORE_CONVERTER_PAIR(LADSYMBOL, LADSYMBOL)
RUNGCORE_CONVERTER_PAIR(SYMBOLDRAW, SYMBOLDRAW)
RUNGCORE_CONVERTER_PAIR(SYMBOLDRAWEDIT, SYMBOLDRAWEDIT)
RUNGCORE_CONVERTER_PAIR(POWERPOINT, POWERPOINT)
RUNGCORE_CONVERTER_PAIR(XFMR, XFMR)
RUNGCORE_CONVERTER_PAIR(PBASSIGNMENT, PBASSIGNMENT)
RUNGCORE_CONVERTER_PAIR(COMMONPOINT, COMMONPOINT)
RUNGCORE_CONVERTER_PAIR(LADASSIGNMENT, LADASSIGNMENT)
RUNGCORE_CONVERTER_PAIR(DISPLAY, DISPLAY)
RUNGCORE_CONVERTER_PAIR(SYMBOLSIZE, SYMBOLSIZE)
RUNGCORE_CONVERTER_PAIR(FONTOPTIONS, FONTOPTIONS)

#undef RUNGCORE_CONVERTER_PAIR

RUNGCORE_API void SHORTTOLONGSYMBOLCLASSINFO(const SYMBOLCLASSINFO_PACKED* src,
                                             SYMBOLCLASSINFO* dst);
RUNGCORE_API void SHORTTOLONGXOVER(const XOVER_STORE* src, XOVER* dst);

// Library entry: reason 1 (process attach) sets up the constants and the
// arrays that exist before any diagram; other reasons do nothing and give 0.
RUNGCORE_API int32_t LIBMAIN(int32_t instance, int32_t reason, int32_t reserved);
