/*
 * Serializes a CopyDataFile into one growing byte buffer, in the fixed order a reader of the file
 * must follow. EncodeCopyDataFile writes the header and fixed part, then calls one writer per
 * section as the flags ask. The ByteSink helpers hold the conventions for numbers, lists and texts
 * and throw when a value does not fit its field. Nothing in the stream marks where a section
 * starts, so order, element counts and field widths are the format itself.
 */
#include "app/editing/clipboard/copy_data_encoder.h"

#include <bit>
#include <cstring>
#include <limits>

#include "app/core/util/fixed_text.h"
#include "app/core/util/run_time_error.h"
#include "app/editing/clipboard/copy_text_owner.h"

namespace qv::app {

namespace {

// ByteSink::raw copies values straight from memory, so a big-endian host would produce a different
// file.
static_assert(std::endian::native == std::endian::little, "the file's numbers are stored as the host keeps them");

// Raised when an array does not have the size its block or companion list dictates.
constexpr int32_t kSubscriptOutOfRange = 9;

// Names whose text element `index` of a list is.
using TextOwner = std::string (*)(const CopyDataFile& data, size_t index);

// Append-only buffer for the file. Its current size is the position of the next byte, which
// writePictures uses to work out picture offsets.
class ByteSink {
public:
    std::vector<uint8_t> bytes;

    // The memory image of T goes into the file, so T has to be trivially copyable, and changing
    // its layout changes the file format.
    template <class T>
    void raw(const T& value) {
        const auto* p = reinterpret_cast<const uint8_t*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    void zeros(size_t n) { bytes.insert(bytes.end(), n, 0); }
    // Checked before the cast, which would turn 32768 into -32768. As lists store their upper
    // bound, 32768 elements still fit and 32769 throw.
    void integer(int64_t value) {
        if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
            throw CopyDataTooLarge();
        raw(static_cast<int16_t>(value));
    }
    // Element `index` of a text list, whose owner `owner` names.
    void text(const std::string& value, const CopyDataFile& data, TextOwner owner, size_t index) {
        // A text of 65535 characters passes and one of 65536 throws. The owner's name is only
        // worked out for the error.
        if (value.size() > kCopyTextMostCharacters) throw CopyTextTooLong(owner(data, index), value.size());
        raw(static_cast<uint16_t>(value.size()));
        bytes.insert(bytes.end(), value.begin(), value.end());
    }
    void emptyText() { raw(uint16_t{0}); }

    // Upper bound, then elements 0..ub; an empty list stands for element 0.
    template <class T>
    void list(const std::vector<T>& items) {
        // A reader can always read bound + 1 elements: three items give bound 2 and three
        // elements, while no items give bound 0 and one value-initialized element.
        if (items.empty()) {
            integer(0);
            raw(T{});
            return;
        }
        integer(static_cast<int64_t>(items.size()) - 1);
        for (const T& item : items) raw(item);
    }
    void textList(const std::vector<std::string>& items, const CopyDataFile& data, TextOwner owner) {
        if (items.empty()) {
            integer(0);
            emptyText();
            return;
        }
        integer(static_cast<int64_t>(items.size()) - 1);
        texts(items, data, owner);
    }
    // Writes no bound, for callers that have already stored it elsewhere.
    void texts(const std::vector<std::string>& items, const CopyDataFile& data, TextOwner owner) {
        for (size_t i = 0; i < items.size(); ++i) text(items[i], data, owner, i);
    }
};

// Number of elements a list takes up once written: 0 becomes 1 for the empty element 0, 5 stays 5.
size_t elements(size_t listSize) { return listSize == 0 ? 1 : listSize; }

// A plain array whose size the block fixes; written without a bound.
template <class T>
void fixedArray(ByteSink& out, const std::vector<T>& items, size_t expected) {
    // The file carries no count for these arrays, so a wrong size would shift everything written
    // after them.
    if (items.size() != expected) throw RunTimeError(kSubscriptOutOfRange);
    for (const T& item : items) out.raw(item);
}

// Width and Height are distances between the first and last cell, so both ends count: Width 2 and
// Height 1 give 3 * 2 = 6 cells. Negative values are refused before the cast to an unsigned size.
size_t blockCells(const HIGHLIGHTAREA& block) {
    if (block.Width < 0 || block.Height < 0) throw RunTimeError(kSubscriptOutOfRange);
    return static_cast<size_t>(block.Width + 1) * static_cast<size_t>(block.Height + 1);
}

void writeCellBlock(ByteSink& out, const CopyDataFile& data) {
    const size_t cells = blockCells(data.Block);
    out.raw(data.Block);
    // Two entries per cell, so a block of 6 cells needs 12.
    fixedArray(out, data.Cells, 2 * cells);
    out.list(data.Symbols);
    out.list(data.DrawRanges);
    out.list(data.DrawSteps);
    out.textList(data.CellTexts, data, CellTextOwner);
    fixedArray(out, data.Crossovers, cells);
    out.list(data.AssignmentMembers);
    out.list(data.AssignmentGroups);
    out.list(data.CommonPointMembers);
    out.list(data.CommonPointGroups);
    out.list(data.SwitchGroupMembers);
    out.list(data.SwitchGroups);
    out.list(data.PowerPoints);
    // Two lines per power point as written: an empty PowerPoints list still stores its element 0,
    // so two lines are required then as well.
    fixedArray(out, data.PowerPointLines, 2 * elements(data.PowerPoints.size()));
    out.list(data.Transformers);
    // Likewise three colors per transformer, and three when there is none.
    fixedArray(out, data.TransformerColors, 3 * elements(data.Transformers.size()));
}

void writeDrawingObjects(ByteSink& out, const CopyDataFile& data) {
    // Every object needs its grid reference. With no objects the check is skipped, since one empty
    // object and one empty reference are written instead.
    if (data.ObjectReferences.size() != elements(data.Objects.size()) && !data.Objects.empty())
        throw RunTimeError(kSubscriptOutOfRange);
    // Both bounds come before any data, which is why the texts below are written without one.
    out.integer(static_cast<int64_t>(elements(data.Objects.size())) - 1);
    out.integer(static_cast<int64_t>(elements(data.ObjectTexts.size())) - 1);
    out.integer(data.PictureCount);
    if (data.Objects.empty()) {
        out.raw(SYMBOLDRAWEDIT_PACKED{});
        out.raw(DRAWINGOBJECTGRIDREFERENCE{});
    } else {
        // All objects first, then all references, not in pairs.
        for (const auto& object : data.Objects) out.raw(object);
        for (const auto& reference : data.ObjectReferences) out.raw(reference);
    }
    if (data.ObjectTexts.empty()) out.emptyText();
    out.texts(data.ObjectTexts, data, ObjectTextOwner);
}

// The slot table is written as zeros, the pictures appended, then the table
// again with where each picture landed (1-based positions).
void writePictures(ByteSink& out, CopyDataFile& data) {
    // Kept as an index, not a pointer, because appending the pictures can reallocate the buffer.
    const size_t table = out.bytes.size();
    // Eight bytes per slot: a 4-byte offset and a 4-byte length.
    out.zeros(8 * data.Pictures.size());
    for (CopyDataPicture& picture : data.Pictures) {
        // Offset 0 marks an unused slot; its length is cleared so that its table entry stays all
        // zeros.
        if (picture.Offset == 0) {
            picture.Length = 0;
            continue;
        }
        // The position and the length must both fit a signed 32-bit field, so they are tested
        // before the casts.
        if (out.bytes.size() + 1 > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ||
            picture.Bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
            throw CopyDataTooLarge();
        // With 1000 bytes already written the picture starts at position 1001; if it has 200
        // bytes, the next one starts at 1201.
        picture.Offset = static_cast<int32_t>(out.bytes.size() + 1);
        picture.Length = static_cast<int32_t>(picture.Bytes.size());
        out.bytes.insert(out.bytes.end(), picture.Bytes.begin(), picture.Bytes.end());
    }
    size_t at = table;
    for (const CopyDataPicture& picture : data.Pictures) {
        std::memcpy(&out.bytes[at], &picture.Offset, 4);
        std::memcpy(&out.bytes[at + 4], &picture.Length, 4);
        at += 8;
    }
}

void writeMultiCellSymbols(ByteSink& out, const CopyDataFile& data) {
    if (data.MultiCellSymbols.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw CopyDataTooLarge();
    // A true 32-bit count, unlike the 16-bit upper bounds elsewhere; 0 ends the section.
    out.raw(static_cast<int32_t>(data.MultiCellSymbols.size()));
    for (const MULTICELLSYMBOL& symbol : data.MultiCellSymbols) out.raw(symbol);
    if (data.MultiCellSymbols.empty()) return;
    const int64_t objectBound = static_cast<int64_t>(elements(data.MultiCellObjects.size())) - 1;
    const int64_t textBound = static_cast<int64_t>(elements(data.MultiCellTexts.size())) - 1;
    out.integer(objectBound);
    out.integer(textBound);
    // Element 0 alone is not written here: a list of one gives bound 0 and no data, a list of
    // three gives bound 2 and all three elements.
    if (objectBound > 0) {
        fixedArray(out, data.MultiCellObjects, data.MultiCellObjects.size());
        // Sized by the objects, so a missing placement record throws.
        fixedArray(out, data.MultiCellObjectInfos, data.MultiCellObjects.size());
    }
    if (textBound > 0) out.texts(data.MultiCellTexts, data, MultiCellTextOwner);
}

}  // namespace

// Takes `data` by non-const reference because writePictures stores the final offsets and lengths
// in it.
std::vector<uint8_t> EncodeCopyDataFile(const FileHeader& header, CopyDataFile& data) {
    ByteSink out;
    out.raw(header);
    const std::string description = PadText(data.Description, kCopyDescriptionSize);
    out.bytes.insert(out.bytes.end(), description.begin(), description.end());
    out.zeros(50);
    out.raw(data.CellBlockFlag);
    out.raw(data.DrawingObjectCount);
    out.raw(data.SymbolHorizLine);
    out.raw(data.SymbolVertLine);
    out.zeros(50);
    // The buffer is a member of `out`, so without std::move the return would copy it.
    if (data.CellBlockFlag == 0 && data.DrawingObjectCount == 0) return std::move(out.bytes);
    if (data.CellBlockFlag != 0) writeCellBlock(out, data);
    if (data.DrawingObjectCount != 0) writeDrawingObjects(out, data);
    // Written for a cell block as well as for drawing objects, and before the pictures, whose
    // offsets depend on everything ahead of them.
    out.textList(data.FontNames, data, FontNameOwner);
    if (data.DrawingObjectCount != 0 && data.PictureCount != 0) writePictures(out, data);
    writeMultiCellSymbols(out, data);
    return std::move(out.bytes);
}

}  // namespace qv::app
