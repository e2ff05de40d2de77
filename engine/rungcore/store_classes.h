#pragma once

// The symbol class table, the line-code table and the test spots, read from
// the global data file at start-up.

#include "engine/rungcore/api.h"
#include "engine/rungcore/records.h"

/* 1: read completely with the right check value; 2: read completely, wrong
   check value; anything else: the run-time error number that stopped it. */
RUNGCORE_API int32_t LOADDLLDATAFILE(const char* path);

RUNGCORE_API void GETCLASSSTRUCTURE(int32_t symbolClass, SYMBOLCLASSINFO* info);
RUNGCORE_API int32_t GETCLASSTYPE(int32_t symbolClass);
RUNGCORE_API int32_t GETCLASSMAXFRAMES(int32_t symbolClass);
RUNGCORE_API int32_t GETCLASSMAPVALUE(int32_t symbolClass);
RUNGCORE_API int32_t GETCLASSLINESTYLE(int32_t symbolClass);
RUNGCORE_API int32_t GETCLASSTEXTBOXUSAGE(int32_t symbolClass);
RUNGCORE_API int32_t GETCLASSMENUINFO(int32_t symbolClass);

/* Record first, line style second. */
RUNGCORE_API void GETSYMBOLLINECODESTRUCTURE(SYMBOLLINECODE* code, int32_t lineStyle);
RUNGCORE_API void SETSYMBOLLINECODESTRUCTURE(const SYMBOLLINECODE* code, int32_t lineStyle);
