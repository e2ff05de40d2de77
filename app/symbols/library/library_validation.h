#pragma once

#include <cstdint>

#include "app/symbols/library/library_file.h"
#include "app/symbols/library/library_index.h"

namespace qv::app {

// A library holds at most 32767 symbols and 32767 drawn objects in all
// (kLibraryCapacity): a few megabytes. A file far larger is no library.
inline constexpr uint64_t kLargestLibraryFile = uint64_t{64} << 20;

// True when the open file is a whole symbol library: its header is the
// library header (kind 3), its count is not negative and its index fits
// behind the description, the index header line is in place, and every
// entry points at a record that lies inside the record area and whose
// object count agrees with its length, and no two records share a byte.
bool IsValidLibraryFile(const LibraryFile& file);

// True when an entry's class type (1..20) and class (1..61) are ones a
// library may hold.
bool IsValidEntryClass(const LibraryIndexEntry& entry);

}  // namespace qv::app
