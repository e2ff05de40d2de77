/*
 * Converts the symbol editor's name tables to and from the bytes of their file. Both directions
 * run the same nested loops, so the order of the texts is fixed by the code alone and a change to
 * one side must be made to the other. Reading loads the whole file, then decodes it into a fresh
 * object that replaces the caller's at the very end; on an error the caller's names stay
 * untouched.
 */
#include "app/symbols/library/editor_names_file.h"

#include "platform/files/byte_reader.h"
#include "platform/files/runtime_errors.h"
#include "platform/files/whole_file.h"

namespace qv::app {

namespace {

constexpr size_t kMaxFileBytes = 1 << 20;

void put(std::vector<uint8_t>& out, const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    out.insert(out.end(), b, b + n);
}

// The text follows its length without a terminator, so getText relies on the length alone to find
// the next one.
void putText(std::vector<uint8_t>& out, const std::string& text) {
    const auto length = static_cast<int16_t>(text.size());
    put(out, &length, 2);
    put(out, text.data(), text.size());
}

int32_t getText(ByteReader& in, std::string& text) {
    int16_t length = 0;
    if (!in.i16(length)) return kErrInputPastEnd;
    // Refused before the cast below, where -1 would turn into an enormous size_t.
    if (length < 0) return kErrSubscriptOutOfRange;
    return in.text(text, static_cast<size_t>(length)) ? kErrNone : kErrInputPastEnd;
}

}  // namespace

std::vector<uint8_t> EncodeSymbolEditorNames(const SymbolEditorNames& names) {
    std::vector<uint8_t> out;
    put(out, &names.Unused1, 4);
    put(out, names.Unused2.data(), 6);
    // The file's order is the reverse of the array's indices: FrameNames[2][1] is the second text
    // written, and FrameNames[1][2] comes 62nd, after all 61 classes of frame 1.
    for (int32_t f = 1; f <= kEditorNameFrames; ++f)
        for (int32_t c = 1; c <= kEditorNameClasses; ++c) putText(out, names.FrameNames[c][f]);
    for (int32_t p = 1; p <= kEditorNamePoints; ++p)
        for (int32_t c = 1; c <= kEditorNameClasses; ++c) putText(out, names.ConnectionPointNames[c][p]);
    put(out, &names.CheckValue, 4);
    return out;
}

int32_t DecodeSymbolEditorNames(std::span<const uint8_t> bytes, SymbolEditorNames& names) {
    ByteReader in(bytes);
    SymbolEditorNames read;
    if (!in.i32(read.Unused1) || !in.bytes(read.Unused2.data(), 6)) return kErrInputPastEnd;
    for (int32_t f = 1; f <= kEditorNameFrames; ++f)
        for (int32_t c = 1; c <= kEditorNameClasses; ++c)
            if (const int32_t error = getText(in, read.FrameNames[c][f])) return error;
    for (int32_t p = 1; p <= kEditorNamePoints; ++p)
        for (int32_t c = 1; c <= kEditorNameClasses; ++c)
            if (const int32_t error = getText(in, read.ConnectionPointNames[c][p])) return error;
    if (!in.f32(read.CheckValue)) return kErrInputPastEnd;
    names = std::move(read);
    return kErrNone;
}

int32_t ReadSymbolEditorNames(const std::filesystem::path& path, SymbolEditorNames& names) {
    std::vector<uint8_t> bytes;
    if (const int32_t error = readWholeFile(path, kMaxFileBytes, bytes)) return error;
    return DecodeSymbolEditorNames(bytes, names);
}

}  // namespace qv::app
