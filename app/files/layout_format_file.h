#pragma once

// Diagram layout format (DLF) files: a symbol spacing and the three
// cell-text formats of a diagram, stored under a description so that other
// diagrams can take the same look. 540 bytes: the common header (kind 2),
// the description, three font names, three 48-byte formats, the spacing as
// four 16-bit values and 100 blanks.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/rungcore/records.h"

namespace qv::app {

inline constexpr size_t kLayoutFormatFileSize = 540;
// The bytes a reader needs: the trailing blanks are never read.
inline constexpr size_t kLayoutFormatContentSize = 440;

// What a layout file holds, as the file holds it.
struct LayoutFormatRecords {
    std::string Description;           // 50 characters, Windows-1252
    std::string FontNames[3];          // 35 characters each
    FONTOPTIONS_PACKED Formats[3]{};   // description, wire id, terminal id
    SYMBOLSIZE_PACKED SymbolSize{};
};

std::vector<uint8_t> EncodeLayoutFormatFile(const LayoutFormatRecords& records);
// False unless the bytes begin with a header of kind 2 with the right check
// value and hold the whole content (the version is not looked at).
bool DecodeLayoutFormatFile(std::span<const uint8_t> bytes, LayoutFormatRecords& records);

// Writes the file `folder`/`name` through a temporary file: the formats
// name fonts by their index in the open diagram's font table. 0 written;
// otherwise the failure was reported and the old file is left whole.
int32_t WriteLayoutFormatFile(const std::string& folder, const std::string& name, const std::string& description,
                              const FONTOPTIONS_PACKED& descriptionFormat, const FONTOPTIONS_PACKED& wireIdFormat,
                              const FONTOPTIONS_PACKED& terminalIdFormat, const SYMBOLSIZE_PACKED& symbolSize);

// Reads a layout file. errorCode 0 loaded, 2 missing, 1 any other failure
// (each reported; the out records are then untouched). On success the font
// names are entered in the diagram's font table (fonts the system lacks
// give way to `defaultFont`) and the formats point at them.
void ReadLayoutFormatFile(int32_t& errorCode, const std::string& path, std::string& description,
                          FONTOPTIONS& descriptionFormat, FONTOPTIONS& wireIdFormat, FONTOPTIONS& terminalIdFormat,
                          SYMBOLSIZE& symbolSize, const std::string& defaultFont);

}  // namespace qv::app
