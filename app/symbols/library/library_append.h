#pragma once

#include <cstdint>
#include <string>

#include "app/symbols/library/library_file.h"
#include "app/symbols/library/symbol_record.h"

namespace qv::app {

// Writes `record` as the new last symbol: the record goes where the index
// header line stood, followed by the index header line, the old entries,
// the new entry (name padded to 25, class type, class, Position, Length =
// record size - 1) and the count + 1. The file grows by the record size
// plus 37 bytes. 0 ok, 1 when a read or write failed or the library is full
// (32767 symbols).
int32_t AppendSymbolRecord(LibraryFile& file, const std::string& name, int32_t classType,
                           int32_t symbolClass, const SymbolRecord& record);

}  // namespace qv::app
