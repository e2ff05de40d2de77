/*
 * Places the cell block of a loaded file into the diagram at the job's target position, and can
 * count beforehand what that will add. PasteCellBlock makes several passes: cells and symbols
 * first, then the groups, power points, transformers, texts and crossovers that belong to them.
 * Pointers in the file count within the file's own lists, so symbols, groups and texts get diagram
 * numbers as they are placed. AddCellBlockGrowth goes through the same data with the same helpers
 * but changes nothing in the diagram. Both take symbol drawings by unchecked index, so
 * FileSymbolsComplete has to hold first.
 */
#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/core/context/app_context.h"
#include "app/core/context/diagram_arrays.h"
#include "app/core/util/messages.h"
#include "app/core/util/record_converters.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/cells/cell_texts.h"
#include "app/editing/cells/file_kept_cells.h"
#include "app/editing/cells/power_point_sets.h"
#include "app/editing/clipboard/copy_data_reader.h"
#include "app/editing/clipboard/paste_job.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

// Null for a negative index or one past the end, so callers can look up a file pointer without
// testing it first.
template <class T>
const T* element(const std::vector<T>& list, int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}

LADINDEX readCell(int32_t rung, int32_t layer, int32_t col) {
    LADINDEX cell{};
    GETLADINDEX(rung, layer, col, &cell);
    return cell;
}

// The file's cell under a target cell of the placed block.
const LADINDEX_PACKED& fileCell(const PasteJob& job, int32_t rung, int32_t layer, int32_t col) {
    // The target's top left cell, at newRung and newCol, reads column 1 and row 1 of the array;
    // with newRung 10, rung 12 reads row 3. The index is not checked, so the target has to lie in
    // the placed block.
    return job.file.Cells[CopyCellIndex(job.file.Block, col - job.newCol + 1, layer, rung - job.newRung + 1)];
}

const LADSYMBOL_PACKED* fileSymbol(const PasteJob& job, int32_t s) { return s > 0 ? element(job.file.Symbols, s) : nullptr; }

// A line byte of the diagram with its low bits taken from the file's.
int32_t withFileLineBits(int32_t kept, int32_t fileByte) {
    const int32_t status = GETCONNECTINGLINESTATUS(fileByte, 0);
    int32_t line = kept;
    SETCONNECTINGLINELONG(&line, status & 1, (status >> 1) & 1, 0, 0, 1);
    return line;
}

std::string fixedText(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// The library and name a symbol is known by.
std::pair<std::string, std::string> namesOf(const LADSYMBOL_PACKED& symbol) {
    return {fixedText(symbol.LibraryName, sizeof symbol.LibraryName),
            fixedText(symbol.SymbolName, sizeof symbol.SymbolName)};
}

// The diagram's symbol of the file symbol's library and name; 0 when none.
int32_t loadedSymbolLike(const LADSYMBOL_PACKED& symbol) {
    const auto [library, name] = namesOf(symbol);
    return std::max(ISSYMBOLLOADEDINLADSYMBOLARRAY(library.c_str(), name.c_str()), 0);
}

int32_t drawRangesOf(const LADSYMBOL_PACKED& symbol) { return 2 * GETCLASSMAXFRAMES(symbol.Class); }

const INDEXRANGE& fileDrawRange(const PasteJob& job, const LADSYMBOL_PACKED& symbol, int32_t r) {
    // DrawPtr names the symbol's first range and r counts from 0: DrawPtr 5 and r 2 give element
    // 7. The index is not checked here; FileSymbolsComplete covers it.
    return job.file.DrawRanges[static_cast<size_t>(symbol.DrawPtr + r)];
}

// The elements a range of the file spans.
int32_t rangeLength(const INDEXRANGE& range) { return std::max(range.End - range.Start + 1, 0); }

// The diagram's symbol with the file symbol's library and name, added with
// its drawing when missing.
int32_t loadFileSymbol(const PasteJob& job, const LADSYMBOL_PACKED& symbol) {
    // A symbol the diagram already has keeps the diagram's own drawing, and the file's drawing is
    // not used.
    if (const int32_t found = loadedSymbolLike(symbol); found > 0) return found;
    const int32_t n = GETUBLADSYMBOL() + 1;
    RESIZELADSYMBOLARRAY(n);
    const int32_t ranges = drawRangesOf(symbol);
    const int32_t rangeBase = GETUBLADDRAWPTRS();
    RESIZELADDRAWPTRSARRAY(rangeBase + ranges);
    LADSYMBOL record = SymbolFileToEngineRecord(symbol);
    // The file's DrawPtr counts within the file's list, so the record gets the place where its
    // ranges are appended here.
    record.DrawPtr = rangeBase + 1;
    SETLADSYMBOLSTRUCTURE(n, &record);
    for (int32_t r = 0; r < ranges; ++r) {
        const INDEXRANGE& range = fileDrawRange(job, symbol, r);
        // Steps are appended range by range, so first follows whatever the previous range added.
        // An empty range adds no step and is stored as End = Start - 1.
        const int32_t first = GETUBLADDRAW() + 1;
        const int32_t length = rangeLength(range);
        RESIZELADDRAWARRAY(first - 1 + length);
        SETLADDRAWPTRSSTART(rangeBase + 1 + r, first);
        SETLADDRAWPTRSEND(rangeBase + 1 + r, GETUBLADDRAW());
        for (int32_t k = 0; k < length; ++k) {
            const SYMBOLDRAW step = UnpackSymbolDrawRecord(job.file.DrawSteps[static_cast<size_t>(range.Start + k)]);
            SETLADDRAWSTRUCTURE(first + k, &step);
        }
    }
    return n;
}

// Files before 1.4 carry no connection points: they come from the line style.
void mapOldLineCodes(PasteJob& job) {
    if (job.file.Version >= kCopyDataVersion) return;
    const HIGHLIGHTAREA& b = job.file.Block;
    for (int32_t k = 1; k <= b.Height; ++k)
        for (int32_t layer = 0; layer <= 1; ++layer)
            for (int32_t c = 1; c <= b.Width; ++c) {
                // The file's cells are rewritten in place, so this has to run before placeCells
                // copies them.
                LADINDEX_PACKED& packed = job.file.Cells[CopyCellIndex(b, c, layer, k)];
                LADINDEX cell = UnpackLadIndexRecord(packed);
                SYMBOLLINECODE code{};
                GETSYMBOLLINECODESTRUCTURE(&code, cell.LineStyle);
                MapSymbolLineCode(cell, code, layer);
                packed = PackLadIndexRecord(cell);
            }
}

void placeCells(PasteJob& job) {
    WalkBlock(job.file.Block, job.newRung, job.newCol, [&](int32_t, int32_t rung, int32_t layer, int32_t col) {
        const LADINDEX_PACKED f = fileCell(job, rung, layer, col);
        // A positive value names a symbol of the file, -1 a line cell, and -4 a cell covered by a
        // multi-cell symbol. For 0 just the line bits change, and other negative values leave the
        // target as it is.
        const int32_t s = f.SymbolPtr;
        // Taken before anything is placed, since the line bits further down are merged into the
        // diagram's earlier line bytes.
        const LADINDEX before = readCell(rung, layer, col);
        if (s == -1) {
            PlaceLineCell(job.app, rung, layer, col, 0);
            LADINDEX cell = readCell(rung, layer, col);
            // These still index the file's texts; pasteTextsAndHighlight puts diagram texts in
            // their place.
            cell.LtWirePtr = f.LtWirePtr;
            cell.RbWirePtr = f.RbWirePtr;
            SETLADINDEX(rung, layer, col, &cell);
        } else if (const LADSYMBOL_PACKED* symbol = fileSymbol(job, s)) {
            const int32_t n = loadFileSymbol(job, *symbol);
            PlaceSymbol(job.app, rung, layer, col, n, 0);
            // The whole file cell is taken over, group and text pointers included. Those are file
            // numbers until rebuildGroups and pasteTextsAndHighlight replace them, so these passes
            // must follow.
            LADINDEX cell = UnpackLadIndexRecord(f);
            cell.SymbolPtr = n;
            SETLADINDEX(rung, layer, col, &cell);
        }
        if (s >= -1) {
            LADINDEX cell = readCell(rung, layer, col);
            cell.LtLine = withFileLineBits(before.LtLine, f.LtLine);
            cell.RbLine = withFileLineBits(before.RbLine, f.RbLine);
            SETLADINDEX(rung, layer, col, &cell);
        } else if (s == -4) {
            const LADINDEX cell = UnpackLadIndexRecord(f);
            SETLADINDEX(rung, layer, col, &cell);
        }
        return true;
    });
}

void resetLineShortBits(PasteJob& job) {
    // A pass of its own, after the whole block is placed, because the last call also works on
    // neighbouring cells. The cleared cell is stored first, as the two setters after it take just
    // a position and not this local copy.
    WalkBlock(job.file.Block, job.newRung, job.newCol, [&](int32_t, int32_t rung, int32_t layer, int32_t col) {
        LADINDEX cell = readCell(rung, layer, col);
        RESETSYMBOLLINESHORTBITSLONG(&cell);
        SETLADINDEX(rung, layer, col, &cell);
        SETSYMBOLLINESHORTBITS(rung, layer, col);
        SETADJOININGSYMBOLLINESHORTBITS(rung, layer, col);
        return true;
    });
}

struct MemberPlace {
    int32_t rung, layer, col;
};

// A member's place in the diagram from its block-relative (1-based) place.
MemberPlace placeOf(const PasteJob& job, int32_t rung, int32_t layer, int32_t col) {
    // Both places count from 1, hence the - 1: with newRung 10, a member at rung 1 lands on 10 and
    // one at rung 3 on 12.
    return {rung + job.newRung - 1, layer, col + job.newCol - 1};
}

void setCellPointer(const MemberPlace& p, int32_t value, bool switchPointer) {
    LADINDEX cell = readCell(p.rung, p.layer, p.col);
    (switchPointer ? cell.Assignment2Ptr : cell.AssignmentPtr) = value;
    SETLADINDEX(p.rung, p.layer, p.col, &cell);
}

void rebuildAssignmentGroup(PasteJob& job, int32_t rung, int32_t layer, int32_t col, const INDEXRANGE& range) {
    const int32_t n = GETUBLADASSIGNMENTPTRS() + 1;
    RESIZELADASSIGNMENTPTRSARRAY(n);
    // The owning cell gets the positive group number and the members get the negative one, so the
    // sign tells them apart. fileGroups relies on this when it takes positive pointers for owners.
    setCellPointer({rung, layer, col}, n, false);
    const int32_t base = GETUBLADASSIGNMENT();
    const int32_t count = rangeLength(range);
    RESIZELADASSIGNMENTARRAY(base + count);
    for (int32_t k = 0; k < count; ++k) {
        LADASSIGNMENT member = UnpackLadAssignmentRecord(job.file.AssignmentMembers[static_cast<size_t>(range.Start + k)]);
        const MemberPlace p = placeOf(job, member.Rung, member.Layer, member.Col);
        member.Rung = p.rung;
        member.Col = p.col;
        SETLADASSIGNMENTSTRUCTURE(base + 1 + k, &member);
        setCellPointer(p, -n, false);
    }
    SETLADASSIGNMENTPTRSSTART(n, base + 1);
    // The upper bound after the resize is the last member. With no members it equals base, one
    // below Start, which marks the range empty.
    SETLADASSIGNMENTPTRSEND(n, GETUBLADASSIGNMENT());
}

void rebuildCommonPoint(PasteJob& job, int32_t rung, int32_t layer, int32_t col, const INDEXRANGE& range) {
    const int32_t n = GETUBCOMMONPOINTPTR() + 1;
    RESIZECOMMONPOINTPTRARRAY(n);
    // Unlike in an assignment group, the sign marks no owner here: every member gets the same
    // positive n.
    setCellPointer({rung, layer, col}, n, false);
    const int32_t base = GETUBCOMMONPOINTS();
    const int32_t count = rangeLength(range);
    RESIZECOMMONPOINTARRAY(base + count);
    for (int32_t k = 0; k < count; ++k) {
        const COMMONPOINT_PACKED& stored = job.file.CommonPointMembers[static_cast<size_t>(range.Start + k)];
        const MemberPlace p = placeOf(job, stored.Rung, stored.Layer, stored.Col);
        const COMMONPOINT member{p.rung, p.layer, p.col};
        SETCOMMONPOINTSTRUCTURE(base + 1 + k, &member);
        setCellPointer(p, n, false);
    }
    SETCOMMONPOINTPTRSTART(n, base + 1);
    SETCOMMONPOINTPTREND(n, GETUBCOMMONPOINTS());
}

void rebuildSwitchGroup(PasteJob& job, int32_t rung, int32_t layer, int32_t col, const INDEXRANGE& range) {
    // Cells name a switch group by its number, which is also its range.
    const int32_t number = GETSWITCHGROUPNEXTGROUPNUMBER();
    // The next number may lie inside the list or beyond it, so the larger bound is taken. With an
    // upper bound of 4, number 7 gives 7 and number 3 gives 5.
    RESIZELADSWITCHGROUPPTRSARRAY(std::max(GETUBSWITCHGROUPPTRS() + 1, number));
    setCellPointer({rung, layer, col}, number, true);
    const int32_t base = GETUBSWITCHGROUP();
    const int32_t count = rangeLength(range);
    RESIZELADSWITCHGROUPARRAY(base + count);
    for (int32_t k = 0; k < count; ++k) {
        LADSWITCHGROUP member = job.file.SwitchGroupMembers[static_cast<size_t>(range.Start + k)];
        const MemberPlace p = placeOf(job, member.Rung, member.Layer, member.Col);
        member.Rung = p.rung;
        member.Col = p.col;
        SETLADSWITCHGROUPSTRUCTURE(base + 1 + k, &member);
        setCellPointer(p, number, true);
    }
    SETLADSWITCHGROUPPTRSTART(number, base + 1);
    SETLADSWITCHGROUPPTREND(number, GETUBSWITCHGROUP());
}

enum class GroupKind { Assignment, CommonPoint, SwitchGroup };

// A group one of the block's cells owns, with the file's range of its members.
struct FileGroup {
    GroupKind kind;
    int32_t rung, layer, col;
    INDEXRANGE range;
};

// The groups the block's cells own, each once, in the order they are
// built: a common point or switch group at the first of its cells the walk
// meets, whose other members then own none.
std::vector<FileGroup> fileGroups(const PasteJob& job) {
    // The result rests on the file alone and not on the diagram's cells, so the paste and the
    // growth count get the same list.
    const auto classOf = [&](int32_t s) { return fileSymbol(job, s) ? fileSymbol(job, s)->Class : 0; };
    const auto classTypeOf = [&](int32_t s) { return fileSymbol(job, s) ? fileSymbol(job, s)->ClassType : 0; };
    const auto visit = [&](auto&& each) {
        WalkBlock(job.file.Block, job.newRung, job.newCol, [&](int32_t, int32_t rung, int32_t layer, int32_t col) {
            each(fileCell(job, rung, layer, col), rung, layer, col);
            return true;
        });
    };
    std::vector<FileGroup> groups;
    visit([&](const LADINDEX_PACKED& f, int32_t rung, int32_t layer, int32_t col) {
        // A cell with a negative pointer is a member and owns nothing. Class 6 is left out because
        // its pointer counts in the common-point list instead.
        if (f.SymbolPtr <= 0 || f.AssignmentPtr <= 0 || classOf(f.SymbolPtr) == 6) return;
        if (const INDEXRANGE* range = element(job.file.AssignmentGroups, f.AssignmentPtr))
            groups.push_back({GroupKind::Assignment, rung, layer, col, *range});
    });
    // Groups whose members, once one of them is met, own none of their own.
    const auto shared = [&](GroupKind kind, auto pointerOf, auto owns, const std::vector<INDEXRANGE>& ranges,
                            const auto& members) {
        // The members found, by their place in the block (1-based).
        std::set<std::tuple<int32_t, int32_t, int32_t>> inGroup;
        visit([&](const LADINDEX_PACKED& f, int32_t rung, int32_t layer, int32_t col) {
            const int32_t group = pointerOf(f);
            if (f.SymbolPtr <= 0 || group <= 0 || !owns(f.SymbolPtr)) return;
            // The set holds block-relative places, as the member records do, so the target place
            // is turned back first: rung 12 with newRung 10 is 3.
            if (inGroup.count({rung - job.newRung + 1, layer, col - job.newCol + 1}) != 0) return;
            const INDEXRANGE* range = element(ranges, group);
            if (!range) return;
            // Added once, even when the range is empty. Its members are marked right after, so a
            // common point of three cells is not built three times.
            groups.push_back({kind, rung, layer, col, *range});
            for (int32_t k = range->Start; k <= range->End; ++k)
                if (const auto* member = element(members, k))
                    // Copied out: a packed record's fields bind to no reference.
                    inGroup.insert({int32_t{member->Rung}, int32_t{member->Layer}, int32_t{member->Col}});
        });
    };
    shared(
        GroupKind::CommonPoint, [](const LADINDEX_PACKED& f) { return int32_t{f.AssignmentPtr}; },
        [&](int32_t s) { return classOf(s) == 6; }, job.file.CommonPointGroups, job.file.CommonPointMembers);
    if (CopyHasSwitchGroups(job.file.Version))
        shared(
            GroupKind::SwitchGroup, [](const LADINDEX_PACKED& f) { return int32_t{f.Assignment2Ptr}; },
            [&](int32_t s) { return classTypeOf(s) == 2; }, job.file.SwitchGroups, job.file.SwitchGroupMembers);
    return groups;
}

void rebuildGroups(PasteJob& job) {
    for (const FileGroup& group : fileGroups(job)) {
        switch (group.kind) {
        case GroupKind::Assignment: rebuildAssignmentGroup(job, group.rung, group.layer, group.col, group.range); break;
        case GroupKind::CommonPoint: rebuildCommonPoint(job, group.rung, group.layer, group.col, group.range); break;
        case GroupKind::SwitchGroup: rebuildSwitchGroup(job, group.rung, group.layer, group.col, group.range); break;
        }
    }
}

// Both line bytes moved into the saved nibble, the low bits then taken
// from the file's line values when given.
void shiftLines(int32_t rung, int32_t layer, int32_t col, const int16_t* lt = nullptr, const int16_t* rb = nullptr) {
    LADINDEX cell = readCell(rung, layer, col);
    // The mask drops the former upper nibble: 0x13 becomes 0x30, which leaves the low bits free
    // for the file's line values.
    cell.LtLine = SHIFTBITSLEFT(&cell.LtLine, 4) & 0xFF;
    cell.RbLine = SHIFTBITSLEFT(&cell.RbLine, 4) & 0xFF;
    if (lt) cell.LtLine = withFileLineBits(cell.LtLine, *lt);
    if (rb) cell.RbLine = withFileLineBits(cell.RbLine, *rb);
    SETLADINDEX(rung, layer, col, &cell);
}

// Each power point set of the file, with where its first point stands in
// the file's list, its points and the cells they take (1..points); the
// walk ends where `visit` gives false.
template <class Visit>
void forEachPowerPointSet(const PasteJob& job, Visit visit) {
    const CopyDataFile& file = job.file;
    const size_t count = file.PowerPoints.size();
    // Sets start at 1, 4, 7 and so on, after element 0. The test on p + 2 keeps all three records
    // of a set inside the list.
    for (size_t p = 1; p + 2 < count; p += 3) {
        // The stored count is limited to 1..3, since a set has three records and the cells array
        // ends at index 3.
        const int32_t points = std::clamp<int32_t>(file.PowerPoints[p].PointsInSet, 1, 3);
        RUNGCORE_CELL cells[4]{};
        for (int32_t i = 0; i < points; ++i) {
            const POWERPOINT_PACKED& point = file.PowerPoints[p + static_cast<size_t>(i)];
            // Power points are stored as offsets from 0, so Rung 0 lands on newRung, while group
            // members count from 1.
            cells[i + 1] = {job.newRung + point.Rung, point.Layer, job.newCol + point.Col};
        }
        if (!visit(p, points, cells)) return;
    }
}

// The three cells a transformer of the file takes, in a row or a column.
std::array<RUNGCORE_CELL, 3> transformerCells(const PasteJob& job, const XFMR_PACKED& x) {
    // Rung and Col are offsets from 0. A non-zero Layer gives three cells side by side on layer 0,
    // and Layer 0 gives three cells one below the other on layer 1.
    const int32_t rung = job.newRung + x.Rung, col = job.newCol + x.Col;
    std::array<RUNGCORE_CELL, 3> cells{};
    for (int32_t i = 0; i < 3; ++i)
        cells[static_cast<size_t>(i)] =
            x.Layer != 0 ? RUNGCORE_CELL{rung, 0, col + i} : RUNGCORE_CELL{rung + i, 1, col};
    return cells;
}

void pastePowerPoints(PasteJob& job) {
    const CopyDataFile& file = job.file;
    const size_t count = file.PowerPoints.size();
    forEachPowerPointSet(job, [&](size_t p, int32_t points, RUNGCORE_CELL* cells) {
        const POWERPOINT_PACKED& first = file.PowerPoints[p];
        int32_t firstRung = 0, firstCol = 0;
        // A non-zero answer means the set was not added. The walk ends there, so the message shows
        // once and the sets already placed stay.
        if (AddPowerPointSet(job.app.shell.UsageStatistics, first.PowerType, -1, 0, cells, 0, 0, &firstRung,
                             &firstCol) != 0) {
            ShowMessage("One or more sets of power points could not be added during the pasting procedure. The "
                        "maximum number of power points and transformers combined cannot exceed ten. Adding "
                        "additional power points would put the total over ten.",
                        mb::kOk | mb::kIconExclamation);
            return false;
        }
        const int32_t last = GETUBPOWERPOINT();
        for (int32_t i = 0; i < points; ++i) {
            const size_t k = p + static_cast<size_t>(i);
            // A set takes three places in the diagram's list even with fewer points, so its first
            // one is last - 2: an upper bound of 6 gives 4, 5 and 6.
            SETPOWERPOINTCOLORINDEX(last - 2 + i, file.PowerPoints[k].ColorIndex);
            const RUNGCORE_CELL& cell = cells[i + 1];
            // The second half of PowerPointLines starts at count, the size of the point list with
            // element 0: with count 7, point 2 has its values at 2 and 9.
            if (cell.Rung > 0 && cell.Col > 0)
                shiftLines(cell.Rung, cell.Layer, cell.Col, &file.PowerPointLines[k], &file.PowerPointLines[count + k]);
        }
        return true;
    });
}

void pasteTransformers(PasteJob& job) {
    const CopyDataFile& file = job.file;
    const size_t count = file.Transformers.size();
    for (size_t t = 1; t < count; ++t) {
        const XFMR_PACKED& x = file.Transformers[t];
        const int32_t arrangement = x.Layer != 0 ? 1 : 0;
        const int32_t rung = job.newRung + x.Rung, col = job.newCol + x.Col;
        for (const RUNGCORE_CELL& cell : transformerCells(job, x)) shiftLines(cell.Rung, cell.Layer, cell.Col);
        int32_t firstRung = 0, firstCol = 0;
        if (SETXFMR(x.Style, x.PrimaryWindingType, rung, arrangement, col, 0, 1, &firstRung, &firstCol) != 0) {
            ShowMessage("One or more transformer could not be added during the pasting procedure. The maximum "
                        "number of power points and transformers combined cannot exceed ten. Adding additional "
                        "transformers would put the total over ten.",
                        mb::kOk | mb::kIconExclamation);
            return;
        }
        const int32_t n = GETUBXFMR();
        XFMR placed{};
        GETXFMRSTRUCTURE(n, &placed);
        // Placed as drawn at first; turned round as it was copied, which
        // also swaps a centre tap's middle line ends back.
        if (x.Rotated) {
            ROTATEXFMR(placed.Rung, placed.Layer, placed.Col);
            // Read again, because the record fetched before the turn would otherwise overwrite its
            // result when it is stored below.
            GETXFMRSTRUCTURE(n, &placed);
        }
        for (int32_t label = 0; label < 7; ++label) {
            // The field is filled with blanks first and the file's bytes are laid over its start,
            // so a shorter file label leaves blanks behind it and no old characters.
            std::memset(placed.Label[label], ' ', sizeof placed.Label[label]);
            std::memcpy(placed.Label[label], x.Label[label], sizeof x.Label[label]);
        }
        SETXFMRSTRUCTURE(n, &placed);
        // The colours stand in three runs, each as long as the transformer list with element 0.
        // With count 3, transformer 2 has its colours at 2, 5 and 8.
        for (size_t i = 0; i < 3; ++i)
            SETPOWERPOINTCOLORINDEX(placed.PowerPointIndex + static_cast<int32_t>(i),
                                    file.TransformerColors[t + i * count]);
    }
}

// A text a file cell brings: the file's text (null where it brings none),
// its kind and the cell's pointer to it.
struct FileCellText {
    const std::string* stored;
    int32_t kind;
    int32_t LADINDEX::*pointer;
};

// A cell covered by a multi-cell symbol brings none: its pointers are the
// symbol's.
std::array<FileCellText, 5> fileCellTexts(const PasteJob& job, const LADINDEX_PACKED& f) {
    const bool covered = f.SymbolPtr == -4;
    const auto text = [&](int16_t index) {
        return !covered && index > 0 ? element(job.file.CellTexts, index) : nullptr;
    };
    return {{{text(f.DescriptionPtr), kCellDescription, &LADINDEX::DescriptionPtr},
             {text(f.LtWirePtr), kCellLtWire, &LADINDEX::LtWirePtr},
             {text(f.RbWirePtr), kCellRbWire, &LADINDEX::RbWirePtr},
             {text(f.LtTerminalPtr), kCellLtTerminal, &LADINDEX::LtTerminalPtr},
             {text(f.RbTerminalPtr), kCellRbTerminal, &LADINDEX::RbTerminalPtr}}};
}

void pasteTextsAndHighlight(PasteJob& job) {
    WalkBlock(job.file.Block, job.newRung, job.newCol, [&](int32_t, int32_t rung, int32_t layer, int32_t col) {
        LADINDEX cell = readCell(rung, layer, col);
        cell.Highlight = 1;
        SETLADINDEX(rung, layer, col, &cell);
        for (const FileCellText& text : fileCellTexts(job, fileCell(job, rung, layer, col))) {
            if (!text.stored) continue;
            // Read afresh for each text, as SetCellText may have changed the stored cell since;
            // writing back an older copy would undo that.
            LADINDEX target = readCell(rung, layer, col);
            // The pointer can still hold the file's index, which could name an unrelated text of
            // the diagram, so it is cleared before the new text is set.
            target.*text.pointer = 0;
            SETLADINDEX(rung, layer, col, &target);
            SetCellText(rung, layer, col, text.kind, cp1252ToUtf8(*text.stored));
        }
        return true;
    });
}

void pasteCrossovers(PasteJob& job) {
    const HIGHLIGHTAREA& b = job.file.Block;
    const int32_t most = GETXOVERMAXSELECTIONS();
    // Stops short of the block's last row and column, so a block one rung high sets no crossover.
    // A block that begins on layer 1 starts at row 2.
    for (int32_t k = b.StartLayer == 1 ? 2 : 1; k <= b.Height - 1; ++k)
        for (int32_t l = 1; l <= b.CellsPerRow[1] - 1; ++l) {
            // The column runs fastest and column 0 is stored: Width 4, l 2 and k 1 give 2 + 1 x 5
            // = 7.
            const int32_t code =
                job.file.Crossovers[static_cast<size_t>(l) + static_cast<size_t>(k) * (static_cast<size_t>(b.Width) + 1)];
            SETLADXOVER(job.newRung + k - 1, job.newCol + l - 1, std::min(code, most));
        }
}

}  // namespace

bool FileSymbolsComplete(const CopyDataFile& file) {
    for (size_t s = 1; s < file.Symbols.size(); ++s) {
        const LADSYMBOL_PACKED& symbol = file.Symbols[s];
        const int32_t ranges = 2 * GETCLASSMAXFRAMES(symbol.Class);
        if (ranges <= 0) continue;
        // The last range used is DrawPtr + ranges - 1, and it must be an element: DrawPtr 3 with 4
        // ranges uses 3 to 6, so the list size must be 7 or more.
        if (symbol.DrawPtr < 1 || static_cast<size_t>(symbol.DrawPtr + ranges) > file.DrawRanges.size()) return false;
    }
    return true;
}

// The order matters. Cells come first, because placing one replaces its pointers and would undo
// groups or texts set earlier. Power points and transformers shift the line bytes, so they follow
// the reset of the line bits.
void PasteCellBlock(PasteJob& job) {
    mapOldLineCodes(job);
    placeCells(job);
    resetLineShortBits(job);
    rebuildGroups(job);
    pastePowerPoints(job);
    pasteTransformers(job);
    pasteTextsAndHighlight(job);
    pasteCrossovers(job);
    if (job.keepSelected) {
        HIGHLIGHTAREA& area = job.app.editing.CurrentHighlightArea[0];
        // The area is measured from the highlighted cells, so this has to follow
        // pasteTextsAndHighlight, which marks them.
        GETHIGHLIGHTEDAREASIZE(0, &area);
        ComputeHighlightRects(0, area, 1, 1);
        ComputeHighlightRects(1, area, 1, 1);
        area.Flag = 1;
    }
    UpdateRungUsage(job.app.shell.UsageStatistics, 0, 0);
    job.result = kClipboardCells;
}

namespace {

DiagramFileCount fileCountOfText(int32_t kind) {
    switch (kind) {
    case kCellDescription: return FILECOUNT_DESCRIPTION_TEXTS;
    case kCellLtWire:
    case kCellRbWire: return FILECOUNT_WIRE_ID_TEXTS;
    default: return FILECOUNT_TERMINAL_ID_TEXTS;
    }
}

}  // namespace

void AddTextGrowth(DIAGRAMFILEGROWTH& growth, DiagramFileCount count, const std::string& text) {
    if (text.find_first_not_of(' ') == std::string::npos) return;
    ++growth.Counts[count];
    // Keeps the longest single text and not a sum, measured in bytes of the string as passed.
    growth.LongestText = std::max(growth.LongestText, static_cast<int32_t>(text.size()));
}

// Has to run before the paste, as it compares the file with the diagram's present cells and
// symbols.
void AddCellBlockGrowth(const PasteJob& job, DIAGRAMFILEGROWTH& growth) {
    int32_t* counts = growth.Counts;
    // A cell the file keeps after the paste that it did not keep before.
    const auto fills = [&](int32_t rung, int32_t layer, int32_t col) {
        if (!KeptByDiagramFile(readCell(rung, layer, col))) ++growth.Cells;
    };
    std::set<int32_t> shown;
    WalkBlock(job.file.Block, job.newRung, job.newCol, [&](int32_t, int32_t rung, int32_t layer, int32_t col) {
        const LADINDEX_PACKED& f = fileCell(job, rung, layer, col);
        if (KeptByDiagramFile(f)) fills(rung, layer, col);
        // Several cells can show one symbol, which the set holds once. A symbol no walked cell
        // uses is not loaded by the paste and so not counted.
        if (fileSymbol(job, f.SymbolPtr)) shown.insert(f.SymbolPtr);
        for (const FileCellText& text : fileCellTexts(job, f))
            if (text.stored) AddTextGrowth(growth, fileCountOfText(text.kind), *text.stored);
        return true;
    });
    // A symbol comes with its drawing where the diagram has none of its
    // library and name, once.
    std::set<std::pair<std::string, std::string>> coming;
    for (const int32_t s : shown) {
        const LADSYMBOL_PACKED& symbol = *fileSymbol(job, s);
        // Two file records with the same names count once, because loadFileSymbol finds the first
        // one already in the diagram when it meets the second.
        if (loadedSymbolLike(symbol) > 0 || !coming.insert(namesOf(symbol)).second) continue;
        ++counts[FILECOUNT_SYMBOLS];
        const int32_t ranges = drawRangesOf(symbol);
        counts[FILECOUNT_DRAW_RANGES] += ranges;
        for (int32_t r = 0; r < ranges; ++r) counts[FILECOUNT_DRAW_STEPS] += rangeLength(fileDrawRange(job, symbol, r));
    }
    // The same list rebuildGroups works from, so a group is counted as it will be built: one range
    // and its members.
    for (const FileGroup& group : fileGroups(job)) {
        const int32_t members = rangeLength(group.range);
        switch (group.kind) {
        case GroupKind::Assignment:
            ++counts[FILECOUNT_ASSIGNMENT_RANGES];
            counts[FILECOUNT_ASSIGNMENT_CHILDREN] += members;
            break;
        case GroupKind::CommonPoint:
            ++counts[FILECOUNT_COMMON_POINT_RANGES];
            counts[FILECOUNT_COMMON_POINTS] += members;
            break;
        case GroupKind::SwitchGroup:
            ++counts[FILECOUNT_SWITCH_GROUP_RANGES];
            counts[FILECOUNT_SWITCH_GROUP_MEMBERS] += members;
            break;
        }
    }
    // Every set and every transformer takes three power points.
    forEachPowerPointSet(job, [&](size_t, int32_t points, const RUNGCORE_CELL* cells) {
        counts[FILECOUNT_POWER_POINTS] += 3;
        // Cells are counted just for the points the set really has, under the same place test
        // pastePowerPoints makes before it changes a cell.
        for (int32_t i = 1; i <= points; ++i)
            if (cells[i].Rung > 0 && cells[i].Col > 0) fills(cells[i].Rung, cells[i].Layer, cells[i].Col);
        return true;
    });
    for (size_t t = 1; t < job.file.Transformers.size(); ++t) {
        ++counts[FILECOUNT_TRANSFORMERS];
        counts[FILECOUNT_POWER_POINTS] += 3;
        for (const RUNGCORE_CELL& cell : transformerCells(job, job.file.Transformers[t]))
            fills(cell.Rung, cell.Layer, cell.Col);
    }
}

}  // namespace qv::app
