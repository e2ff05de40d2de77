#include <algorithm>
#include <cstring>
#include <string>

#include "app/core/context/app_context.h"
#include "app/core/context/diagram_arrays.h"
#include "app/core/util/messages.h"
#include "app/core/util/record_converters.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/cells/cell_texts.h"
#include "app/editing/cells/power_point_sets.h"
#include "app/editing/clipboard/copy_data_reader.h"
#include "app/editing/clipboard/paste_job.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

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
LADINDEX_PACKED& fileCell(PasteJob& job, int32_t rung, int32_t layer, int32_t col) {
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

// The diagram's symbol with the file symbol's library and name, added with
// its drawing when missing.
int32_t loadFileSymbol(const PasteJob& job, const LADSYMBOL_PACKED& symbol) {
    const std::string library = fixedText(symbol.LibraryName, sizeof symbol.LibraryName);
    const std::string name = fixedText(symbol.SymbolName, sizeof symbol.SymbolName);
    if (const int32_t found = ISSYMBOLLOADEDINLADSYMBOLARRAY(library.c_str(), name.c_str()); found > 0) return found;
    const int32_t n = GETUBLADSYMBOL() + 1;
    RESIZELADSYMBOLARRAY(n);
    const int32_t ranges = 2 * GETCLASSMAXFRAMES(symbol.Class);
    const int32_t rangeBase = GETUBLADDRAWPTRS();
    RESIZELADDRAWPTRSARRAY(rangeBase + ranges);
    LADSYMBOL record = SymbolFileToEngineRecord(symbol);
    record.DrawPtr = rangeBase + 1;
    SETLADSYMBOLSTRUCTURE(n, &record);
    for (int32_t r = 0; r < ranges; ++r) {
        const INDEXRANGE range = job.file.DrawRanges[static_cast<size_t>(symbol.DrawPtr + r)];
        const int32_t first = GETUBLADDRAW() + 1;
        const int32_t length = std::max(range.End - range.Start + 1, 0);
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
        const int32_t s = f.SymbolPtr;
        const LADINDEX before = readCell(rung, layer, col);
        if (s == -1) {
            PlaceLineCell(job.app, rung, layer, col, 0);
            LADINDEX cell = readCell(rung, layer, col);
            cell.LtWirePtr = f.LtWirePtr;
            cell.RbWirePtr = f.RbWirePtr;
            SETLADINDEX(rung, layer, col, &cell);
        } else if (const LADSYMBOL_PACKED* symbol = fileSymbol(job, s)) {
            const int32_t n = loadFileSymbol(job, *symbol);
            PlaceSymbol(job.app, rung, layer, col, n, 0);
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
    return {rung + job.newRung - 1, layer, col + job.newCol - 1};
}

// Clears the group pointer of a member in the file's cells, so the group
// is built once however many of its members the walk meets.
void clearFileMember(PasteJob& job, int32_t rung, int32_t layer, int32_t col, bool switchPointer) {
    const HIGHLIGHTAREA& b = job.file.Block;
    if (rung < 1 || rung > b.Height || col < 1 || col > b.Width || layer < 0 || layer > 1) return;
    LADINDEX_PACKED& cell = job.file.Cells[CopyCellIndex(b, col, layer, rung)];
    (switchPointer ? cell.Assignment2Ptr : cell.AssignmentPtr) = 0;
}

void setCellPointer(const MemberPlace& p, int32_t value, bool switchPointer) {
    LADINDEX cell = readCell(p.rung, p.layer, p.col);
    (switchPointer ? cell.Assignment2Ptr : cell.AssignmentPtr) = value;
    SETLADINDEX(p.rung, p.layer, p.col, &cell);
}

void rebuildAssignmentGroup(PasteJob& job, int32_t rung, int32_t layer, int32_t col, const INDEXRANGE& range) {
    const int32_t n = GETUBLADASSIGNMENTPTRS() + 1;
    RESIZELADASSIGNMENTPTRSARRAY(n);
    setCellPointer({rung, layer, col}, n, false);
    const int32_t base = GETUBLADASSIGNMENT();
    const int32_t count = std::max(range.End - range.Start + 1, 0);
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
    SETLADASSIGNMENTPTRSEND(n, GETUBLADASSIGNMENT());
}

void rebuildCommonPoint(PasteJob& job, int32_t rung, int32_t layer, int32_t col, const INDEXRANGE& range) {
    const int32_t n = GETUBCOMMONPOINTPTR() + 1;
    RESIZECOMMONPOINTPTRARRAY(n);
    setCellPointer({rung, layer, col}, n, false);
    const int32_t base = GETUBCOMMONPOINTS();
    const int32_t count = std::max(range.End - range.Start + 1, 0);
    RESIZECOMMONPOINTARRAY(base + count);
    for (int32_t k = 0; k < count; ++k) {
        const COMMONPOINT_PACKED& stored = job.file.CommonPointMembers[static_cast<size_t>(range.Start + k)];
        const MemberPlace p = placeOf(job, stored.Rung, stored.Layer, stored.Col);
        const COMMONPOINT member{p.rung, p.layer, p.col};
        SETCOMMONPOINTSTRUCTURE(base + 1 + k, &member);
        setCellPointer(p, n, false);
        clearFileMember(job, stored.Rung, stored.Layer, stored.Col, false);
    }
    SETCOMMONPOINTPTRSTART(n, base + 1);
    SETCOMMONPOINTPTREND(n, GETUBCOMMONPOINTS());
}

void rebuildSwitchGroup(PasteJob& job, int32_t rung, int32_t layer, int32_t col, const INDEXRANGE& range) {
    // Cells name a switch group by its number, which is also its range.
    const int32_t number = GETSWITCHGROUPNEXTGROUPNUMBER();
    RESIZELADSWITCHGROUPPTRSARRAY(std::max(GETUBSWITCHGROUPPTRS() + 1, number));
    setCellPointer({rung, layer, col}, number, true);
    const int32_t base = GETUBSWITCHGROUP();
    const int32_t count = std::max(range.End - range.Start + 1, 0);
    RESIZELADSWITCHGROUPARRAY(base + count);
    for (int32_t k = 0; k < count; ++k) {
        LADSWITCHGROUP member = job.file.SwitchGroupMembers[static_cast<size_t>(range.Start + k)];
        const int32_t fileRung = member.Rung, fileCol = member.Col;
        const MemberPlace p = placeOf(job, member.Rung, member.Layer, member.Col);
        member.Rung = p.rung;
        member.Col = p.col;
        SETLADSWITCHGROUPSTRUCTURE(base + 1 + k, &member);
        setCellPointer(p, number, true);
        clearFileMember(job, fileRung, member.Layer, fileCol, true);
    }
    SETLADSWITCHGROUPPTRSTART(number, base + 1);
    SETLADSWITCHGROUPPTREND(number, GETUBSWITCHGROUP());
}

void rebuildGroups(PasteJob& job) {
    const auto classOf = [&](int32_t s) { return fileSymbol(job, s) ? fileSymbol(job, s)->Class : 0; };
    const auto classTypeOf = [&](int32_t s) { return fileSymbol(job, s) ? fileSymbol(job, s)->ClassType : 0; };
    const auto visit = [&](auto&& each) {
        WalkBlock(job.file.Block, job.newRung, job.newCol, [&](int32_t, int32_t rung, int32_t layer, int32_t col) {
            each(fileCell(job, rung, layer, col), rung, layer, col);
            return true;
        });
    };
    visit([&](const LADINDEX_PACKED& f, int32_t rung, int32_t layer, int32_t col) {
        if (f.SymbolPtr <= 0 || f.AssignmentPtr <= 0 || classOf(f.SymbolPtr) == 6) return;
        if (const INDEXRANGE* range = element(job.file.AssignmentGroups, f.AssignmentPtr))
            rebuildAssignmentGroup(job, rung, layer, col, *range);
    });
    visit([&](const LADINDEX_PACKED& f, int32_t rung, int32_t layer, int32_t col) {
        if (f.SymbolPtr <= 0 || f.AssignmentPtr <= 0 || classOf(f.SymbolPtr) != 6) return;
        if (const INDEXRANGE* range = element(job.file.CommonPointGroups, f.AssignmentPtr))
            rebuildCommonPoint(job, rung, layer, col, *range);
    });
    if (!CopyHasSwitchGroups(job.file.Version)) return;
    visit([&](const LADINDEX_PACKED& f, int32_t rung, int32_t layer, int32_t col) {
        if (f.SymbolPtr <= 0 || f.Assignment2Ptr <= 0 || classTypeOf(f.SymbolPtr) != 2) return;
        if (const INDEXRANGE* range = element(job.file.SwitchGroups, f.Assignment2Ptr))
            rebuildSwitchGroup(job, rung, layer, col, *range);
    });
}

// Both line bytes moved into the saved nibble, the low bits then taken
// from the file's line values when given.
void shiftLines(int32_t rung, int32_t layer, int32_t col, const int16_t* lt = nullptr, const int16_t* rb = nullptr) {
    LADINDEX cell = readCell(rung, layer, col);
    cell.LtLine = SHIFTBITSLEFT(&cell.LtLine, 4) & 0xFF;
    cell.RbLine = SHIFTBITSLEFT(&cell.RbLine, 4) & 0xFF;
    if (lt) cell.LtLine = withFileLineBits(cell.LtLine, *lt);
    if (rb) cell.RbLine = withFileLineBits(cell.RbLine, *rb);
    SETLADINDEX(rung, layer, col, &cell);
}

void pastePowerPoints(PasteJob& job) {
    const CopyDataFile& file = job.file;
    const size_t count = file.PowerPoints.size();
    for (size_t p = 1; p + 2 < count; p += 3) {
        const POWERPOINT_PACKED& first = file.PowerPoints[p];
        const int32_t points = std::clamp<int32_t>(first.PointsInSet, 1, 3);
        RUNGCORE_CELL cells[4]{};
        for (int32_t i = 0; i < points; ++i) {
            const POWERPOINT_PACKED& point = file.PowerPoints[p + static_cast<size_t>(i)];
            cells[i + 1] = {job.newRung + point.Rung, point.Layer, job.newCol + point.Col};
        }
        int32_t firstRung = 0, firstCol = 0;
        if (AddPowerPointSet(job.app.shell.UsageStatistics, first.PowerType, -1, 0, cells, 0, 0, &firstRung,
                             &firstCol) != 0) {
            ShowMessage("One or more sets of power points could not be added during the pasting procedure. The "
                        "maximum number of power points and transformers combined cannot exceed ten. Adding "
                        "additional power points would put the total over ten.",
                        mb::kOk | mb::kIconExclamation);
            return;
        }
        const int32_t last = GETUBPOWERPOINT();
        for (int32_t i = 0; i < points; ++i) {
            const size_t k = p + static_cast<size_t>(i);
            SETPOWERPOINTCOLORINDEX(last - 2 + i, file.PowerPoints[k].ColorIndex);
            const RUNGCORE_CELL& cell = cells[i + 1];
            if (cell.Rung > 0 && cell.Col > 0)
                shiftLines(cell.Rung, cell.Layer, cell.Col, &file.PowerPointLines[k], &file.PowerPointLines[count + k]);
        }
    }
}

void pasteTransformers(PasteJob& job) {
    const CopyDataFile& file = job.file;
    const size_t count = file.Transformers.size();
    for (size_t t = 1; t < count; ++t) {
        const XFMR_PACKED& x = file.Transformers[t];
        const int32_t arrangement = x.Layer != 0 ? 1 : 0;
        const int32_t rung = job.newRung + x.Rung, col = job.newCol + x.Col;
        for (int32_t i = 0; i < 3; ++i) {
            if (arrangement == 1) shiftLines(rung, 0, col + i);
            else shiftLines(rung + i, 1, col);
        }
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
            GETXFMRSTRUCTURE(n, &placed);
        }
        for (int32_t label = 0; label < 7; ++label) {
            std::memset(placed.Label[label], ' ', sizeof placed.Label[label]);
            std::memcpy(placed.Label[label], x.Label[label], sizeof x.Label[label]);
        }
        SETXFMRSTRUCTURE(n, &placed);
        for (size_t i = 0; i < 3; ++i)
            SETPOWERPOINTCOLORINDEX(placed.PowerPointIndex + static_cast<int32_t>(i),
                                    file.TransformerColors[t + i * count]);
    }
}

void pasteTextsAndHighlight(PasteJob& job) {
    WalkBlock(job.file.Block, job.newRung, job.newCol, [&](int32_t, int32_t rung, int32_t layer, int32_t col) {
        LADINDEX cell = readCell(rung, layer, col);
        cell.Highlight = 1;
        SETLADINDEX(rung, layer, col, &cell);
        const LADINDEX_PACKED f = fileCell(job, rung, layer, col);
        if (f.SymbolPtr == -4) return true;
        const struct {
            int16_t index;
            int32_t kind;
            int32_t LADINDEX::*pointer;
        } texts[] = {{f.DescriptionPtr, kCellDescription, &LADINDEX::DescriptionPtr},
                     {f.LtWirePtr, kCellLtWire, &LADINDEX::LtWirePtr},
                     {f.RbWirePtr, kCellRbWire, &LADINDEX::RbWirePtr},
                     {f.LtTerminalPtr, kCellLtTerminal, &LADINDEX::LtTerminalPtr},
                     {f.RbTerminalPtr, kCellRbTerminal, &LADINDEX::RbTerminalPtr}};
        for (const auto& text : texts) {
            const std::string* stored = text.index > 0 ? element(job.file.CellTexts, text.index) : nullptr;
            if (!stored) continue;
            LADINDEX target = readCell(rung, layer, col);
            target.*text.pointer = 0;
            SETLADINDEX(rung, layer, col, &target);
            SetCellText(rung, layer, col, text.kind, cp1252ToUtf8(*stored));
        }
        return true;
    });
}

void pasteCrossovers(PasteJob& job) {
    const HIGHLIGHTAREA& b = job.file.Block;
    const int32_t most = GETXOVERMAXSELECTIONS();
    for (int32_t k = b.StartLayer == 1 ? 2 : 1; k <= b.Height - 1; ++k)
        for (int32_t l = 1; l <= b.CellsPerRow[1] - 1; ++l) {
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
        if (symbol.DrawPtr < 1 || static_cast<size_t>(symbol.DrawPtr + ranges) > file.DrawRanges.size()) return false;
    }
    return true;
}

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
        GETHIGHLIGHTEDAREASIZE(0, &area);
        ComputeHighlightRects(0, area, 1, 1);
        ComputeHighlightRects(1, area, 1, 1);
        area.Flag = 1;
    }
    UpdateRungUsage(job.app.shell.UsageStatistics, 0, 0);
    job.result = kClipboardCells;
}

}  // namespace qv::app
