/*
 * Turns the bytes of a clipboard or template file into a CopyDataFile. ReadCopyDataFile judges the
 * header, takes the fixed part and then calls one function per part, in the order the parts stand
 * in the file. They share one Cursor, whose position is the only record of where the next part
 * starts, so each function must consume exactly its own bytes. A failed read sticks in the Cursor
 * and ends as Damaged. Checks across lists, such as ranges and cell pointers, wait until the lists
 * they refer to are loaded.
 */
#include "app/editing/clipboard/copy_data_reader.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "app/core/util/file_header.h"
#include "app/core/util/record_converters.h"
#include "app/editing/cells/cell_selection.h"
#include "app/files/old_records.h"

namespace qv::app {

namespace {

// A read position over the file's bytes that never reads past the end:
// once a read fails every later one fails too.
class Cursor {
public:
    explicit Cursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    size_t position() const { return pos_; }
    size_t remaining() const { return ok_ ? bytes_.size() - pos_ : 0; }
    // Marks the cursor failed and gives false, so a caller can refuse content it finds invalid
    // with a single return.
    bool fail() { return ok_ = false; }

    template <class T>
    bool read(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (!ok_ || remaining() < sizeof(T)) return fail();
        std::memcpy(&value, bytes_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return true;
    }

    bool skip(size_t n) {
        if (!ok_ || remaining() < n) return fail();
        pos_ += n;
        return true;
    }

    bool readBytes(size_t n, std::vector<uint8_t>& out) {
        if (!ok_ || remaining() < n) return fail();
        out.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                   bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
        pos_ += n;
        return true;
    }

    bool readString(std::string& text) {
        uint16_t length = 0;
        if (!read(length) || remaining() < length) return fail();
        text.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return true;
    }

    // `count` fixed-size records; the count is checked against the bytes
    // left before anything is allocated.
    template <class T>
    bool readRecords(size_t count, std::vector<T>& out) {
        // Dividing the bytes left avoids the overflow that count * sizeof(T) could give for a huge
        // count. With 100 bytes left and 44-byte records, 2 pass and 3 fail.
        if (!ok_ || count > remaining() / sizeof(T)) return fail();
        out.resize(count);
        if (count > 0) std::memcpy(out.data(), bytes_.data() + pos_, count * sizeof(T));
        pos_ += count * sizeof(T);
        return true;
    }

    // A list: its upper bound, then ub + 1 records.
    template <class T>
    bool readList(std::vector<T>& out) {
        int16_t ub = 0;
        // An upper bound of 0 still brings one record, element 0, so a list read here is never
        // empty.
        if (!read(ub) || ub < 0) return fail();
        return readRecords(static_cast<size_t>(ub) + 1, out);
    }

    bool readStrings(size_t count, std::vector<std::string>& out) {
        // Each element takes at least its two count bytes.
        if (!ok_ || count > remaining() / 2) return fail();
        out.assign(count, {});
        for (std::string& text : out)
            if (!readString(text)) return false;
        return true;
    }

    bool readStringList(std::vector<std::string>& out) {
        int16_t ub = 0;
        if (!read(ub) || ub < 0) return fail();
        return readStrings(static_cast<size_t>(ub) + 1, out);
    }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    bool ok_ = true;
};

// Element 0 is not looked at. Any other range must name elements from 1 up to the list's last, or
// be empty in the form End = Start - 1, such as Start 1 with End 0. The paste's rebuild functions
// index the member lists straight from these ranges.
bool rangesFit(const std::vector<INDEXRANGE>& ranges, size_t listSize) {
    for (size_t i = 1; i < ranges.size(); ++i) {
        const INDEXRANGE& r = ranges[i];
        if (r.End == r.Start - 1) continue;  // an empty range
        if (r.Start < 1 || r.End < r.Start || static_cast<size_t>(r.End) >= listSize) return false;
    }
    return true;
}

// The block's shape must keep its walk inside the stored cell array.
bool blockShapeValid(const HIGHLIGHTAREA& b) {
    if (b.Width < 1 || b.Height < 1 || b.Width > kCopyMaxBlockColumns || b.Height > kCopyMaxBlockRungs) return false;
    if (b.StartLayer < 0 || b.StartLayer > 1 || b.ColOffset < 0 || b.RowCount < 0) return false;
    if (b.CellsPerRow[0] < 0 || b.CellsPerRow[1] < 0 || b.CellsPerRow[0] > b.Width || b.CellsPerRow[1] > b.Width)
        return false;
    // The stored cells have Height + 1 rows of two layers, so a block of Height 3 allows a
    // RowCount of at most 8.
    if (b.RowCount > 2 * (b.Height + 1)) return false;
    bool inside = true;
    // Walked from origin 1, 1, the block gives its cells in block-relative places. The first one
    // outside 1..Height or 1..Width ends the walk and refuses the block.
    WalkBlock(b, 1, 1, [&](int32_t, int32_t rung, int32_t, int32_t col) {
        inside = rung >= 1 && rung <= b.Height && col >= 1 && col <= b.Width;
        return inside;
    });
    return inside;
}

bool readCellBlock(Cursor& in, CopyDataFile& file) {
    const float v = file.Version;
    if (v < 1.4f) {
        HIGHLIGHTAREA_OLD_PACKED old{};
        if (!in.read(old)) return false;
        file.Block = UnpackOldHighlightArea(old);
    } else if (!in.read(file.Block)) {
        return false;
    }
    const HIGHLIGHTAREA& b = file.Block;
    if (!blockShapeValid(b)) return in.fail();
    // Row 0 and column 0 are stored too: Width 2 and Height 3 give 3 x 2 x 4 = 24 records.
    const size_t cellCount = (static_cast<size_t>(b.Width) + 1) * 2 * (static_cast<size_t>(b.Height) + 1);

    // The old cells need their symbol's class, which follows them.
    std::vector<OldCellRecord> cells10;
    std::vector<Cell42Record> cells42;
    if (v == 1.0f) {
        if (!in.readRecords(cellCount, cells10)) return false;
    } else if (v < 1.4f) {
        if (!in.readRecords(cellCount, cells42)) return false;
    } else if (!in.readRecords(cellCount, file.Cells)) {
        return false;
    }
    if (!in.readList(file.Symbols) || !in.readList(file.DrawRanges) || !in.readList(file.DrawSteps) ||
        !in.readStringList(file.CellTexts))
        return false;
    if (!in.readRecords((static_cast<size_t>(b.Width) + 1) * (static_cast<size_t>(b.Height) + 1), file.Crossovers))
        return false;
    if (!in.readList(file.AssignmentMembers) || !in.readList(file.AssignmentGroups) ||
        !in.readList(file.CommonPointMembers) || !in.readList(file.CommonPointGroups))
        return false;
    if (CopyHasSwitchGroups(v)) {
        if (!in.readList(file.SwitchGroupMembers) || !in.readList(file.SwitchGroups)) return false;
    } else {
        // Just element 0, as a stored list without entries has, so the range check below and later
        // lookups need no special case.
        file.SwitchGroupMembers.assign(1, LADSWITCHGROUP{});
        file.SwitchGroups.assign(1, INDEXRANGE{});
    }
    // Points come in threes after element 0, so valid sizes are 1, 4, 7 and so on.
    if (!in.readList(file.PowerPoints) || file.PowerPoints.size() % 3 != 1) return in.fail();
    const size_t points = file.PowerPoints.size();
    // The count includes element 0: with 4 point records there are 8 line values, and point k has
    // its second one at 4 + k.
    if (!in.readRecords(points * 2, file.PowerPointLines)) return false;
    if (v == 1.0f) {
        std::vector<OldXfmrRecord> old;
        if (!in.readList(old)) return false;
        file.Transformers.clear();
        for (const OldXfmrRecord& x : old) file.Transformers.push_back(ConvertOldXfmrRecord(x));
    } else if (!in.readList(file.Transformers)) {
        return false;
    }
    if (!in.readRecords(file.Transformers.size() * 3, file.TransformerColors)) return false;

    if (!rangesFit(file.DrawRanges, file.DrawSteps.size()) ||
        !rangesFit(file.AssignmentGroups, file.AssignmentMembers.size()) ||
        !rangesFit(file.CommonPointGroups, file.CommonPointMembers.size()) ||
        !rangesFit(file.SwitchGroups, file.SwitchGroupMembers.size()))
        return in.fail();

    // Cell pointers are not checked until further down, so one outside the list gives class 0 here
    // instead of reading past the end.
    const auto symbolClass = [&](int32_t s) {
        return s >= 1 && static_cast<size_t>(s) < file.Symbols.size() ? file.Symbols[static_cast<size_t>(s)].Class : 0;
    };
    if (v < 1.4f) {
        // Row 0 and column 0 stay blank after a conversion, as the loops start at 1.
        file.Cells.assign(cellCount, LADINDEX_PACKED{});
        for (int32_t k = 1; k <= b.Height; ++k)
            for (int32_t layer = 0; layer <= 1; ++layer)
                for (int32_t c = 1; c <= b.Width; ++c) {
                    const size_t i = CopyCellIndex(b, c, layer, k);
                    file.Cells[i] = v == 1.0f ? ConvertCellRecord36(cells10[i], symbolClass(cells10[i].SymbolPtr))
                                              : ConvertCellRecord44(cells42[i], symbolClass(cells42[i].SymbolPtr));
                }
    }
    // Symbol and text pointers must name elements of their lists.
    const auto textOk = [&](int16_t t) { return t <= 0 || static_cast<size_t>(t) < file.CellTexts.size(); };
    for (const LADINDEX_PACKED& cell : file.Cells) {
        if (cell.SymbolPtr > 0 && static_cast<size_t>(cell.SymbolPtr) >= file.Symbols.size()) return in.fail();
        if (cell.SymbolPtr == -4) continue;  // keeps the diagram's own pointers
        if (!textOk(cell.LtWirePtr) || !textOk(cell.RbWirePtr) || !textOk(cell.LtTerminalPtr) ||
            !textOk(cell.RbTerminalPtr) || !textOk(cell.DescriptionPtr))
            return in.fail();
    }
    return true;
}

// DrawingObjectCount in the fixed part just tells that this part exists; the list sizes come from
// the two upper bounds read here.
bool readDrawingObjects(Cursor& in, CopyDataFile& file) {
    int16_t objectUb = 0, textUb = 0;
    if (!in.read(objectUb) || !in.read(textUb) || objectUb < 0 || textUb < 0) return in.fail();
    if (CopyHasPictureCount(file.Version) && !in.read(file.PictureCount)) return false;
    const size_t count = static_cast<size_t>(objectUb) + 1;
    if (!in.readRecords(count, file.Objects)) return false;
    if (CopyHasGridReferences(file.Version)) {
        if (!in.readRecords(count, file.ObjectReferences)) return false;
    } else {
        // Blank references keep this list as long as Objects, so one index serves both.
        file.ObjectReferences.assign(count, DRAWINGOBJECTGRIDREFERENCE{});
    }
    return in.readStrings(static_cast<size_t>(textUb) + 1, file.ObjectTexts);
}

// The table of nine slots, then the bytes of each listed slot in order.
bool readPictures(Cursor& in, CopyDataFile& file) {
    for (CopyDataPicture& picture : file.Pictures)
        if (!in.read(picture.Offset) || !in.read(picture.Length)) return false;
    // Offset serves as the slot's used mark and nothing is sought by it: the bytes are taken one
    // slot after another from the current position.
    for (CopyDataPicture& picture : file.Pictures) {
        if (picture.Offset == 0) continue;
        if (picture.Length < 0) return in.fail();
        if (!in.readBytes(static_cast<size_t>(picture.Length), picture.Bytes)) return false;
    }
    return true;
}

// The symbols have a plain count without an element 0, while the objects and texts after them have
// upper bounds. With no symbols the part ends after the count.
bool readMultiCellSymbols(Cursor& in, CopyDataFile& file) {
    int32_t count = 0;
    if (!in.read(count) || count < 0) return in.fail();
    if (!in.readRecords(static_cast<size_t>(count), file.MultiCellSymbols)) return false;
    if (count == 0) return true;
    int16_t objectUb = 0, textUb = 0;
    if (!in.read(objectUb) || !in.read(textUb) || objectUb < 0 || textUb < 0) return in.fail();
    // Here an upper bound of 0 means nothing was stored, not even element 0, unlike the lists
    // readList takes. Objects and their infos share one bound and match index by index.
    if (objectUb > 0) {
        const size_t n = static_cast<size_t>(objectUb) + 1;
        if (!in.readRecords(n, file.MultiCellObjects) || !in.readRecords(n, file.MultiCellObjectInfos)) return false;
    }
    if (textUb > 0 && !in.readStrings(static_cast<size_t>(textUb) + 1, file.MultiCellTexts)) return false;
    return true;
}

}  // namespace

CopyDataRead ReadCopyDataFile(std::span<const uint8_t> bytes, int16_t expectedKind, CopyDataFile& file) {
    // Whatever the caller passed is dropped first. After Damaged the file may be partly filled, so
    // its content is meant for use just after Loaded.
    file = CopyDataFile{};
    FileHeader header{};
    if (!DecodeFileHeader(bytes, header)) return CopyDataRead::Damaged;
    if (header.FileType != expectedKind) return CopyDataRead::WrongKind;
    // A NaN compares false with everything, so it would slip past the version test below.
    if (std::isnan(header.Version)) return CopyDataRead::Damaged;
    if (header.Version > kCopyDataVersion) return CopyDataRead::NewerVersion;
    file.Kind = header.FileType;
    file.Version = header.Version;

    Cursor in(bytes);
    char description[kCopyDescriptionSize];
    // Results are not tested one by one, since a failed read makes the later ones fail and ok()
    // tells at the end. The description ends at offset 183, the 50 skipped bytes lead to the flag
    // at 233, and four two-byte values plus 50 bytes end the part at 291.
    in.skip(kFileHeaderSize);
    in.read(description);
    in.skip(50);
    in.read(file.CellBlockFlag);
    in.read(file.DrawingObjectCount);
    in.read(file.SymbolHorizLine);
    in.read(file.SymbolVertLine);
    in.skip(50);
    if (!in.ok()) return CopyDataRead::Damaged;
    file.Description.assign(description, kCopyDescriptionSize);
    if (file.CellBlockFlag == 0 && file.DrawingObjectCount == 0) return CopyDataRead::Loaded;

    if (file.CellBlockFlag != 0 && !readCellBlock(in, file)) return CopyDataRead::Damaged;
    if (file.DrawingObjectCount != 0 && !readDrawingObjects(in, file)) return CopyDataRead::Damaged;
    if (CopyHasFontTable(file.Version) && !in.readStringList(file.FontNames)) return CopyDataRead::Damaged;
    if (file.PictureCount != 0) {
        // A file that ends where its pictures should start has none, and
        // nothing after them either.
        if (in.remaining() == 0) return CopyDataRead::Loaded;
        if (!readPictures(in, file)) return CopyDataRead::Damaged;
    }
    if (CopyHasMultiCellSymbols(file.Version) && !readMultiCellSymbols(in, file)) return CopyDataRead::Damaged;
    return CopyDataRead::Loaded;
}

}  // namespace qv::app
