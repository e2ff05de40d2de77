#pragma once

// Turns a `CopyDataFile` into the bytes of the clipboard or template file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/core/util/file_header.h"
#include "app/core/util/run_time_error.h"
#include "app/editing/clipboard/copy_data_file.h"

namespace qv::app {

// The overflow a count raises that is too large for its field: the
// selection holds more than the file's 16-bit counts can keep.
class CopyDataTooLarge : public RunTimeError {
public:
    CopyDataTooLarge() : RunTimeError(6) {}
};

// The most characters of one text: its length is an unsigned 16-bit count.
inline constexpr size_t kCopyTextMostCharacters = 65535;

// The overflow of one text longer than that: `Where` says whose text it is
// ("the description of the cell at rung 3, column 2"), `Length` how long.
class CopyTextTooLong : public RunTimeError {
public:
    CopyTextTooLong(std::string where, size_t length) : RunTimeError(6), Where(std::move(where)), Length(length) {}
    std::string Where;
    size_t Length;
};

// The whole file: `header` at the start, then the fixed part and the parts
// the flags ask for, in stored order. Every list is written with its upper
// bound and its element 0 (an empty list as upper bound 0 and one empty
// element). The pictures of slots whose Offset is non-zero are placed after
// the slot table, and Offset and Length are set to where they landed.
// A count too large for its field throws CopyDataTooLarge, a text too long
// for its length CopyTextTooLong; arrays whose sizes disagree with the block
// throw RunTimeError(9).
std::vector<uint8_t> EncodeCopyDataFile(const FileHeader& header, CopyDataFile& data);

}  // namespace qv::app
