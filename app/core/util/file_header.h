#pragma once

// The 133-byte header in front of every data file the program writes for
// itself: a signature line, the bytes 13 10 26, the file kind, the format
// version, 50 reserved blanks and a fixed check value.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/rungcore/records.h"

namespace qv::app {

using FileHeader = FILEHEADER;

inline constexpr size_t kFileHeaderSize = sizeof(FileHeader);
// 12345.543 as a single: 12345.54296875, bytes 2C E6 40 46.
inline constexpr float kFileCheckValue = 12345.543f;
inline constexpr uint8_t FileHeaderEndMark[3] = {13, 10, 26};

// The ready-made header of each file kind of the program.
extern const FileHeader LadderDiagramFileHeader;   // kind 1, version 1.06
extern const FileHeader DiagramFormatFileHeader;   // kind 2, version 1.0
extern const FileHeader SymbolLibraryFileHeader;   // kind 3, version 1.0
extern const FileHeader SymbolCopyFileHeader;      // kind 4, version 1.0
extern const FileHeader DiagramCopyFileHeader;     // kind 5, version 1.4
extern const FileHeader LegendFileHeader;          // kind 6, version 1.0
extern const FileHeader TemplateFileHeader;        // kind 7, version 1.4

// A header with the signature padded to 70, the end mark, the kind, the
// version, 50 blanks and the check value.
FileHeader MakeFileHeader(const std::string& signature, int16_t kind, float version);

// True when the check value has exactly the bits of 12345.543 as a single.
bool HasFileCheckValue(float value);

// The recognition every reader shares: the first 15 characters of the
// signature, in capitals, are "THE QUELLORVANE" and the check value is right.
bool IsOwnFileHeader(const FileHeader& header);

// Reads a header from the first 133 bytes; false when there are fewer.
bool DecodeFileHeader(std::span<const uint8_t> bytes, FileHeader& header);

}  // namespace qv::app
