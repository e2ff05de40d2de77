/*
 * Builds the program's file headers and recognises them when read back. DecodeFileHeader merely
 * copies bytes, so its success says nothing about the content; IsOwnFileHeader then judges
 * signature and check value. Neither looks at the kind or version, which remain for the caller to
 * compare.
 */
#include "app/core/util/file_header.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace qv::app {

FileHeader MakeFileHeader(const std::string& signature, int16_t kind, float version) {
    FileHeader header{};
    // Blanks go in first, so a short signature ends up padded; a long one is cut at the field's
    // size, with no terminator.
    std::memset(header.Signature, ' ', sizeof header.Signature);
    std::memcpy(header.Signature, signature.data(),
                std::min(signature.size(), sizeof header.Signature));
    std::memcpy(header.EndMark, FileHeaderEndMark, sizeof header.EndMark);
    header.FileType = kind;
    header.Version = version;
    std::memset(header.Reserved, ' ', sizeof header.Reserved);
    header.CheckValue = kFileCheckValue;
    return header;
}

// These constants are filled by a function call at start-up, so initialisers of globals in other
// source files must not rely on them.
const FileHeader LadderDiagramFileHeader =
    MakeFileHeader("The Quellorvane Ladder Diagram File, by BXR Software", 1, 1.06f);
const FileHeader DiagramFormatFileHeader =
    MakeFileHeader("The Quellorvane Diagram Format File, by BXR Software", 2, 1.0f);
const FileHeader SymbolLibraryFileHeader =
    MakeFileHeader("The Quellorvane Symbol Library, by BXR Software", 3, 1.0f);
const FileHeader SymbolCopyFileHeader =
    MakeFileHeader("The Quellorvane Symbol Library Copy Data, by BXR Software", 4, 1.0f);
const FileHeader DiagramCopyFileHeader =
    MakeFileHeader("The Quellorvane Diagram Copy Data, by BXR Software", 5, 1.4f);
const FileHeader LegendFileHeader =
    MakeFileHeader("The Quellorvane Legend File, by BXR Software", 6, 1.0f);
const FileHeader TemplateFileHeader =
    MakeFileHeader("The Quellorvane Template File, by BXR Software", 7, 1.4f);

bool HasFileCheckValue(float value) {
    // Comparing bits demands the exact stored pattern and leaves no room for floating-point
    // rounding.
    return std::bit_cast<uint32_t>(value) == std::bit_cast<uint32_t>(kFileCheckValue);
}

bool IsOwnFileHeader(const FileHeader& header) {
    static constexpr char kPrefix[] = "THE QUELLORVANE";
    // The bound leaves out the literal's closing zero: the array has 16 bytes and 15 are compared.
    for (size_t i = 0; i + 1 < sizeof kPrefix; ++i) {
        char c = header.Signature[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != kPrefix[i]) return false;
    }
    return HasFileCheckValue(header.CheckValue);
}

bool DecodeFileHeader(std::span<const uint8_t> bytes, FileHeader& header) {
    // A short input leaves `header` untouched; bytes beyond the header are ignored.
    if (bytes.size() < sizeof header) return false;
    std::memcpy(&header, bytes.data(), sizeof header);
    return true;
}

}  // namespace qv::app
