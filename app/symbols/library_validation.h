#pragma once

#include "app/symbols/library_file.h"

namespace qv::app {

// True when the open file is a whole symbol library: its header is the
// library header (kind 3), its count is not negative and its index fits
// behind the description, the index header line is in place, and every
// entry points at a record that lies inside the record area and whose
// object count agrees with its length.
bool IsValidLibraryFile(const LibraryFile& file);

}  // namespace qv::app
