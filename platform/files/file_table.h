#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/platform_api.h"

namespace qv {

// Open files by number, the way the engine's file routines pass them to one
// another. A number is 1..511 and names one open file until it is closed.
class QV_PLATFORM_API FileTable {
public:
    // Takes ownership of `file`; 0 when no number is free.
    static int32_t add(std::FILE* file);
    static std::FILE* get(int32_t number);
    // Closes the file; 0 or the run-time error number of the close.
    static int32_t close(int32_t number);
};

}  // namespace qv
