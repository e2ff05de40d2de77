#pragma once

// The system library "SYS_LIB._SL" of the data folder: symbol 1 the power
// point, symbols 2..6 the middles of the five transformer kinds (three
// phase; centre-tapped secondary with a single, then a parallel-or-series
// primary; two-wire secondary with the same two), symbol 7 the rung number.
// Every new diagram takes symbols 1..6 as its own symbols 1..6.

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "app/symbols/library/library_index.h"

namespace qv::app {

inline constexpr char kSystemLibraryFileName[] = "SYS_LIB._SL";
inline constexpr int32_t kSystemSymbolCount = 7;
// The class of each system symbol 1..7 (element 0 unused).
inline constexpr std::array<int32_t, 8> kSystemSymbolClasses{0, 45, 46, 47, 48, 49, 50, 25};
inline constexpr int32_t kRungNumberClassType = 12;

// True when the index can serve: at least seven symbols, 1..6 of their
// classes and of neither system class type (12, 13), 7 of class 25 and
// class type 12.
bool IsUsableSystemLibraryIndex(const std::vector<LibraryIndexEntry>& entries, int32_t count);

// The start-up check: reads the system library (read-only; it is checked
// whole) into `entries`. 0 when it can serve; otherwise -1 after the
// message that ends start-up (a library held by another program first asks
// Retry/Cancel).
int32_t LoadSystemLibraryIndex(const std::filesystem::path& path, std::vector<LibraryIndexEntry>& entries,
                               int32_t& count);

}  // namespace qv::app
