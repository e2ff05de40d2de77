/*
 * Turns the look of a diagram into a fixed-size record file and back. Writing collects the
 * caller's formats in LayoutFormatRecords, encodes them and passes the bytes to saveAtomically,
 * asking the user about another try when access is denied. Reading goes the other way and assigns
 * the caller's values only after the whole content has been decoded. Encoder and decoder must
 * visit the fields in the same order and with the same widths. A font index has meaning only
 * within one diagram's font table, so names travel with the formats and reading gives them new
 * indexes.
 */
#include "app/files/layout_format_file.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/core/context/fonts.h"
#include "app/core/util/file_header.h"
#include "app/core/util/file_problems.h"
#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/core/util/path_text.h"
#include "app/core/util/record_converters.h"
#include "app/core/util/refused_links.h"
#include "engine/rungcore.h"
#include "platform/files/atomic_save.h"
#include "platform/files/byte_reader.h"
#include "platform/files/read_problem.h"
#include "platform/files/runtime_errors.h"
#include "platform/files/whole_file.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

// Widths in bytes of 8-bit text. A change to either moves every field behind it, and files already
// written no longer decode properly.
constexpr size_t kDescriptionSize = 50;
constexpr size_t kFontNameSize = 35;
constexpr int16_t kLayoutFileKind = 2;
// A layout file is small; anything far larger is not one.
constexpr size_t kLargestLayoutFile = 64 * 1024;
constexpr const char* kLayoutKind = "diagram layout file";

// Copies the value as it lies in memory, so T must be a packed, trivially copyable record whose
// layout is the file's layout.
template <class T>
void append(std::vector<uint8_t>& out, const T& value) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

// Texts carry no length in this format; the padding alone keeps the next field at its fixed
// offset.
void appendText(std::vector<uint8_t>& out, const std::string& text, size_t size) {
    const std::string padded = PadText(text, size);
    out.insert(out.end(), padded.begin(), padded.end());
}

bool askRetry(const std::string& path) {
    return ShowMessage("The Diagram Layout Format (DLF) file '" + path +
                           "' is currently in use by another user or is locked.",
                       mb::kRetryCancel | mb::kIconExclamation) == mb::kIdRetry;
}

// A file another program holds or the user may not open.
bool lockedOrRefused(int32_t error) { return error == kErrPermissionDenied; }

}  // namespace

std::vector<uint8_t> EncodeLayoutFormatFile(const LayoutFormatRecords& r) {
    std::vector<uint8_t> out;
    out.reserve(kLayoutFormatFileSize);
    append(out, DiagramFormatFileHeader);
    appendText(out, r.Description, kDescriptionSize);
    for (const std::string& name : r.FontNames) appendText(out, name, kFontNameSize);
    for (const FONTOPTIONS_PACKED& format : r.Formats) append(out, format);
    append(out, r.SymbolSize);
    // The fields above must not outgrow the file size, since the subtraction is unsigned. With 440
    // bytes of content it adds 100 blanks.
    out.insert(out.end(), kLayoutFormatFileSize - out.size(), ' ');
    return out;
}

bool DecodeLayoutFormatFile(std::span<const uint8_t> bytes, LayoutFormatRecords& r) {
    FileHeader header{};
    if (!DecodeFileHeader(bytes, header) || !HasFileCheckValue(header.CheckValue) ||
        header.FileType != kLayoutFileKind)
        return false;
    ByteReader in(bytes.subspan(kFileHeaderSize));
    // Filled first and copied to r only when every field was there, so a file that ends early
    // leaves the caller's records as they were.
    LayoutFormatRecords read;
    in.text(read.Description, kDescriptionSize);
    for (std::string& name : read.FontNames) in.text(name, kFontNameSize);
    for (FONTOPTIONS_PACKED& format : read.Formats) in.value(format);
    in.value(read.SymbolSize);
    // The reader remembers a failure, so one test after the last field covers all the reads above.
    if (in.failed()) return false;
    r = read;
    return true;
}

int32_t WriteLayoutFormatFile(const std::string& folder, const std::string& name, const std::string& description,
                              const FONTOPTIONS_PACKED& descriptionFormat, const FONTOPTIONS_PACKED& wireIdFormat,
                              const FONTOPTIONS_PACKED& terminalIdFormat, const SYMBOLSIZE_PACKED& symbolSize) {
    const std::string path = CombinePath(folder, name);
    LayoutFormatRecords records;
    // The file holds 8-bit text, and the width of 50 counts its bytes; converting before padding
    // keeps an accented letter at one byte instead of two.
    records.Description = utf8ToCp1252(description);
    records.Formats[0] = descriptionFormat;
    records.Formats[1] = wireIdFormat;
    records.Formats[2] = terminalIdFormat;
    // The stored index is of no use to another diagram; the name beside it is what
    // ReadLayoutFormatFile goes by.
    for (int i = 0; i < 3; ++i) records.FontNames[i] = FontTableName(records.Formats[i].FontIndex);
    records.SymbolSize = symbolSize;
    // Encoded once before the loop, so each retry writes the same bytes.
    const std::vector<uint8_t> bytes = EncodeLayoutFormatFile(records);

    for (;;) {
        // Declared inside the loop so that each try starts from false; the place check and the
        // retry question apply only while it stays false.
        bool opened = false;
        const int32_t error = saveAtomically(std::filesystem::path(path), [&](std::FILE* file) -> int32_t {
            return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() ? 0 : kErrDiskFull;
        }, &opened);
        if (error == 0) return 0;
        // No room, a read-only file system, a refused or broken link, or the
        // rights: told as every save tells them.
        if (TellWriteProblem(path, error)) return error;
        // Comes before the retry question: a problem with the place is reported and ends the save,
        // so Retry is offered only for a denial that this check does not explain.
        if (!opened && TellSavePlaceProblem(path)) return error;
        if (!opened && lockedOrRefused(error)) {
            // Retry runs the whole save again. Cancel returns without a further message, as the
            // question has already told the user of the failure.
            if (askRetry(path)) continue;
            return error;
        }
        // Takes what no check above claimed, including a denial that came after the file was
        // opened.
        ShowMessage("An unknown error has occured while saving the Diagram Layout Format (DLF) file '" +
                        path + "'.",
                    mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
        return error;
    }
}

void ReadLayoutFormatFile(int32_t& errorCode, const std::string& path, std::string& description,
                          FONTOPTIONS& descriptionFormat, FONTOPTIONS& wireIdFormat, FONTOPTIONS& terminalIdFormat,
                          SYMBOLSIZE& symbolSize, const std::string& defaultFont) {
    errorCode = 0;
    std::vector<uint8_t> bytes;
    const int32_t error = readWholeFile(std::filesystem::path(path), kLargestLayoutFile, bytes);
    // Code 2 is kept apart from code 1 so that the caller can tell an absent file from a damaged
    // one.
    if (error == kErrFileNotFound || error == kErrPathNotFound) {
        errorCode = 2;
        // A link at the name to a file that does not exist is told so.
        std::string text =
            "The Diagram Layout Format (DLF) file, '" + path + "', could not be found. Default values will be used.";
        if (const std::string why = cannotReadMessage(path, error, kLayoutKind); !why.empty()) text += "\r\r" + why;
        ShowMessage(text, mb::kOk | mb::kIconExclamation);
        return;
    }
    LayoutFormatRecords records;
    // Decoding is tried only after a successful read; a wrong header or a short content then ends
    // in the same code 1 as a read error.
    if (error != 0 || !DecodeLayoutFormatFile(bytes, records)) {
        errorCode = 1;
        // Reading takes no lock: a file that cannot be read is told why,
        // never as one in use.
        std::string text = "An unknown error has occured while loading the Diagram Layout Format (DLF) file '" +
                           path + "'. Default values will be used.";
        if (const std::string why = cannotReadMessage(path, error, kLayoutKind); !why.empty()) text += "\r\r" + why;
        ShowMessage(text, mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
        return;
    }
    // Nothing from here on returns a failure, so the caller's values are replaced together and
    // errorCode stays 0.
    description = TrimBlanks(cp1252ToUtf8(records.Description));
    FONTOPTIONS* formats[3] = {&descriptionFormat, &wireIdFormat, &terminalIdFormat};
    for (int i = 0; i < 3; ++i) {
        *formats[i] = UnpackFontOptionsRecord(records.Formats[i]);
        // Must follow the unpacking, which overwrites the whole format with the index of the
        // diagram that saved it. A font stored with index 7 may get index 3 here.
        formats[i]->FontIndex = ADDFONTNAMETOFONTTABLE(TrimBlanks(records.FontNames[i]).c_str());
    }
    symbolSize = UnpackSymbolSizeRecord(records.SymbolSize);
    // Runs last, when all three names are in the font table.
    SubstituteMissingFonts(1, defaultFont);
}

}  // namespace qv::app
