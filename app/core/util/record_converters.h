#pragma once

// The program's own conversions between the engine's interface records and
// the packed field order its files store. Unlike the engine, packing refuses
// a number that does not fit its field: it throws RunTimeError(6), overflow,
// and returns nothing.

#include "engine/rungcore/records.h"

namespace qv::app {

COMMONPOINT UnpackCommonPointRecord(const COMMONPOINT_PACKED& packed);
COMMONPOINT_PACKED PackCommonPointRecord(const COMMONPOINT& record);
SYMBOLSIZE UnpackSymbolSizeRecord(const SYMBOLSIZE_PACKED& packed);
SYMBOLSIZE_PACKED PackSymbolSizeRecord(const SYMBOLSIZE& record);
DISPLAY UnpackDisplayRecord(const DISPLAY_PACKED& packed);
DISPLAY_PACKED PackDisplayRecord(const DISPLAY& record);
SYMBOLDRAW UnpackSymbolDrawRecord(const SYMBOLDRAW_PACKED& packed);
SYMBOLDRAW_PACKED PackSymbolDrawRecord(const SYMBOLDRAW& record);
SYMBOLDRAW_PACKED SymbolDrawEditToSymbolDraw(const SYMBOLDRAWEDIT_PACKED& object);
SYMBOLPROPERTIES UnpackSymbolProperties(const SYMBOLPROPERTIES_PACKED& packed);
POWERPOINT UnpackPowerPointRecord(const POWERPOINT_PACKED& packed);
POWERPOINT_PACKED PackPowerPointRecord(const POWERPOINT& record);
SYMBOLDRAWEDIT UnpackSymbolDrawEditRecord(const SYMBOLDRAWEDIT_PACKED& packed);
SYMBOLDRAWEDIT_PACKED PackSymbolDrawEditRecord(const SYMBOLDRAWEDIT& record);
XFMR UnpackXfmrRecord(const XFMR_PACKED& packed);
XFMR_PACKED PackXfmrRecord(const XFMR& record);
LADSYMBOL SymbolFileToEngineRecord(const LADSYMBOL_PACKED& packed);
LADSYMBOL_PACKED SymbolEngineToFileRecord(const LADSYMBOL& record);
FONTOPTIONS UnpackFontOptionsRecord(const FONTOPTIONS_PACKED& packed);
FONTOPTIONS_PACKED PackFontOptionsRecord(const FONTOPTIONS& record);
LADASSIGNMENT UnpackLadAssignmentRecord(const LADASSIGNMENT_PACKED& packed);
LADASSIGNMENT_PACKED PackLadAssignmentRecord(const LADASSIGNMENT& record);
PBASSIGNMENT UnpackPanelButtonRecord(const PBASSIGNMENT_PACKED& packed);
PBASSIGNMENT_PACKED PackPanelButtonRecord(const PBASSIGNMENT& record);
HIGHLIGHTAREA UnpackOldHighlightArea(const HIGHLIGHTAREA_OLD_PACKED& old);
// Every field, the sound channel and the three reserved fields included.
LADINDEX UnpackLadIndexRecord(const LADINDEX_PACKED& packed);
// The sound channel and the three reserved fields are written as 0: the
// program's files do not carry them.
LADINDEX_PACKED PackLadIndexRecord(const LADINDEX& record);

}  // namespace qv::app
