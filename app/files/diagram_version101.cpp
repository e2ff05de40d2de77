/*
 * Loads a version 1.01 ladder diagram in two stages. Parser first decodes the whole file into a
 * Version101File, in memory only, and cellsAreConsistent checks the symbol pointers of its cells;
 * a file refused up to there has not touched the engine. storeDiagram then sizes the engine's
 * global arrays and fills them, converting old records to the current layout and renumbering
 * symbols on the way. ReadDiagramVersion101 drives both stages, shows the messages and offers a
 * retry when the file could not be read.
 */
#include "app/files/diagram_version101.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <system_error>
#include <vector>

#include "app/core/util/file_header.h"
#include "app/core/util/fixed_text.h"
#include "app/core/util/file_problems.h"
#include "app/core/util/messages.h"
#include "app/core/util/path_text.h"
#include "app/core/util/record_converters.h"
#include "app/files/old_records.h"
#include "app/symbols/library/symbol_cell_lines.h"
#include "app/symbols/library/symbol_extract.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"
#include "platform/files/byte_reader.h"
#include "platform/files/runtime_errors.h"
#include "platform/files/whole_file.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

constexpr size_t kMaxFileBytes = 64u << 20;
constexpr size_t kTextLength = 50;
constexpr int32_t kPanelButtons = 20;
// The old and the current button record agree up to the caption, so these bytes can be read
// straight into the current structure.
constexpr size_t kOldButtonFixedStart = 77;  // rungs, layers, columns, class types, actions
// Seven 2-byte integers and two single bytes: 7 * 2 + 1 + 1 = 16.
constexpr size_t kOldButtonTail = 16;        // 7 spare I, a spare B, Count B
constexpr int32_t kSystemSymbols = 6;

// The order is that of the counts in the file, because parse fills the array by position; moving
// an entry shifts every later block. kObsolete1 is 5 and kObsolete6 is 10, which reserves the four
// unnamed places between them and puts kAssignments at 11.
enum Count {
    kPowerPoints, kTransformers, kDrawRanges, kDrawItems, kSymbols,
    kObsolete1, kObsolete6 = kObsolete1 + 5,
    kAssignments, kAssignmentRanges, kCommonPoints, kCommonPointRanges,
    kDescriptions, kWireIds, kTerminalIds, kDrawingObjects, kDrawingTexts, kFontNames,
    kCountFields
};
// Size in bytes only: parse steps over these records and keeps nothing of them.
constexpr size_t kObsoleteRecord = 13;

// Filled directly from the file's bytes, so the field order and the 16-bit widths are part of the
// file format.
struct Range {
    int16_t Start;
    int16_t End;
};

// Everything the file holds, checked, before the engine sees any of it.
struct Version101File {
    std::string text1, text2;
    // Each count is the highest record number, not the number of records: the block holds one
    // more, the unused record 0.
    std::array<int16_t, kCountFields> counts{};
    int16_t rungs = 0, columns = 0;
    DISPLAY_PACKED display{};
    SYMBOLSIZE_PACKED symbolSize{};
    uint8_t xoverConnection = 0, xoverNoConnection = 0;
    std::vector<POWERPOINT_PACKED> powerPoints;
    std::vector<OldXfmrRecord> transformers;
    // Both layers of the grid, with element 0 unused; OldCellIndex gives a cell's place.
    std::vector<OldCellRecord> cells;
    std::vector<Range> drawRanges;
    std::vector<SYMBOLDRAW_PACKED> drawItems;
    std::vector<LADSYMBOL_PACKED> symbols;
    // One byte per rung and column, counted from 0, without the unused first element of the lists.
    std::vector<uint8_t> crossovers;
    std::vector<LADASSIGNMENT_PACKED> assignments;
    std::vector<Range> assignmentRanges;
    std::vector<COMMONPOINT_PACKED> commonPoints;
    std::vector<Range> commonPointRanges;
    std::array<PBASSIGNMENT_PACKED, kPanelButtons> buttons{};
    std::vector<std::string> descriptions, wireIds, terminalIds;
    std::array<FONTOPTIONS_PACKED, 3> formats{};
    std::vector<SYMBOLDRAWEDIT_PACKED> drawingObjects;
    std::vector<std::string> drawingTexts, fontNames;
};

// 0 parsed; 2 not a diagram; 3 bad size; otherwise the run-time error.
class Parser {
public:
    explicit Parser(std::span<const uint8_t> bytes) : in_(bytes) {}

    // Each read moves the position in the file on, so the order of the statements is the file
    // format. The first failure ends the parse and may leave f partly filled; the caller uses f
    // only after a 0.
    int32_t parse(Version101File& f) {
        FileHeader header{};
        if (!in_.value(header)) return kErrInputPastEnd;
        if (header.FileType != 1 || !HasFileCheckValue(header.CheckValue)) return 2;
        if (!in_.text(f.text1, kTextLength) || !in_.text(f.text2, kTextLength)) return kErrInputPastEnd;
        for (int16_t& count : f.counts)
            if (!in_.i16(count)) return kErrInputPastEnd;
        if (!in_.i16(f.rungs) || !in_.i16(f.columns)) return kErrInputPastEnd;
        if (f.rungs <= 0 || f.columns <= 0) return 3;
        // Tested after the diagram size, so that a file with a bad size is reported as code 3 even
        // if its counts are negative too. A count of 0 is valid and still means one stored record.
        for (int16_t count : f.counts)
            if (count < 0) return kErrSubscriptOutOfRange;

        // The file holds three copies of each; the first is kept, and storeDiagram gives it to
        // windows 0 to 2. The other two must still be read to reach the bytes that follow.
        std::array<DISPLAY_PACKED, 3> displays{};
        std::array<SYMBOLSIZE_PACKED, 3> sizes{};
        if (!in_.value(displays) || !in_.value(sizes)) return kErrInputPastEnd;
        f.display = displays[0];
        f.symbolSize = sizes[0];
        if (!in_.u8(f.xoverConnection) || !in_.u8(f.xoverNoConnection)) return kErrInputPastEnd;

        // Two layers plus the unused element 0: 10 rungs by 8 columns give 161 cells, but 80
        // crossover bytes.
        const size_t cellCount = 2 * static_cast<size_t>(f.rungs) * static_cast<size_t>(f.columns) + 1;
        const size_t gridBytes = static_cast<size_t>(f.rungs) * static_cast<size_t>(f.columns);
        // && works from left to right and stops at the first block that fails, so the operands
        // stand in file order and nothing is read after a failure.
        bool ok = list(f.powerPoints, f.counts[kPowerPoints]) && list(f.transformers, f.counts[kTransformers]) &&
                  records(f.cells, cellCount) && list(f.drawRanges, f.counts[kDrawRanges]) &&
                  list(f.drawItems, f.counts[kDrawItems]) && list(f.symbols, f.counts[kSymbols]) &&
                  records(f.crossovers, gridBytes);
        // The unused record 0 is there too: a count of 3 skips 4 * 13 = 52 bytes, and a count of 0
        // skips 13.
        for (int k = kObsolete1; ok && k <= kObsolete6; ++k)
            ok = in_.hasRoomFor(f.counts[k] + 1, kObsoleteRecord) &&
                 in_.skip(static_cast<size_t>(f.counts[k] + 1) * kObsoleteRecord);
        ok = ok && list(f.assignments, f.counts[kAssignments]) &&
             list(f.assignmentRanges, f.counts[kAssignmentRanges]) &&
             list(f.commonPoints, f.counts[kCommonPoints]) &&
             list(f.commonPointRanges, f.counts[kCommonPointRanges]);
        // There is no count for the buttons: the file always holds kPanelButtons of them.
        for (PBASSIGNMENT_PACKED& button : f.buttons) ok = ok && oldButton(button);
        ok = ok && texts(f.descriptions, f.counts[kDescriptions]) && texts(f.wireIds, f.counts[kWireIds]) &&
             texts(f.terminalIds, f.counts[kTerminalIds]) && in_.value(f.formats) &&
             list(f.drawingObjects, f.counts[kDrawingObjects]) &&
             texts(f.drawingTexts, f.counts[kDrawingTexts]) && texts(f.fontNames, f.counts[kFontNames]);
        return ok ? 0 : kErrInputPastEnd;
    }

private:
    template <class T>
    bool records(std::vector<T>& out, size_t n) {
        // The room is checked before the vector grows, so a wrong count in a damaged file ends as
        // a failed read and not as a huge allocation. The records are copied as raw bytes, so T
        // must match the file's layout exactly.
        if (!in_.hasRoomFor(static_cast<int64_t>(n), sizeof(T))) return false;
        out.resize(n);
        return in_.bytes(out.data(), n * sizeof(T));
    }
    // A list block: the unused record 0, then records 1..count.
    template <class T>
    bool list(std::vector<T>& out, int16_t count) {
        return records(out, static_cast<size_t>(count) + 1);
    }
    // The length field is signed: a negative one fails the read, and zero is accepted.
    bool variableText(std::string& out) {
        int16_t length = 0;
        return in_.i16(length) && length >= 0 && in_.text(out, static_cast<size_t>(length));
    }
    bool texts(std::vector<std::string>& out, int16_t count) {
        // Each text takes at least its length field.
        if (!in_.hasRoomFor(count + 1, sizeof(int16_t))) return false;
        out.resize(static_cast<size_t>(count) + 1);
        for (std::string& text : out)
            if (!variableText(text)) return false;
        return true;
    }
    // The old record holds the caption as a variable text; the current one
    // as 60 fixed characters.
    bool oldButton(PBASSIGNMENT_PACKED& button) {
        // The record is filled in three pieces: 77 bytes before the caption, the caption, and the
        // 16 bytes behind it.
        auto* raw = reinterpret_cast<uint8_t*>(&button);
        std::string caption;
        if (!in_.bytes(raw, kOldButtonFixedStart) || !variableText(caption)) return false;
        // Pads with blanks or cuts to the fixed width: a caption of 5 characters gets 55 blanks,
        // one of 70 loses its last 10.
        caption.resize(sizeof button.Caption, ' ');
        std::memcpy(button.Caption, caption.data(), sizeof button.Caption);
        return in_.bytes(raw + kOldButtonFixedStart + sizeof button.Caption, kOldButtonTail);
    }

    ByteReader in_;
};

// oldButton writes at these offsets through a byte pointer. If the structure changes, the build
// stops here instead of the buttons being misread; the total is 77 + 60 + 16 = 153 bytes.
static_assert(offsetof(PBASSIGNMENT_PACKED, Caption) == kOldButtonFixedStart);
static_assert(sizeof(PBASSIGNMENT_PACKED) == kOldButtonFixedStart + 60 + kOldButtonTail);

// Symbols 1..6 come from the system library; the file's symbols 6 and up
// follow as diagram symbols 7 and up (file symbols 1..5 are not used).
bool storeSymbols(const Version101File& f, const OldDiagramEnvironment& environment) {
    // Starts from an empty array, because the slots of the file's symbols are taken from its upper
    // bound further down.
    SIZELADSYMBOLARRAY(0);
    for (int32_t n = 1; n <= kSystemSymbols; ++n) {
        int32_t slot = 0;
        if (ExtractLibrarySymbol(environment.systemLibrary, n, slot, "") != 0) return false;
    }
    for (size_t k = kSystemSymbols; k < f.symbols.size(); ++k) {
        // With six system symbols in place, file symbol 6 gets slot 7 and file symbol 7 gets slot
        // 8. mapCellSymbol applies the same shift of one to the cells' pointers, so the two must
        // change together.
        const int32_t slot = GETUBLADSYMBOL() + 1;
        RESIZELADSYMBOLARRAY(slot);
        const LADSYMBOL symbol = SymbolFileToEngineRecord(f.symbols[k]);
        SETLADSYMBOLSTRUCTURE(slot, &symbol);
    }
    return true;
}

// The old pointer and the class that gives the cell its line style.
struct CellSymbol {
    // In the numbering of the engine's symbol array, not that of the file.
    int16_t pointer;
    bool turned;
    int32_t symbolClass;
};

// Renumbers one cell's symbol: 4 becomes 3 with the turned mark, anything above 5 goes up by one,
// and the rest stays. Old pointer 9 thus becomes 10 and takes the class of file symbol 9. Pointers
// below 1 pass with class 0. False means that the class would have to come from a symbol the file
// does not hold.
bool mapCellSymbol(const Version101File& f, int16_t old, CellSymbol& out) {
    out = {old, false, 0};
    if (old == 4) {
        out.pointer = 3;
        out.turned = true;
    } else if (old > 5) {
        out.pointer = static_cast<int16_t>(old + 1);
    }
    // Undoes the shift, since f.symbols keeps the file's numbering. The class is looked up there
    // for symbols 1 to 5 as well, although storeSymbols does not copy those.
    const int32_t fileSymbol = out.pointer > 6 ? out.pointer - 1 : out.pointer;
    if (fileSymbol < 1) return true;
    if (static_cast<size_t>(fileSymbol) >= f.symbols.size()) return false;
    out.symbolClass = f.symbols[static_cast<size_t>(fileSymbol)].Class;
    return true;
}

// Only when bits 0x10 and 0x04 are both set does the byte become 1: 0x14 and 0x15 give 1, while
// 0x10 or 0x04 alone stays as it is.
uint8_t foldLineByte(uint8_t line) { return (line & 0x14) == 0x14 ? 1 : line; }

// Every cell's symbol pointer must name a symbol the file holds.
bool cellsAreConsistent(const Version101File& f) {
    CellSymbol symbol{};
    for (size_t k = 1; k < f.cells.size(); ++k)
        if (!mapCellSymbol(f, f.cells[k].SymbolPtr, symbol)) return false;
    return true;
}

// Takes each cell through the steps in a fixed order: the new pointer and class come first because
// ConvertCellRecord36 needs them, and the line style must be final before its line code is
// fetched.
void storeCells(const Version101File& f) {
    for (int32_t rung = 1; rung <= f.rungs; ++rung)
        for (int32_t col = 1; col <= f.columns; ++col)
            for (int32_t layer = 0; layer <= 1; ++layer) {
                OldCellRecord old = f.cells[static_cast<size_t>(OldCellIndex(rung, layer, col, f.columns))];
                CellSymbol symbol{};
                // The result can be ignored: cellsAreConsistent has already accepted every cell.
                mapCellSymbol(f, old.SymbolPtr, symbol);
                old.SymbolPtr = symbol.pointer;
                if (symbol.turned) old.Rotated = 1;
                LADINDEX_PACKED packed = ConvertCellRecord36(old, symbol.symbolClass);
                // Must come before the line code is fetched, so that transformer cells get the
                // code of style 0.
                if (ISCELLPARTOFXFMR(packed.SymbolPtr) != 0) packed.LineStyle = 0;
                packed.LtLine = foldLineByte(packed.LtLine);
                packed.RbLine = foldLineByte(packed.RbLine);
                LADINDEX cell = UnpackLadIndexRecord(packed);
                SYMBOLLINECODE code{};
                GETSYMBOLLINECODESTRUCTURE(&code, cell.LineStyle);
                MapSymbolLineCode(cell, code, layer);
                SETLADINDEX(rung, layer, col, &cell);
                // Both calls receive only the cell's position, so the cell has to be in the
                // engine's array first.
                SETSYMBOLLINESHORTBITS(rung, layer, col);
                SETADJOININGSYMBOLLINESHORTBITS(rung, layer, col);
            }
}

// A list block into its engine array: sized to the count, records 1..count.
template <class Packed, class Size, class Unpack, class Set>
void storeList(const std::vector<Packed>& list, Size size, Unpack unpack, Set set) {
    // The engine sizes by upper bound: a vector of 4 elements gives size(3) and records 1 to 3.
    // The parser always stores record 0, so the smallest value is 0, and then nothing is set.
    size(static_cast<int32_t>(list.size()) - 1);
    for (size_t i = 1; i < list.size(); ++i) {
        // Lives for one pass of the loop only, so a setter given to storeList must not keep the
        // pointer.
        const auto record = unpack(list[i]);
        set(static_cast<int32_t>(i), &record);
    }
}

// Hands over the whole Range, because the engine sets start and end through separate calls; each
// caller's lambda splits it.
template <class Size, class Set>
void storeRanges(const std::vector<Range>& ranges, Size size, Set setStartEnd) {
    size(static_cast<int32_t>(ranges.size()) - 1);
    for (size_t i = 1; i < ranges.size(); ++i) setStartEnd(static_cast<int32_t>(i), ranges[i]);
}

// The texts go to the engine in the file's own 8-bit characters; only the two header texts are
// converted to UTF-8.
template <class Size, class Set>
void storeTexts(const std::vector<std::string>& texts, Size size, Set set) {
    size(static_cast<int32_t>(texts.size()) - 1);
    for (size_t i = 1; i < texts.size(); ++i) set(static_cast<int32_t>(i), texts[i].c_str());
}

void storeFormats(const Version101File& f) {
    using Setter = void (*)(int32_t, const FONTOPTIONS*);
    using Zoom100 = void (*)(const FONTOPTIONS*);
    // Both tables follow the order of the formats in the file, so one index picks the matching
    // pair of setters.
    const Setter setters[3] = {SETDLLDESCRIPTIONSTRUCTURE, SETDLLWIREIDSTRUCTURE, SETDLLTERMINALIDSTRUCTURE};
    const Zoom100 zoom100[3] = {SETDLLDESCRIPTIONZOOM100STRUCTURE, SETDLLWIREIDZOOM100STRUCTURE,
                                SETDLLTERMINALIDZOOM100STRUCTURE};
    for (size_t k = 0; k < 3; ++k) {
        const FONTOPTIONS format = UnpackFontOptionsRecord(f.formats[k]);
        setters[k](0, &format);
        zoom100[k](&format);
    }
}

// A transformer's middle cell carries no wire ids.
void dropTransformerWireIds(const Version101File& f) {
    // Works on the engine's arrays and not on f, so the cells and the wire id texts must have been
    // stored before.
    for (int32_t rung = 1; rung <= f.rungs; ++rung)
        for (int32_t col = 1; col <= f.columns; ++col)
            for (int32_t layer = 0; layer <= 1; ++layer) {
                LADINDEX cell{};
                GETLADINDEX(rung, layer, col, &cell);
                if (ISCELLPARTOFXFMR(cell.SymbolPtr) == 2) {
                    for (int side = 0; side < 2; ++side) {
                        // Read again: deleting the first text lowers the later pointers.
                        GETLADINDEX(rung, layer, col, &cell);
                        // If the left side points to text 5 and the right side to text 8, deleting
                        // 5 moves the right one to 7; the old 8 would delete another cell's text.
                        const int32_t pointer = side == 0 ? cell.LtWirePtr : cell.RbWirePtr;
                        if (pointer > 0) {
                            // These two calls belong together: the first closes the gap in the
                            // texts, the second adjusts the pointers to match.
                            DELETEELEMENTINWIREIDTEXTARRAY(pointer);
                            UPDATEWIREIDPTRSAFTERDELETE(pointer);
                        }
                    }
                    // The copy in hand dates from before the last delete, so the cell is fetched
                    // afresh before it is changed and written back.
                    GETLADINDEX(rung, layer, col, &cell);
                    cell.LtWirePtr = -1;
                    cell.RbWirePtr = -1;
                }
                SETLADINDEX(rung, layer, col, &cell);
            }
}

// The diagram size and the grid arrays come first, then the contents, with symbols ahead of the
// cells that point to them. The clean-up at the end goes through the finished arrays and must stay
// last.
bool storeDiagram(const Version101File& f, const OldDiagramEnvironment& environment) {
    const DIAGRAMSIZE size{f.rungs, f.columns};
    SETDLLDIAGRAMSIZESTRUCTURE(&size);
    SIZERUNGUSAGEARRAY();
    SIZELADXOVERARRAY(f.rungs, f.columns);
    SIZELADINDEXARRAY(f.rungs, f.columns);
    // Switch groups came later: the old file has none.
    SIZELADSWITCHGROUPARRAY(0);
    SIZELADSWITCHGROUPPTRSARRAY(0);

    const DISPLAY display = UnpackDisplayRecord(f.display);
    const SYMBOLSIZE symbolSize = UnpackSymbolSizeRecord(f.symbolSize);
    for (int32_t window = 0; window <= 2; ++window) {
        SETDLLDISPLAYSTRUCTURE(&display, window);
        SETDLLSYMBOLSIZESTRUCTURE(&symbolSize, window);
    }
    SETXOVERCONNECTION(f.xoverConnection);
    SETXOVERNOCONNECTION(f.xoverNoConnection);

    storeList(f.powerPoints, SIZEPOWERPOINTARRAY, UnpackPowerPointRecord, SETPOWERPOINTSTRUCTURE);
    // Two steps: the old record becomes a current file record, which is then unpacked into the
    // engine's form.
    const auto convertTransformer = [](const OldXfmrRecord& old) {
        return UnpackXfmrRecord(ConvertOldXfmrRecord(old));
    };
    storeList(f.transformers, SIZEXFMRARRAY, convertTransformer, SETXFMRSTRUCTURE);
    storeRanges(f.drawRanges, SIZELADDRAWPTRSARRAY, [](int32_t i, Range r) {
        SETLADDRAWPTRSSTART(i, r.Start);
        SETLADDRAWPTRSEND(i, r.End);
    });
    storeList(f.drawItems, SIZELADDRAWARRAY, UnpackSymbolDrawRecord, SETLADDRAWSTRUCTURE);
    if (!storeSymbols(f, environment)) return false;
    storeCells(f);
    // The crossover bytes lie rung by rung from 0: with 8 columns, rung 2, column 3 is byte (2 -
    // 1) * 8 + 3 - 1 = 10.
    for (int32_t rung = 1; rung <= f.rungs; ++rung)
        for (int32_t col = 1; col <= f.columns; ++col)
            SETLADXOVER(rung, col, f.crossovers[static_cast<size_t>((rung - 1) * f.columns + col - 1)]);

    storeList(f.assignments, SIZELADASSIGNMENTARRAY, UnpackLadAssignmentRecord, SETLADASSIGNMENTSTRUCTURE);
    storeRanges(f.assignmentRanges, SIZELADASSIGNMENTPTRSARRAY, [](int32_t i, Range r) {
        SETLADASSIGNMENTPTRSSTART(i, r.Start);
        SETLADASSIGNMENTPTRSEND(i, r.End);
    });
    storeList(f.commonPoints, SIZECOMMONPOINTARRAY, UnpackCommonPointRecord, SETCOMMONPOINTSTRUCTURE);
    storeRanges(f.commonPointRanges, SIZECOMMONPOINTPTRARRAY, [](int32_t i, Range r) {
        SETCOMMONPOINTPTRSTART(i, r.Start);
        SETCOMMONPOINTPTREND(i, r.End);
    });

    // Buttons are numbered from 0, unlike the list records, so the upper bound is 19 and button 0
    // is a real one.
    SIZEPANELBUTTONASSIGNMENTARRAY(kPanelButtons - 1);
    if (environment.clearPanelButtonsBusy) environment.clearPanelButtonsBusy();
    for (int32_t b = 0; b < kPanelButtons; ++b) {
        const PBASSIGNMENT button = UnpackPanelButtonRecord(f.buttons[static_cast<size_t>(b)]);
        SETPANELBUTTONSTRUCTURE(b, &button);
    }

    storeTexts(f.descriptions, SIZEDESCRIPTIONTEXTARRAY, SETDESCRIPTIONTEXT);
    storeTexts(f.wireIds, SIZEWIREIDTEXTARRAY, SETWIREIDTEXT);
    storeTexts(f.terminalIds, SIZETERMINALIDTEXTARRAY, SETTERMINALIDTEXT);
    storeFormats(f);

    // The lambdas fix the engine's extra first argument at 0, so that the calls fit storeList.
    storeList(f.drawingObjects, [](int32_t n) { SIZEDRAWINGOBJECTARRAY(0, n); }, UnpackSymbolDrawEditRecord,
              [](int32_t i, const SYMBOLDRAWEDIT* object) { SETDRAWINGOBJECTSTRUCTURE(0, i, object); });
    storeTexts(f.drawingTexts, [](int32_t n) { SIZEDRAWINGTEXTARRAY(0, n); },
               [](int32_t i, const char* text) { SETDRAWINGTEXT(0, i, text); });
    storeTexts(f.fontNames, SIZEFONTTABLEARRAY, SETFONTNAME);

    if (environment.clearLegend) environment.clearLegend();
    dropTransformerWireIds(f);
    REMOVEINVALIDDRAWINGOBJECTS();
    SETALLDRAWINGOBJECTGRIDREFERENCEVALUES(2);
    return true;
}

// Returns 0, the reader's "not loaded", so a caller can show the message, set the code and leave
// in one statement.
int32_t refuse(int32_t& errorCode, int32_t code, const std::string& text) {
    ShowMessage(text, mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
    errorCode = code;
    return 0;
}

}  // namespace

// Returns 1 when the diagram is in the engine, otherwise 0 with a code in errorCode. text1 and
// text2 are written only on success.
int32_t ReadDiagramVersion101(int32_t& errorCode, const std::string& path, std::string& text1,
                              std::string& text2, const OldDiagramEnvironment& environment) {
    errorCode = 0;
    Version101File file;
    // Goes round again only when the user answers Retry after a failed read; the file is then
    // looked up and read from the start.
    for (;;) {
        // With an error_code, exists does not throw, and a path that could not be examined is told
        // apart from a file that is not there.
        std::error_code error;
        const bool exists = std::filesystem::exists(std::filesystem::path(path), error);
        if (error)
            return refuse(errorCode, 1,
                          "An unknown error has occured while accessing the file " + path + ".");
        if (!exists) return refuse(errorCode, 4, "The diagram '" + path + "' could not be found.");
        std::vector<uint8_t> bytes;
        int32_t result = readWholeFile(std::filesystem::path(path), kMaxFileBytes, bytes);
        if (result == 0 && bytes.empty()) return refuse(errorCode, 4, EmptyFileMessage(path));
        if (result == 0) {
            file = Version101File{};
            result = Parser(bytes).parse(file);
            if (result == 2)
                return refuse(errorCode, 2, "The file '" + path + "' is not a ladder diagram and cannot be loaded.");
            if (result == 3)
                return refuse(errorCode, 3,
                              "The diagram size indicated in this file is not valid. This may be due to the "
                              "file being corrupted or that the file is not a ladder diagram file. Unable to "
                              "continue loading.");
            // The pointers are checked here, while the open diagram is still untouched, because
            // storeCells no longer looks at the result of the mapping.
            if (result == 0 && !cellsAreConsistent(file)) result = kErrSubscriptOutOfRange;
            // The bytes were all read but do not make a diagram: no retry helps.
            if (result != 0) return refuse(errorCode, 1, DamagedFileMessage(path, "ladder diagram"));
        }
        if (result == 0) break;
        const int32_t answer = ShowMessage(
            "The following error has occured while trying to load a ladder diagram:\r\r     - " +
                RunTimeErrorText(result),
            mb::kRetryCancel | mb::kIconExclamation, kProgramCaption);
        // The user has already seen the error, so giving up sets the code without a second
        // message.
        if (answer != mb::kIdRetry) {
            errorCode = 1;
            return 0;
        }
    }

    if (!storeDiagram(file, environment)) {
        errorCode = 1;
        return 0;
    }
    // The header texts are fixed 50-character fields, so their blanks are trimmed before the
    // conversion to the UTF-8 the program works with.
    text1 = cp1252ToUtf8(TrimBlanks(file.text1));
    text2 = cp1252ToUtf8(TrimBlanks(file.text2));
    return 1;
}

}  // namespace qv::app
