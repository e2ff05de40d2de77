#pragma once

// Small records of the drawing exports.

#include "engine/rungcore/records.h"

/* One test spot of a symbol: its pixel position and a palette colour index.
   Callers pass six of them, spot 1 first. */
typedef struct TESTSPOT {
    int16_t X;
    int16_t Y;
    int16_t ColorIndex;
} TESTSPOT;
RUNGCORE_CHECK_SIZE(TESTSPOT, 6);

/* The snap-grid spacing in diagram pixels at zoom 1.0. */
typedef struct SNAPGRIDVALUE {
    int32_t X;
    int32_t Y;
} SNAPGRIDVALUE;
RUNGCORE_CHECK_SIZE(SNAPGRIDVALUE, 8);

typedef struct RUNGCORE_POINT {
    int32_t X;
    int32_t Y;
} RUNGCORE_POINT;
RUNGCORE_CHECK_SIZE(RUNGCORE_POINT, 8);

/* A cell by position: layer 0 the vertical, 1 the horizontal cell. */
typedef struct RUNGCORE_CELL {
    int32_t Rung;
    int32_t Layer;
    int32_t Col;
} RUNGCORE_CELL;
RUNGCORE_CHECK_SIZE(RUNGCORE_CELL, 12);

/* Page size for the page outlines: Width and Height are the third and
   fourth numbers; the first two are not read. */
typedef struct PAGESIZERECORD {
    int32_t Reserved1;
    int32_t Reserved2;
    int32_t Width;
    int32_t Height;
} PAGESIZERECORD;
RUNGCORE_CHECK_SIZE(PAGESIZERECORD, 16);
