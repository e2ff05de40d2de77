/*
 * Gathers the contents of a copied cell block, read from the engine, into a CopyDataFile whose
 * indexes point into its own lists instead of the engine's. CollectCellBlock gives the lists it
 * fills a blank element 0, then walks the block again for one kind of content after another: the
 * cells are stored first through CellArray, and later passes rewrite links inside those stored
 * records. Linked cells become groups, ranges over a member list, with one BlockLinks answering
 * which cells of the block belong together. The other three collectors add drawing objects, font
 * names and multi-cell symbols; the one for drawing objects reads CellBlockFlag, which has to be
 * set before it runs.
 */
#include "app/editing/clipboard/copy_collect.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <unordered_map>

#include "app/core/util/fixed_text.h"
#include "app/core/util/record_converters.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/clipboard/copy_links.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

constexpr int32_t kPowerPointSymbol = 1;
// Compared with what GETLADSYMBOLCLASS returns, while kSwitchClassType is compared with
// GETLADSYMBOLCLASSTYPE; the two numberings are not interchangeable.
constexpr int32_t kCommonPointClass = 6;
constexpr int32_t kSwitchClassType = 2;
constexpr int32_t kTextBox = 10;
constexpr int32_t kPicture = 13;
// The answer of ISCELLPARTOFXFMR for the one cell of a transformer that collectTransformers acts
// on, so that a transformer is recorded once and not once per cell.
constexpr int32_t kXfmrCentre = 2;

// Asks the engine for the length first and then fetches into a buffer one character longer, for
// the closing nul: a length of 5 gives a buffer of 6. A length of 0 or less gives an empty string
// without a fetch.
template <class Length, class Get>
std::string engineText(int32_t n, Length length, Get get) {
    const int32_t size = length(n);
    if (size <= 0) return {};
    std::string text(static_cast<size_t>(size) + 1, '\0');
    get(n, text.data(), size + 1);
    // Cuts at the first nul. The buffer starts out filled with nuls, so a shorter text than
    // announced leaves no padding behind.
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

std::string drawingText(int32_t set, int32_t n) {
    return engineText(
        n, [set](int32_t i) { return GETDRAWINGTEXTLENGTH(set, i); },
        [set](int32_t i, char* buffer, int32_t size) { return GETDRAWINGTEXT(set, i, buffer, size); });
}

// The index of the last element, which is also the number of real entries in a list with a blank
// element 0: a list holding just the blank gives 0. Called right after a push_back, it is the new
// entry's index. The result is 16 bits wide, as the file's indexes are.
template <class T>
int16_t upperBound(const std::vector<T>& list) {
    return static_cast<int16_t>(list.size() - 1);
}

// Where the block's cells sit in the stored cell array.
class CellArray {
public:
    // Sizes the caller's vector for the block and blanks it, so a cell no pass stores stays a zero
    // record. The block and the vector are held by reference and have to outlive this object.
    CellArray(const HIGHLIGHTAREA& block, std::vector<LADINDEX_PACKED>& cells)
        : block_(block), cells_(cells), marks_(2 * size(), false) {
        cells_.assign(2 * size(), LADINDEX_PACKED{});
    }

    // Null for a place outside the array, which callers must check. The pointer goes into the
    // vector, which keeps its size after construction, so it stays valid through the passes.
    LADINDEX_PACKED* at(int32_t rung, int32_t layer, int32_t col) {
        const int64_t i = index(rung, layer, col);
        return i < 0 ? nullptr : &cells_[static_cast<size_t>(i)];
    }
    bool marked(int32_t rung, int32_t layer, int32_t col) const {
        const int64_t i = index(rung, layer, col);
        return i >= 0 && marks_[static_cast<size_t>(i)];
    }
    // A place outside the array is silently passed over, and marked answers false for it.
    void mark(int32_t rung, int32_t layer, int32_t col) {
        const int64_t i = index(rung, layer, col);
        if (i >= 0) marks_[static_cast<size_t>(i)] = true;
    }

private:
    // Cells of one layer. Row 0 and column 0 are spare, which is why both dimensions are one
    // larger than the block.
    size_t size() const {
        return static_cast<size_t>(block_.Width + 1) * static_cast<size_t>(block_.Height + 1);
    }
    // Element (col - StartCol + 1, layer, rung - StartRung + 1), column fastest.
    int64_t index(int32_t rung, int32_t layer, int32_t col) const {
        // The block's first column and rung map to 1, not 0. With Width 3 and Height 2 the array
        // has 2 * 4 * 3 = 24 elements, and the first cell on layer 1 is 1 + 4 * (1 + 2 * 1) = 13.
        const int64_t c = static_cast<int64_t>(col) - block_.StartCol + 1;
        const int64_t r = static_cast<int64_t>(rung) - block_.StartRung + 1;
        if (c < 0 || c > block_.Width || r < 0 || r > block_.Height || layer < 0 || layer > 1) return -1;
        return c + static_cast<int64_t>(block_.Width + 1) * (layer + 2 * r);
    }

    const HIGHLIGHTAREA& block_;
    std::vector<LADINDEX_PACKED>& cells_;
    // Cells whose group is already written, one flag per stored cell. collectCommonPoints and
    // collectSwitchGroups share these marks, so a cell marked by the first is passed over by the
    // second.
    std::vector<bool> marks_;
};

// Hands the visitor a fresh copy of each cell as the engine has it. The visitors therefore test
// the diagram's own pointers, even after an earlier pass has rewritten the stored record, and a
// return in a visitor ends the work on that cell alone.
template <class Visit>
void walk(const HIGHLIGHTAREA& block, Visit visit) {
    WalkBlock(block, block.StartRung, block.StartCol, [&](int32_t, int32_t rung, int32_t layer, int32_t col) {
        LADINDEX cell{};
        GETLADINDEX(rung, layer, col, &cell);
        visit(rung, layer, col, cell);
        return true;
    });
}

// Power-point and transformer cells travel in their own lists.
bool travelsApart(const LADINDEX& cell) {
    return cell.SymbolPtr == kPowerPointSymbol || ISCELLPARTOFXFMR(cell.SymbolPtr) != 0;
}

// Stores whole sets of three points, whichever cell of the set is met first. Positions are
// relative to the block from 0, unlike the group members, which count from 1.
void collectPowerPoints(const HIGHLIGHTAREA& block, CopyDataFile& file) {
    std::vector<int16_t> topLeft(1, 0), bottomRight(1, 0);
    std::set<int32_t> taken;
    walk(block, [&](int32_t rung, int32_t layer, int32_t col, const LADINDEX& cell) {
        if (cell.SymbolPtr != kPowerPointSymbol) return;
        int32_t p = 0, set = 0, q = 0;
        GETPOWERPOINTNUMBER(rung, layer, col, &p, &set, &q);
        // The set number is remembered on first sight; without that, a set with several cells in
        // the block would be stored once for each of them.
        if (p < 1 || !taken.insert(set).second) return;
        // q is the point's place within its set, so p - q + 1 is the set's first point. With p = 8
        // and q = 2 the loop reads 7, 8 and 9.
        for (int32_t i = p - q + 1; i <= p - q + 3; ++i) {
            POWERPOINT point{};
            GETPOWERPOINTSTRUCTURE(i, &point);
            int16_t lt = 0, rb = 0;
            // A point without a rung and column has no cell to read, so its two line values stay
            // 0. The entries are still pushed, to keep the line lists in step with PowerPoints.
            if (point.Rung > 0 && point.Col > 0) {
                LADINDEX at{};
                GETLADINDEX(point.Rung, point.Layer, point.Col, &at);
                lt = static_cast<int16_t>(at.LtLine);
                rb = static_cast<int16_t>(at.RbLine);
            }
            point.Rung -= block.StartRung;
            point.Col -= block.StartCol;
            file.PowerPoints.push_back(PackPowerPointRecord(point));
            topLeft.push_back(lt);
            bottomRight.push_back(rb);
        }
    });
    // One list holds both halves, each with its own leading 0. With n points, point i has its left
    // or top line at i and its right or bottom line at n + 1 + i.
    file.PowerPointLines = topLeft;
    file.PowerPointLines.insert(file.PowerPointLines.end(), bottomRight.begin(), bottomRight.end());
}

void collectTransformers(const HIGHLIGHTAREA& block, CopyDataFile& file) {
    // One list for each of the three consecutive power points of a transformer, each beginning
    // with a 0 so that its indexes match those of Transformers.
    std::vector<int16_t> colours[3] = {{0}, {0}, {0}};
    walk(block, [&](int32_t rung, int32_t layer, int32_t col, const LADINDEX& cell) {
        if (ISCELLPARTOFXFMR(cell.SymbolPtr) != kXfmrCentre) return;
        const int32_t index = GETXFMRINDEXFROMLOCATION(rung, layer, col);
        if (index < 1) return;
        XFMR xfmr{};
        GETXFMRSTRUCTURE(index, &xfmr);
        // The record names the first of its three cells and how they lie.
        xfmr.Rung = rung - block.StartRung;
        // Both positions begin as the centre cell's, relative to the block from 0, and one of them
        // is then moved back by one. A centre on layer 1 at rung 5, column 4 in a block starting
        // at rung 3, column 2 gives rung 2 - 1 = 1, column 2, layer 0.
        xfmr.Col = col - block.StartCol;
        // Turns layer 1 into 0 and 0 into 1: the record carries the layer the centre is not on.
        xfmr.Layer = std::abs(layer - 1);
        if (layer == 1) --xfmr.Rung;
        else --xfmr.Col;
        file.Transformers.push_back(PackXfmrRecord(xfmr));
        for (int32_t k = 0; k < 3; ++k)
            colours[k].push_back(static_cast<int16_t>(GETPOWERPOINTCOLORINDEX(xfmr.PowerPointIndex + k)));
    });
    // The three lists are joined end to end. With two transformers each has 3 entries, so the
    // colour of point k (0 to 2) of transformer t is at 3 * k + t.
    file.TransformerColors.clear();
    for (const auto& list : colours) file.TransformerColors.insert(file.TransformerColors.end(), list.begin(), list.end());
}

// A symbol of the diagram in the file's list, with its drawing ranges and
// steps added the first time; its index there.
int32_t copySymbol(int32_t symbolPtr, CopyDataFile& file) {
    LADSYMBOL symbol{};
    GETLADSYMBOLSTRUCTURE(symbolPtr, &symbol);
    // Symbols are matched by library and symbol name, not by the diagram's number, so two numbers
    // with the same names share one entry in the file.
    const int32_t found = FindCopySymbol(file.Symbols, FixedText(symbol.LibraryName, sizeof symbol.LibraryName),
                                         FixedText(symbol.SymbolName, sizeof symbol.SymbolName));
    if (found > 0) return found;
    LADSYMBOL_PACKED packed = SymbolEngineToFileRecord(symbol);
    // Taken before the ranges are added, so it is the index of this symbol's first range.
    packed.DrawPtr = static_cast<int16_t>(file.DrawRanges.size());
    // The number of ranges follows from the symbol's class. A place is written for each, even an
    // empty one, because a reader finds range m at DrawPtr + m.
    const int32_t ranges = 2 * GETCLASSMAXFRAMES(symbol.Class);
    for (int32_t m = 0; m < ranges; ++m) {
        const int32_t start = GETLADDRAWPTRSSTART(symbol.DrawPtr + m);
        const int32_t end = GETLADDRAWPTRSEND(symbol.DrawPtr + m);
        INDEXRANGE range{};
        // Start is the next free step and End, set after the loop, the last one written. With 5
        // elements in DrawSteps, 3 new steps give 5 to 7, and an empty range gives 5 to 4.
        range.Start = static_cast<int16_t>(file.DrawSteps.size());
        // A range that was never filled (start 0) stays empty.
        for (int32_t s = start; start > 0 && s <= end; ++s) {
            SYMBOLDRAW step{};
            GETLADDRAWSTRUCTURE(s, &step);
            file.DrawSteps.push_back(PackSymbolDrawRecord(step));
        }
        range.End = upperBound(file.DrawSteps);
        file.DrawRanges.push_back(range);
    }
    file.Symbols.push_back(packed);
    return upperBound(file.Symbols);
}

// Has to run before the passes that change texts and links, because it assigns whole records and
// would wipe what they wrote.
void collectCells(const HIGHLIGHTAREA& block, CellArray& cells, CopyDataFile& file) {
    // Each symbol of the diagram is looked for in the file's list once, not
    // once for every cell that shows it.
    std::unordered_map<int32_t, int32_t> copied;
    walk(block, [&](int32_t rung, int32_t layer, int32_t col, const LADINDEX& cell) {
        LADINDEX_PACKED* stored = cells.at(rung, layer, col);
        // A cell outside the array has no record to fill.
        if (!stored) return;
        // These three values are stored as they are, since they do not index the symbol list.
        // Other negative values, and cells that travel apart, leave the blank record in place.
        if (cell.SymbolPtr == 0 || cell.SymbolPtr == -1 || cell.SymbolPtr == -4) {
            *stored = PackLadIndexRecord(cell);
        } else if (cell.SymbolPtr > 0 && !travelsApart(cell)) {
            *stored = PackLadIndexRecord(cell);
            // copied maps the diagram's symbol number to the file's, which saves the structure
            // read and the name search in copySymbol for repeated symbols.
            const auto known = copied.find(cell.SymbolPtr);
            const int32_t index =
                known != copied.end() ? known->second : copied[cell.SymbolPtr] = copySymbol(cell.SymbolPtr, file);
            // Replaces the diagram's symbol number, which PackLadIndexRecord took over, with the
            // index in the file's own list.
            stored->SymbolPtr = static_cast<int16_t>(index);
        }
    });
}

// Replaces the engine's text pointers in the stored records with indexes into CellTexts. Cells
// that travel apart are not skipped: their record is otherwise blank but still receives its text
// links. Two cells with the same engine text get an entry each.
void collectCellTexts(const HIGHLIGHTAREA& block, CellArray& cells, CopyDataFile& file) {
    walk(block, [&](int32_t rung, int32_t layer, int32_t col, const LADINDEX& cell) {
        LADINDEX_PACKED* stored = cells.at(rung, layer, col);
        if (!stored || cell.SymbolPtr == -4) return;
        // The packed record's fields are not aligned: each gets a value, never
        // a reference.
        const auto take = [&](int32_t pointer, int16_t current, auto length, auto get) -> int16_t {
            // No text: the stored value stays, be it the one collectCells packed or the 0 of a
            // blank record.
            if (pointer <= 0) return current;
            file.CellTexts.push_back(engineText(pointer, length, get));
            return upperBound(file.CellTexts);
        };
        stored->LtWirePtr = take(cell.LtWirePtr, stored->LtWirePtr, GETWIREIDTEXTLENGTH, GETWIREIDTEXT);
        stored->RbWirePtr = take(cell.RbWirePtr, stored->RbWirePtr, GETWIREIDTEXTLENGTH, GETWIREIDTEXT);
        stored->DescriptionPtr =
            take(cell.DescriptionPtr, stored->DescriptionPtr, GETDESCRIPTIONTEXTLENGTH, GETDESCRIPTIONTEXT);
        stored->LtTerminalPtr = take(cell.LtTerminalPtr, stored->LtTerminalPtr, GETTERMINALIDTEXTLENGTH, GETTERMINALIDTEXT);
        stored->RbTerminalPtr = take(cell.RbTerminalPtr, stored->RbTerminalPtr, GETTERMINALIDTEXTLENGTH, GETTERMINALIDTEXT);
    });
}

// Crossovers lie in a one-layer array with the same spare row 0 and column 0 as the cells. Places
// the loops do not reach stay 0.
void collectCrossovers(const HIGHLIGHTAREA& block, CopyDataFile& file) {
    file.Crossovers.assign(static_cast<size_t>(block.Width + 1) * static_cast<size_t>(block.Height + 1), 0);
    // k and l count rungs and columns of the block from 1. A block that begins on layer 1 starts
    // at its second rung, and the last rung is left out. With Width 4, rung StartRung + 1 and
    // column StartCol are k = 2 and l = 1, stored at 1 + 5 * 2 = 11.
    for (int32_t k = block.StartLayer == 1 ? 2 : 1; k <= block.Height - 1; ++k)
        for (int32_t l = 1; l <= block.CellsPerRow[1] - 1 && l <= block.Width; ++l)
            file.Crossovers[static_cast<size_t>(l + (block.Width + 1) * k)] =
                static_cast<uint8_t>(GETLADXOVER(block.StartRung + k - 1, block.StartCol + l - 1));
}

// A range over the members just appended.
INDEXRANGE newRange(size_t firstPlace, size_t count) {
    // Both ends are inclusive: 3 members from place 4 give 4 to 6. Callers pass the member list's
    // size before they append, as that is where the first member will land.
    return {static_cast<int16_t>(firstPlace), static_cast<int16_t>(firstPlace + count - 1)};
}

// The records of the members taken, appended in that order as empty places
// at the end of `records`: each read at its index in the engine's list (all
// looked up in one walk of the list) with its rung and column made relative
// to the block (1-based).
template <class Record, class Lookup, class Read>
void fillMembers(const HIGHLIGHTAREA& block, const std::vector<RUNGCORE_CELL>& taken, Lookup lookup,
                 std::vector<Record>& records, Read read) {
    // One index for each member, in the order of taken; the engine fills them in a single call.
    std::vector<int32_t> indexes(taken.size(), 0);
    lookup(taken.data(), static_cast<int32_t>(taken.size()), indexes.data());
    // Relies on each member having been pushed to taken and given an empty place in records at the
    // same step. With the blank element 0 and 5 members, 6 - 5 = 1 is the first place to fill.
    const size_t first = records.size() - taken.size();
    for (size_t k = 0; k < taken.size(); ++k)
        records[first + k] =
            read(indexes[k], taken[k].Rung - block.StartRung + 1, taken[k].Col - block.StartCol + 1);
}

// An owner holds a positive link and its members the same number negated. The owner's visit writes
// the group and the new links of its members; common points also use AssignmentPtr but are left to
// collectCommonPoints.
void collectAssignments(const HIGHLIGHTAREA& block, const BlockLinks& links, CellArray& cells, CopyDataFile& file) {
    std::vector<RUNGCORE_CELL> taken;
    walk(block, [&](int32_t rung, int32_t layer, int32_t col, const LADINDEX& cell) {
        const int32_t a = cell.AssignmentPtr;
        if (cell.SymbolPtr <= 0 || travelsApart(cell) || a == 0 || GETLADSYMBOLCLASS(cell.SymbolPtr) == kCommonPointClass)
            return;
        LADINDEX_PACKED* stored = cells.at(rung, layer, col);
        if (!stored) return;
        if (a < 0) {
            // A member keeps its link only when its owner comes along.
            if (links.cells(-a, 0, 0).empty()) stored->AssignmentPtr = 0;
            return;
        }
        // The owner asks for the negated number, 7 for -7, which gives its members within the
        // block. With none of them copied, the owner's link is cleared as well.
        const std::vector<RUNGCORE_CELL>& members = links.cells(-a, 0, 0);
        if (members.empty()) {
            stored->AssignmentPtr = 0;
            return;
        }
        file.AssignmentGroups.push_back(newRange(file.AssignmentMembers.size(), members.size()));
        const int16_t group = upperBound(file.AssignmentGroups);
        // The owner gets the group's index and, below, each member the same index negated, so the
        // sign still tells them apart in the file.
        stored->AssignmentPtr = group;
        for (const RUNGCORE_CELL& m : members) {
            taken.push_back(m);
            file.AssignmentMembers.emplace_back();
            if (LADINDEX_PACKED* member = cells.at(m.Rung, m.Layer, m.Col))
                member->AssignmentPtr = static_cast<int16_t>(-group);
        }
    });
    fillMembers(block, taken, GETASSIGNMENTINDEXESFROMCHILDPOSITIONS, file.AssignmentMembers,
                [](int32_t index, int32_t rung, int32_t col) {
                    LADASSIGNMENT record{};
                    GETLADASSIGNMENTSTRUCTURE(index, &record);
                    record.Rung = rung, record.Col = col;
                    return PackLadAssignmentRecord(record);
                });
}

// All cells of a common point carry the same positive link, with no owner. The first one visited
// writes the group for the rest and marks them; without the marks each further cell would add the
// group again.
void collectCommonPoints(const HIGHLIGHTAREA& block, const BlockLinks& links, CellArray& cells, CopyDataFile& file) {
    std::vector<RUNGCORE_CELL> taken;
    walk(block, [&](int32_t rung, int32_t layer, int32_t col, const LADINDEX& cell) {
        const int32_t a = cell.AssignmentPtr;
        if (cell.SymbolPtr <= 0 || travelsApart(cell) || cells.marked(rung, layer, col) || a <= 0 ||
            GETLADSYMBOLCLASS(cell.SymbolPtr) != kCommonPointClass)
            return;
        LADINDEX_PACKED* stored = cells.at(rung, layer, col);
        if (!stored) return;
        const std::vector<RUNGCORE_CELL>& members = links.cells(a, kCommonPointClass, 0);
        // A common point needs two cells in the block to connect anything, so a single one loses
        // its link.
        if (members.size() < 2) {
            stored->AssignmentPtr = 0;
            return;
        }
        file.CommonPointGroups.push_back(newRange(file.CommonPointMembers.size(), members.size()));
        const int16_t group = upperBound(file.CommonPointGroups);
        for (const RUNGCORE_CELL& m : members) {
            taken.push_back(m);
            file.CommonPointMembers.emplace_back();
            cells.mark(m.Rung, m.Layer, m.Col);
            if (LADINDEX_PACKED* member = cells.at(m.Rung, m.Layer, m.Col)) member->AssignmentPtr = group;
        }
    });
    fillMembers(block, taken, GETCOMMONPOINTINDEXNUMBERS, file.CommonPointMembers,
                [](int32_t index, int32_t rung, int32_t col) {
                    COMMONPOINT record{};
                    GETCOMMONPOINTSTRUCTURE(index, &record);
                    record.Rung = rung, record.Col = col;
                    return PackCommonPointRecord(record);
                });
}

// Works as collectCommonPoints does, but on the second link, Assignment2Ptr, which is what the
// last argument 1 of links.cells selects. A switch can therefore keep an assignment and a switch
// group side by side.
void collectSwitchGroups(const HIGHLIGHTAREA& block, const BlockLinks& links, CellArray& cells, CopyDataFile& file) {
    std::vector<RUNGCORE_CELL> taken;
    walk(block, [&](int32_t rung, int32_t layer, int32_t col, const LADINDEX& cell) {
        const int32_t s = cell.Assignment2Ptr;
        if (cell.SymbolPtr <= 0 || travelsApart(cell) || cells.marked(rung, layer, col) || s <= 0 ||
            GETLADSYMBOLCLASSTYPE(cell.SymbolPtr) != kSwitchClassType)
            return;
        LADINDEX_PACKED* stored = cells.at(rung, layer, col);
        if (!stored) return;
        const std::vector<RUNGCORE_CELL>& members = links.cells(s, kSwitchClassType, 1);
        if (members.size() < 2) {
            // A lone member is no group: its link and its group's defect go.
            stored->Assignment2Ptr = 0;
            stored->Defective = 0;
            return;
        }
        file.SwitchGroups.push_back(newRange(file.SwitchGroupMembers.size(), members.size()));
        const int16_t group = upperBound(file.SwitchGroups);
        for (const RUNGCORE_CELL& m : members) {
            taken.push_back(m);
            file.SwitchGroupMembers.emplace_back();
            cells.mark(m.Rung, m.Layer, m.Col);
            if (LADINDEX_PACKED* member = cells.at(m.Rung, m.Layer, m.Col)) member->Assignment2Ptr = group;
        }
    });
    fillMembers(block, taken, GETSWITCHGROUPINDEXNUMBERS, file.SwitchGroupMembers,
                [](int32_t index, int32_t rung, int32_t col) {
                    LADSWITCHGROUP record{};
                    GETLADSWITCHGROUPSTRUCTURE(index, &record);
                    record.Rung = rung, record.Col = col;
                    return record;
                });
}

}  // namespace

// Fills the cell part of the file from the block; drawing objects, fonts and multi-cell symbols
// have their own collectors.
void CollectCellBlock(const HIGHLIGHTAREA& block, CopyDataFile& file) {
    file.Block = block;
    // Element 0 of each list is a blank, so an index of 0 can mean none and real entries start at
    // 1.
    file.Symbols.assign(1, LADSYMBOL_PACKED{});
    file.DrawRanges.assign(1, INDEXRANGE{});
    file.DrawSteps.assign(1, SYMBOLDRAW_PACKED{});
    file.CellTexts.assign(1, std::string{});
    file.AssignmentMembers.assign(1, LADASSIGNMENT_PACKED{});
    file.AssignmentGroups.assign(1, INDEXRANGE{});
    file.CommonPointMembers.assign(1, COMMONPOINT_PACKED{});
    file.CommonPointGroups.assign(1, INDEXRANGE{});
    file.SwitchGroupMembers.assign(1, LADSWITCHGROUP{});
    file.SwitchGroups.assign(1, INDEXRANGE{});
    file.PowerPoints.assign(1, POWERPOINT_PACKED{});
    file.Transformers.assign(1, XFMR_PACKED{});
    // A negative size would make a nonsensical array length, so the cell arrays are emptied and
    // the lists stay at their blank element.
    if (block.Width < 0 || block.Height < 0) {
        file.Cells.clear();
        file.Crossovers.clear();
        return;
    }
    CellArray cells(block, file.Cells);
    collectPowerPoints(block, file);
    collectTransformers(block, file);
    collectCells(block, cells, file);
    collectCellTexts(block, cells, file);
    collectCrossovers(block, file);
    // Built once and used by the three passes that follow, which ask it for the cells sharing a
    // link.
    const BlockLinks links(block);
    collectAssignments(block, links, cells, file);
    collectCommonPoints(block, links, cells, file);
    collectSwitchGroups(block, links, cells, file);
}

// Takes the drawing objects with status 1 or 2 and reports in pictureSlots which picture numbers
// from 1 to 9 they use.
void CollectDrawingObjects(CopyDataFile& file, std::array<bool, 10>& pictureSlots) {
    pictureSlots.fill(false);
    file.Objects.assign(1, SYMBOLDRAWEDIT_PACKED{});
    file.ObjectReferences.assign(1, DRAWINGOBJECTGRIDREFERENCE{});
    // Texts keep the engine's numbering, so an object's TextIndex needs no translation. Numbers
    // whose text box is not taken stay as empty strings.
    file.ObjectTexts.assign(static_cast<size_t>(std::max(GETUBDRAWINGTEXT(0), 0)) + 1, std::string{});
    const int32_t count = GETUBDRAWINGOBJECTS(0);
    for (int32_t m = 1; m <= count; ++m) {
        const int32_t status = GETDRAWINGOBJECTSTATUS(0, m);
        if (status != 1 && status != 2) continue;
        DRAWINGOBJECTGRIDREFERENCE reference{};
        GETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(m, &reference);
        file.ObjectReferences.push_back(reference);
        SETDRAWINGOBJECTVALUESFROMGRIDREFERENCE(2, m);
        SYMBOLDRAWEDIT object{};
        GETDRAWINGOBJECTSTRUCTURE(0, m, &object);
        if (object.Type == kTextBox && object.TextIndex > 0 &&
            static_cast<size_t>(object.TextIndex) < file.ObjectTexts.size())
            file.ObjectTexts[static_cast<size_t>(object.TextIndex)] = drawingText(0, object.TextIndex);
        // A picture is stored with its index negated, which sets it apart from a text index. An
        // index above 9 is negated too but has no slot to set.
        if (object.Type == kPicture && object.TextIndex > 0) {
            if (object.TextIndex <= 9) pictureSlots[static_cast<size_t>(object.TextIndex)] = true;
            object.TextIndex = -object.TextIndex;
        }
        file.Objects.push_back(PackSymbolDrawEditRecord(object));
    }
    file.PictureCount = static_cast<int16_t>(GETTOTALOFDRAWINGOBJECTTYPEPROCEDURE(0, kPicture));

    SYMBOLDRAWEDITARRAY collected;
    // The bounding rectangle is computed over the packed objects, so they are copied into the
    // array type the engine call takes, at the same indexes from 1.
    collected.size(upperBound(file.Objects));
    for (int32_t i = 1; i <= upperBound(file.Objects); ++i) collected.set(i, file.Objects[static_cast<size_t>(i)]);
    RUNGCORE_RECT box{};
    // The rectangle is written only when the engine reports one. It lives in file.Block, which
    // CollectCellBlock replaces, so a later call there with another block would lose it.
    if (GETDRAWINGOBJECTSBOUNDINGRECT(&collected, upperBound(file.Objects), &box) != 0) file.Block.MovedRect[0] = box;

    if (file.CellBlockFlag != 0) return;
    // Without cells the objects keep only their shape: the smallest rung
    // and column of their two defining points become 0.
    int32_t minCol = 0, minRung = 0, maxCol = 0, maxRung = 0;
    GETDRAWINGOBJECTARRAYGRIDREFERENCEBOUNDERIES(file.ObjectReferences.data(), upperBound(file.ObjectReferences),
                                                 &minCol, &minRung, &maxCol, &maxRung);
    for (size_t i = 1; i < file.ObjectReferences.size(); ++i)
        for (int k = 0; k < 2; ++k) {
            // With minCol 5, an object reaching from column 5 to 8 becomes 0 to 3. Since one
            // minimum serves for all the objects, their distances from each other are kept.
            file.ObjectReferences[i].Col[k] -= minCol;
            file.ObjectReferences[i].Rung[k] -= minRung;
        }
}

void CollectFontNames(CopyDataFile& file) {
    file.FontNames.assign(1, std::string{});
    const int32_t fonts = GETUBFONTTABLE();
    // A font without a name still gets its empty entry, so font n stays at index n.
    for (int32_t n = 1; n <= fonts; ++n) file.FontNames.push_back(engineText(n, GETFONTNAMELENGTH, GETFONTNAME));
}

void CollectMultiCellSymbols(const HIGHLIGHTAREA& block, CopyDataFile& file) {
    // This list has no blank element 0, unlike the three after it: its first symbol is at index 0.
    file.MultiCellSymbols.clear();
    file.MultiCellObjects.assign(1, SYMBOLDRAWEDIT_PACKED{});
    file.MultiCellObjectInfos.assign(1, MULTICELLSYMBOLOBJECTINFO{});
    file.MultiCellTexts.assign(1, std::string{});
    const int32_t count = GETUBMULTICELLSYMBOLS();
    for (int32_t i = 1; i <= count; ++i) {
        MULTICELLSYMBOL symbol{};
        GETMULTICELLSYMBOLSTRUCTURE(i, &symbol);
        // The symbol's first cell on layer 1 decides: if it is not highlighted, the symbol is left
        // out, even if other cells of it are.
        if (GETLADINDEXHIGHLIGHT(symbol.RungStart, 1, symbol.ColStart) == 0) continue;
        symbol.RungStart = symbol.RungStart - block.StartRung + 1;
        symbol.ColStart = symbol.ColStart - block.StartCol + 1;
        for (MULTICELLITEM& item : symbol.Items) {
            if (item.First <= 0) continue;
            // Objects are renumbered as they are appended. With 4 objects stored so far, an item
            // with objects 12 to 14 becomes 5 to 7.
            const int32_t first = upperBound(file.MultiCellObjects) + 1;
            // Keeps the loop within the engine's list. If nothing is left to copy, the item ends
            // up with Last one below First, an empty range.
            const int32_t last = std::min(item.Last, GETUBDRAWINGOBJECTS(1));
            for (int32_t k = item.First; k <= last; ++k) {
                SYMBOLDRAWEDIT object{};
                GETDRAWINGOBJECTSTRUCTURE(1, k, &object);
                MULTICELLSYMBOLOBJECTINFO info{};
                GETMULTICELLSYMBOLOBJECTINFOSTRUCTURE(k, &info);
                if (object.Type == kTextBox && object.TextIndex > 0) {
                    file.MultiCellTexts.push_back(drawingText(1, object.TextIndex));
                    // Unlike ObjectTexts, these texts are packed without gaps, so the object gets
                    // the new index.
                    object.TextIndex = upperBound(file.MultiCellTexts);
                }
                file.MultiCellObjects.push_back(PackSymbolDrawEditRecord(object));
                // Pushed together with the object, so that object and info share an index.
                file.MultiCellObjectInfos.push_back(info);
            }
            item.First = first;
            item.Last = upperBound(file.MultiCellObjects);
        }
        file.MultiCellSymbols.push_back(symbol);
    }
}

}  // namespace qv::app
