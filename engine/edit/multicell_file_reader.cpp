/*
 * Parses the bytes of a multi-cell symbol file in two steps and refuses what does not fit.
 * readMultiCellHead checks the header, fills the size, id and name, and reports where the body
 * starts. readMultiCellBody takes that offset and the same MultiCellFile, because cell records are
 * checked against the width and height stored by the head. After a failure code the file object
 * may be partly filled.
 */
#include <cstring>

#include "engine/edit/multicell_file_format.h"
#include "platform/files/byte_reader.h"

namespace rungcore::edit {
namespace {

constexpr int16_t kMultiCellFileKind = 11;
constexpr float kCheckValue = 12345.543f;
constexpr float kNewestVersion = 1.0f;
constexpr int32_t kSkippedValues = 10;
constexpr int32_t kPictureItems = 25;
// The 14 leading and 3 trailing 32-bit values that both forms of object share, 68 bytes. The
// middle part adds more, so this is a lower bound for testing counts, not an object's size.
constexpr size_t kSmallestObject = 17 * 4;

// Tags of the body, in the order their groups must come.
constexpr int32_t kGroupOrder[] = {26, 17, 18, 21, 22, 20, 19};
constexpr int32_t kBaseTag = 24;

// Gives the position in kGroupOrder, so 26 gives 0 and 19 gives 6; -1 marks a tag that ends the
// body.
int groupOf(int32_t tag) {
    for (int g = 0; g < 7; ++g)
        if (kGroupOrder[g] == tag) return g;
    return -1;
}

int16_t narrow16(int32_t v) { return static_cast<int16_t>(v); }

// A length-prefixed text within what is left.
bool readText(qv::ByteReader& in, std::string& out) {
    int32_t length = 0;
    if (!in.i32(length) || length < 0 || !in.hasRoomFor(length, 1)) return false;
    return in.text(out, static_cast<size_t>(length));
}

bool readObject(qv::ByteReader& in, MultiCellObject& out) {
    int32_t v[14];
    for (int32_t& x : v)
        if (!in.i32(x)) return false;
    SYMBOLDRAWEDIT_PACKED& o = out.object;
    o.Type = static_cast<uint8_t>(v[0]);
    o.DisplayBits = static_cast<uint8_t>(v[1]);
    MULTICELLPLACEMENT* places[4] = {&out.info.X1, &out.info.Y1, &out.info.X2, &out.info.Y2};
    // Triple k starts at v[2 + 3k]: X1 takes v[2] to v[4] and Y2 takes v[11] to v[13], which uses
    // up the 14 values.
    for (int k = 0; k < 4; ++k) *places[k] = {v[2 + 3 * k], v[3 + 3 * k], v[4 + 3 * k]};
    int32_t f[9];
    // Text boxes carry their text and font name as strings, so TextIndex and FontIndex are not set
    // here; appendObjects sets them once the strings are stored. Other types carry both indexes as
    // numbers.
    if (o.Type == 10) {
        if (!readText(in, out.text) || !in.i32(f[0]) || !in.i32(f[1]) || !readText(in, out.fontName)) return false;
        for (int k = 2; k < 6; ++k)
            if (!in.i32(f[k])) return false;
        o.LineWidth = narrow16(f[0]);
        o.FillColor = f[1];
        o.FontSize = narrow16(f[2]);
        o.LineStyle = narrow16(f[3]);
        o.ForeColor = f[4];
        o.FontFlags = narrow16(f[5]);
    } else {
        for (int32_t& x : f)
            if (!in.i32(x)) return false;
        out.info.FlowColored = f[0];
        o.FontIndex = narrow16(f[1]);
        o.FontSize = narrow16(f[2]);
        o.FontFlags = narrow16(f[3]);
        o.TextIndex = narrow16(f[4]);
        o.LineStyle = narrow16(f[5]);
        o.LineWidth = narrow16(f[6]);
        o.ForeColor = f[7];
        o.FillColor = f[8];
    }
    int32_t tail[3];
    for (int32_t& x : tail)
        if (!in.i32(x)) return false;
    o.Flags = narrow16(tail[0]);
    o.Group = narrow16(tail[1]);
    o.Status = narrow16(tail[2]);
    return true;
}

bool readObjects(qv::ByteReader& in, std::vector<MultiCellObject>& out, int32_t count) {
    if (count <= 0) return true;
    // Must come before the resize, since count is file data: 1000 objects need at least 68000
    // bytes left.
    if (!in.hasRoomFor(count, kSmallestObject)) return false;
    out.resize(static_cast<size_t>(count));
    for (MultiCellObject& o : out)
        if (!readObject(in, o)) return false;
    return true;
}

// A cell record names a cell of the symbol: offsets count from 1, the
// vertical cells' rungs from the first row below the symbol's first rung.
bool coversOffset(const MultiCellFile& f, const MultiCellCellRecord& r) {
    // The sum is made in 64 bits because height has no upper limit here. With width 2 and height
    // 1, layer 1 accepts rungs 1 to 2 and columns 1 to 2, layer 0 accepts rung 1 and columns 1 to
    // 3.
    if (r.layer == 1) return r.rungOffset >= 1 && r.rungOffset <= int64_t{f.height} + 1 && r.colOffset >= 1 &&
                             r.colOffset <= f.width;
    return r.layer == 0 && r.rungOffset >= 1 && r.rungOffset <= f.height && r.colOffset >= 1 &&
           r.colOffset <= int64_t{f.width} + 1;
}

// Guards the narrowing in applyCellRecord, which stores tag 17 values as bytes and tag 18 values
// as 16-bit numbers.
bool valuesFit(const MultiCellCellRecord& r) {
    switch (r.tag) {
    case 17:
        for (int32_t v : r.values)
            if (v < 0 || v > kPictureItems) return false;
        return true;
    case 18:
        for (int32_t v : r.values)
            if (v < INT16_MIN || v > INT16_MAX) return false;
        return true;
    default: return true;
    }
}

int32_t valueCount(int32_t tag) {
    switch (tag) {
    case 17: case 18: return 4;
    case 19: return 2;
    default: return 1;
    }
}

}  // namespace

int32_t readMultiCellHead(std::span<const uint8_t> bytes, int32_t symbolId, MultiCellFile& file, size_t& next) {
    if (bytes.empty()) return kMultiCellEmpty;
    qv::ByteReader in(bytes);
    FILEHEADER header{};
    if (!in.value(header)) return kMultiCellUnreadable;
    if (header.CheckValue != kCheckValue || header.FileType != kMultiCellFileKind) return kMultiCellWrongKind;
    // The negated comparison also refuses a NaN version, which a plain "greater than" test would
    // let through.
    if (!(header.Version <= kNewestVersion)) return kMultiCellNewerVersion;
    const int32_t fixedTags[] = {15, 16, 29, 30};
    int32_t* fixedValues[] = {&file.width, &file.height, &file.tag29, &file.symbolId};
    for (int k = 0; k < 4; ++k) {
        int32_t tag = 0;
        if (!in.i32(tag)) return kMultiCellUnreadable;
        if (tag != fixedTags[k]) return kMultiCellTagOrder;
        if (!in.i32(*fixedValues[k])) return kMultiCellUnreadable;
    }
    // Height 0 stays valid and means one row of horizontal cells with no vertical ones. A negative
    // height passes here but finds no place later, in GETSTARTINGPOSITIONFORMULTICELLSYMBOL.
    if (file.width < 1) file.width = 1;
    if (file.symbolId != symbolId) return kMultiCellWrongKind;
    int32_t tag = 0;
    if (!in.i32(tag)) return kMultiCellUnreadable;
    if (tag != 28) return kMultiCellTagOrder;
    if (!in.bytes(file.name, sizeof file.name) || !in.skip(kSkippedValues * 4)) return kMultiCellUnreadable;
    next = in.position();
    return kMultiCellLoaded;
}

int32_t readMultiCellBody(std::span<const uint8_t> bytes, size_t from, MultiCellFile& file) {
    qv::ByteReader in(bytes);
    int32_t tag = 0, count = 0;
    if (!in.skip(from) || !in.i32(tag)) return kMultiCellUnreadable;
    if (tag != kBaseTag) return kMultiCellTagOrder;
    if (!in.i32(count) || !readObjects(in, file.base, count)) return kMultiCellUnreadable;
    int group = 0;
    for (;;) {
        // Running out of bytes here is a failure, so a body needs one more tag after its last
        // record to end it.
        if (!in.i32(tag)) return kMultiCellUnreadable;
        const int g = groupOf(tag);
        if (g < 0) return kMultiCellLoaded;
        // The groups come in a fixed order: one that comes back after a
        // later group is read as any unknown tag, the end of the data.
        if (g < group) return kMultiCellLoaded;
        // Records of the same group may repeat: 26, 26, 17 is read through, while a 26 after that
        // 17 stops the loop.
        group = g;
        if (tag == 26) {
            MultiCellItem item;
            if (!in.i32(item.item) || !in.i32(count)) return kMultiCellUnreadable;
            // The loader uses this number as an index into Items, where slot 0 belongs to the base
            // picture.
            if (item.item < 1 || item.item > kPictureItems) return kMultiCellUnreadable;
            if (!readObjects(in, item.objects, count)) return kMultiCellUnreadable;
            if (!item.objects.empty()) file.items.push_back(std::move(item));
            continue;
        }
        MultiCellCellRecord r;
        r.tag = tag;
        if (!in.i32(r.rungOffset) || !in.i32(r.layer) || !in.i32(r.colOffset)) return kMultiCellUnreadable;
        for (int32_t k = 0; k < valueCount(tag); ++k)
            if (!in.i32(r.values[k])) return kMultiCellUnreadable;
        if (!coversOffset(file, r) || !valuesFit(r)) return kMultiCellUnreadable;
        file.cells.push_back(r);
    }
}

}  // namespace rungcore::edit
