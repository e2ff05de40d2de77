/*
 * Translates GlobalData to and from the bytes of its file. The format has no tags or offsets: a
 * field is found only by reading all those before it, so EncodeGlobalDataFile and
 * DecodeGlobalDataFile must keep the same order and sizes. ReadGlobalDataFile loads the bytes and
 * passes them to the decoder, which builds a separate GlobalData and hands it over once complete.
 */
#include "app/core/context/global_data_file.h"

#include <cstring>

#include "app/core/util/fixed_text.h"
#include "platform/files/byte_reader.h"
#include "platform/files/runtime_errors.h"
#include "platform/files/whole_file.h"

namespace qv::app {

namespace {

// This width and the next are part of the file format; changing one shifts the fields that follow.
constexpr size_t kHotAreaNameSize = 15;
constexpr size_t kFontNameSize = 20;
constexpr size_t kMaxFileBytes = 1 << 20;

class Writer {
public:
    // Appends the object's bytes as they lie in memory, so T must be plain data, and its layout,
    // padding included, becomes the file's.
    template <class T>
    void value(const T& v) {
        const auto* p = reinterpret_cast<const uint8_t*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    // A signed 16-bit length, then the characters without a terminator: "Move" takes 2 + 4 = 6
    // bytes. The length field holds at most 32767.
    void text(const std::string& s) {
        value(static_cast<int16_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    // No length is stored, so the reader must ask for the same `size`.
    void fixed(const std::string& s, size_t size) {
        const std::string padded = PadText(s, size);
        bytes.insert(bytes.end(), padded.begin(), padded.end());
    }
    std::vector<uint8_t> bytes;
};

// Sets `error` only for a negative length; when the input runs out it returns false and leaves
// `error` alone, which the caller takes as past end.
bool readText(ByteReader& in, std::string& out, int32_t& error) {
    int16_t length = 0;
    if (!in.i16(length)) return false;
    if (length < 0) {
        error = kErrSubscriptOutOfRange;
        return false;
    }
    return in.text(out, static_cast<size_t>(length));
}

}  // namespace

std::vector<uint8_t> EncodeGlobalDataFile(const GlobalData& data) {
    Writer w;
    w.value(data.Version);
    for (int16_t v : data.Unused) w.value(v);
    for (const ClassTypeEntry& type : data.ClassTypeTable) {
        w.text(type.Name);
        w.value(type.ForeColor);
        w.value(type.BackColor);
    }
    for (const std::string& name : data.HotAreaNames) w.fixed(name, kHotAreaNameSize);
    for (const auto& pair : data.DrawingObjectStyleDefaults) w.value(pair);
    for (const std::string& name : data.DrawingObjectTypeNames) w.text(name);
    w.value(data.DisplayLayouts.CustomSet);
    w.value(data.DisplayLayouts.CustomChecksum);
    for (const DisplayLayout& layout : data.DisplayLayouts.Layouts) {
        w.value(layout.SymbolSize);
        w.value(layout.Description);
        w.fixed(layout.DescriptionFont, kFontNameSize);
        w.value(layout.WireId);
        w.fixed(layout.WireIdFont, kFontNameSize);
        w.value(layout.TerminalId);
        w.fixed(layout.TerminalIdFont, kFontNameSize);
    }
    // Element 0 is left out here, unlike in the tables above, which are written whole. Five
    // placements of 60 bytes make 300.
    for (size_t i = 1; i < data.ToolWindowPlacements.size(); ++i) w.value(data.ToolWindowPlacements[i]);
    w.value(data.CheckValue);
    return w.bytes;
}

int32_t DecodeGlobalDataFile(std::span<const uint8_t> bytes, GlobalData& data) {
    ByteReader in(bytes);
    GlobalData read;
    int32_t error = kErrNone;
    // Looks at `error` when called, so a bad text length takes precedence over the general
    // past-end error.
    const auto fail = [&] { return error != kErrNone ? error : kErrInputPastEnd; };
    if (!in.f32(read.Version)) return fail();
    for (int16_t& v : read.Unused)
        if (!in.i16(v)) return fail();
    for (ClassTypeEntry& type : read.ClassTypeTable) {
        if (!readText(in, type.Name, error) || !in.i16(type.ForeColor) || !in.i16(type.BackColor))
            return fail();
    }
    for (std::string& name : read.HotAreaNames)
        if (!in.text(name, kHotAreaNameSize)) return fail();
    for (auto& pair : read.DrawingObjectStyleDefaults)
        if (!in.value(pair)) return fail();
    for (std::string& name : read.DrawingObjectTypeNames)
        if (!readText(in, name, error)) return fail();
    if (!in.i32(read.DisplayLayouts.CustomSet) || !in.i32(read.DisplayLayouts.CustomChecksum))
        return fail();
    for (DisplayLayout& layout : read.DisplayLayouts.Layouts) {
        // The `||` chain reads from left to right and stops at the first failure; its order is the
        // file's order.
        if (!in.value(layout.SymbolSize) || !in.value(layout.Description) ||
            !in.text(layout.DescriptionFont, kFontNameSize) || !in.value(layout.WireId) ||
            !in.text(layout.WireIdFont, kFontNameSize) || !in.value(layout.TerminalId) ||
            !in.text(layout.TerminalIdFont, kFontNameSize))
            return fail();
    }
    for (size_t i = 1; i < read.ToolWindowPlacements.size(); ++i)
        if (!in.value(read.ToolWindowPlacements[i])) return fail();
    // Read but not compared, and bytes after it are not looked at.
    if (!in.f32(read.CheckValue)) return fail();
    // The caller's data changes only here, so a failed decode leaves it as it was.
    data = std::move(read);
    return kErrNone;
}

int32_t ReadGlobalDataFile(const std::filesystem::path& path, GlobalData& data) {
    std::vector<uint8_t> bytes;
    // A non-zero error goes straight back, with `data` untouched.
    if (const int32_t error = readWholeFile(path, kMaxFileBytes, bytes)) return error;
    return DecodeGlobalDataFile(bytes, data);
}

}  // namespace qv::app
