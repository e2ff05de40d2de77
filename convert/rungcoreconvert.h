#pragma once

// The conversion library: bit operations on status words, box ordering,
// rotation and flipping of points, connecting-line bytes, symbol-class family
// tests, drawing-object type tests and error texts. Stateless; C linkage.

#include <stdint.h>

#ifdef __cplusplus
#define RUNGCORECONVERT_API extern "C" __attribute__((visibility("default")))
#else
#define RUNGCORECONVERT_API __attribute__((visibility("default")))
#endif
