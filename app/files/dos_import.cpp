/*
 * Builds a new engine diagram from a DOS-version file. LoadDosFile reads the symbol names and runs
 * a Converter, which parses the file into dos_, has the host create a diagram and then fills it
 * step by step through the host and the engine's accessors. The steps translate DOS cells with
 * rung() and column(). Their order matters: assignment groups and contact locations look up
 * symbols that placeSymbols has put in the diagram. Until createDiagram runs, a failure leaves the
 * old diagram in place.
 */
#include "app/files/dos_import.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/core/util/file_problems.h"
#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/files/dos_diagram_file.h"
#include "app/files/dos_support_files.h"
#include "engine/rungcore.h"
#include "platform/files/runtime_errors.h"
#include "platform/files/whole_file.h"

namespace qv::app {

namespace {

// The engine's two layers of cells: the rungs' own symbols and lines lie on the horizontal one,
// rails and links between rungs on the vertical one.
constexpr int32_t kHorizontal = 1;
constexpr int32_t kVertical = 0;
// Column 1 holds the rung numbers and columns 2 to 8 the seven DOS cells, which leaves 9 to 11 to
// the right of them.
constexpr int32_t kNewColumns = 11;
// The size limit handed to readWholeFile, 1 MiB.
constexpr size_t kMaxDosFileBytes = 1u << 20;

bool codeIn(int16_t code, std::initializer_list<int16_t> codes) {
    for (int16_t c : codes)
        if (c == code) return true;
    return false;
}
bool isSelector(int16_t code) { return code == 27 || code == 28; }
// Codes whose cell has its right-hand line set to 0 once the symbol is placed. No code is in both
// this list and the left-hand one.
bool removesRightLine(int16_t code) {
    return codeIn(code, {44, 46, 50, 51, 52, 56, 57, 58, 62, 63, 64, 70, 73});
}
bool removesLeftLine(int16_t code) {
    return codeIn(code, {45, 48, 53, 54, 55, 59, 60, 61, 65, 66, 67, 71, 74});
}

// Leading blanks stay, unlike with TrimBlanks.
std::string trimRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Carries out one import. names_ and host_ are references, so both must outlive the object. The
// private steps rely on createDiagram having set last_ and fontIndex_, and on dos_ having been
// filled by readFile.
class Converter {
public:
    Converter(const std::string& path, const std::filesystem::path& programFolder,
              const std::vector<std::string>& names, DosImportHost& host)
        : path_(path), programFolder_(programFolder), names_(names), host_(host) {}

    // Returns false when the file cannot be read or a symbol cannot be placed; the message has
    // been shown by then. The progress values only ever rise, with placeSymbols covering the
    // stretch from 35 to 80.
    bool run() {
        host_.showProgress();
        host_.setProgress(5);
        host_.pauseHalfSecond();
        host_.setProgress(10);
        if (!readFile()) return false;
        host_.setProgress(25);
        // Set before the diagram is created, so that a later failure in placeSymbols still tells
        // the caller that the old diagram is gone.
        replaced = true;
        createDiagram();
        movePowerPoint();
        setPanelButtons();
        host_.setProgress(30);
        addPowerRails();
        // On failure the new diagram stays, filled only as far as the steps got.
        if (!placeSymbols()) {
            ShowMessage("Error adding symbols to diagram. The file 'DOS.SLB' may be bad or missing.",
                        mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
            return false;
        }
        addHorizontalLines();
        host_.setProgress(85);
        addLinks();
        host_.setProgress(90);
        addCrossovers();
        host_.setProgress(91);
        addCellTexts();
        addAssignmentGroups();
        host_.setProgress(96);
        addTextBlocks();
        host_.setProgress(97);
        addContactLocations();
        host_.setProgress(98);
        // Two rungs below the last used one. rung() accepts numbers past 50, so this also works
        // when the last DOS rungs are in use.
        AddDosTitleBlock(programFolder_, dos_.title, rung(last_ + 2));
        // The text boxes and the title block were placed in window 0's
        // geometry: anchor them to their cells, so they are drawn and
        // saved where they were put.
        SETALLDRAWINGOBJECTGRIDREFERENCEVALUES(0);
        host_.setProgress(99);
        host_.setProgress(100);
        return true;
    }

private:
    // rung(r) + 1 is not always rung(r + 1): when DOS rung r + 1 holds a selector, its inserted
    // head rung lies between the two.
    int32_t rung(int32_t r) const { return ConvertedRung(dos_, r); }
    static int32_t column(int32_t c) { return ConvertedColumn(c); }

    // Loops only for a retry the user asks for. An error that TellUnreadableFile has reported gets
    // no second message; an untold error and a failed parse share the general one below.
    bool readFile() {
        for (;;) {
            std::vector<uint8_t> bytes;
            const int32_t error = readWholeFile(std::filesystem::path(path_), kMaxDosFileBytes, bytes);
            if (const UnreadableAnswer answer = TellUnreadableFile(path_, error, "DOS diagram");
                answer != UnreadableAnswer::NotTold) {
                if (answer == UnreadableAnswer::Retry) continue;
                return false;
            }
            if (error == 0 && ParseDosDiagram(bytes, dos_)) return true;
            ShowMessage("An unknown error has occured while accessing the file '" + path_ + "'.",
                        mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
            return false;
        }
    }

    // Every selector rung is at or above last_, because its code is not 0, so last_ + selectors is
    // the converted last rung and four rungs remain below it. With last_ 20 and two selector rungs
    // the diagram gets 26 rungs, and the title block goes to rung 24.
    void createDiagram() {
        last_ = LastUsedDosRung(dos_);
        int32_t selectors = 0;
        for (int32_t r = 1; r <= kDosRungs; ++r)
            if (HasSelectorSwitch(dos_, r)) ++selectors;
        host_.createDiagram(last_ + selectors + 4, kNewColumns);
        // The rung-number symbol starts the numbering; below 2 it counts by itself.
        SETLADINDEXPROPERTY1(1, kHorizontal, 1, dos_.firstRungNumber < 2 ? 0.0f : dos_.firstRungNumber);
        fontIndex_ = ADDFONTNAMETOFONTTABLE(host_.mainFontName().c_str());
        SETXOVERCONNECTION(0);
        SETXOVERNOCONNECTION(0);
    }

    // The new diagram's second power point goes to the right rail.
    void movePowerPoint() {
        // The point's record and the cell it stands in are separate, so both are moved. The target
        // is rung 1, or rung 2 when the first DOS rung holds a selector.
        POWERPOINT point{};
        GETPOWERPOINTSTRUCTURE(2, &point);
        point.Rung = rung(1);
        point.Layer = kVertical;
        point.Col = 9;
        SETPOWERPOINTSTRUCTURE(2, &point);
        LADINDEX cell{};
        GETLADINDEX(1, kVertical, 3, &cell);
        // Copied before the old cell is deleted, since the copy is taken from there.
        SETLADINDEX(rung(1), kVertical, 9, &cell);
        host_.deleteSymbolAt(1, kVertical, 3);
    }

    // Buttons count from 1 here and from 0 in the engine. The record is read first, so that the
    // fields not set below keep their values.
    void setPanelButtons() {
        for (int32_t b = 1; b <= kDosButtons; ++b) {
            PBASSIGNMENT button{};
            GETPANELBUTTONSTRUCTURE(b - 1, &button);
            const std::string caption = TrimBlanks(dos_.captions[0][static_cast<size_t>(b - 1)]) + " " +
                                        TrimBlanks(dos_.captions[1][static_cast<size_t>(b - 1)]);
            // Clearing the field and copying at most one byte less than its size keeps the caption
            // terminated by a zero, however long the two joined lines are.
            std::memset(button.Caption, 0, sizeof button.Caption);
            std::memcpy(button.Caption, caption.data(), std::min(caption.size(), sizeof button.Caption - 1));
            int32_t cellRung = dos_.buttonCells[0][static_cast<size_t>(b - 1)];
            int32_t cellColumn = dos_.buttonCells[1][static_cast<size_t>(b - 1)];
            // A cell off the DOS grid counts as no cell.
            if (cellRung < 1 || cellRung > kDosRungs || cellColumn < 1 || cellColumn > kDosColumns)
                cellRung = cellColumn = 0;
            // For no cell, rung() passes 0 through unchanged, and the class type and action stay
            // 0.
            button.Rung[1] = rung(cellRung);
            button.Layer[1] = kHorizontal;
            button.Col[1] = column(cellColumn);
            button.ClassType[1] = 0;
            button.Action[1] = 0;
            button.Count = 1;
            if (cellRung != 0) {
                // The code of the linked cell decides class type and action: code 11 gives class
                // type 10 with action 0, code 13 gives 14 with action 2. A code in none of the
                // lists leaves both at 0.
                const int16_t code = dos_.code(cellRung, cellColumn);
                if (code == 10 || (code >= 17 && code <= 26) || (code >= 41 && code <= 43)) {
                    button.ClassType[1] = 2;
                } else if (codeIn(code, {11, 12, 15, 16})) {
                    button.ClassType[1] = 10;
                } else if (codeIn(code, {13, 14, 30, 31})) {
                    button.ClassType[1] = 14;
                    button.Action[1] = 2;
                } else if (isSelector(code)) {
                    button.Rung[1] -= 1;  // the head above the switch
                    button.ClassType[1] = 19;
                    button.Action[1] = 2;
                }
            }
            SETPANELBUTTONSTRUCTURE(b - 1, &button);
        }
    }

    // A vertical cell lies on the left edge of its column and joins its rung to the one above.
    // Column 2 is therefore the left edge of the first DOS cell, and column 9 the right edge of
    // the seventh. Without selectors and with last_ 10, the cells run from rung 2 to 2 + 8 = 10.
    // With last_ of 1 or less the loop is empty.
    void addPowerRails() {
        for (int32_t r = rung(1) + 1; r <= rung(1) + 1 + rung(last_ - 2); ++r) {
            host_.placeLineCell(r, kVertical, 2);
            host_.placeLineCell(r, kVertical, 9);
        }
    }

    // Places the symbols of codes 3 to 75. False when the library does not open or when one symbol
    // cannot be had, which ends the import.
    bool placeSymbols() {
        DosSymbolLibrary library(programFolder_);
        if (!library.Open()) return false;
        double progress = 35;
        // Spreads 45 points of progress over the cells visited; the test avoids a division by zero
        // in an empty diagram.
        const double step = last_ > 0 ? 45.0 / (7.0 * last_) : 0;
        for (int32_t r = 1; r <= last_; ++r) {
            bool headsPlaced = false;
            for (int32_t c = 1; c <= kDosColumns; ++c) {
                progress += step;
                host_.setProgress(static_cast<int32_t>(std::lround(progress)));
                const int16_t code = dos_.code(r, c);
                // Code 1 is drawn by addHorizontalLines and code 76 by addTextBlocks.
                if (code <= 2 || code >= 76) continue;
                // The heads of all selectors on this rung are placed together, once, before the
                // rung's first symbol. They go to the inserted rung above, rung(r) - 1.
                if (!headsPlaced && HasSelectorSwitch(dos_, r)) {
                    headsPlaced = true;
                    for (int32_t k = 1; k <= kDosColumns; ++k) {
                        const int16_t selector = dos_.code(r, k);
                        if (!isSelector(selector)) continue;
                        // A code is also the index of its symbol's name. Codes 1 and 2 place no
                        // symbol of their own, and their entries name the heads for 27 and 28.
                        if (!place(library, selector == 27 ? 1 : 2, rung(r) - 1, column(k))) return false;
                    }
                }
                if (!place(library, code, rung(r), column(c))) return false;
                if (removesRightLine(code)) SETLADINDEXRBLINE(rung(r), kHorizontal, column(c), 0);
                if (removesLeftLine(code)) SETLADINDEXLTLINE(rung(r), kHorizontal, column(c), 0);
            }
        }
        return true;
    }

    // r and c are diagram coordinates. An index outside the name list, or a symbol the library
    // does not yield, gives false and nothing is placed.
    bool place(DosSymbolLibrary& library, int32_t nameIndex, int32_t r, int32_t c) {
        if (nameIndex < 0 || static_cast<size_t>(nameIndex) >= names_.size()) return false;
        const int32_t index = library.GetDosSymbol(names_[static_cast<size_t>(nameIndex)]);
        if (index <= 0) return false;
        host_.placeSymbol(r, kHorizontal, c, index);
        return true;
    }

    // Scanning the whole grid finds nothing below last_, where the codes are 0.
    void addHorizontalLines() {
        for (int32_t r = 1; r <= kDosRungs; ++r)
            for (int32_t c = 1; c <= kDosColumns; ++c)
                if (dos_.code(r, c) == 1) host_.placeLineCell(rung(r), kHorizontal, column(c));
    }

    // The link of DOS rung r at boundary b joins rungs r and r + 1 on the right edge of column b,
    // so it goes into the vertical cell one rung down and one column right. Without selectors,
    // rung 4 and boundary 2 give rung 5, column 4.
    void addLinks() {
        for (int32_t r = 1; r < kDosRungs; ++r)
            for (int32_t b = 1; b < kDosColumns; ++b) {
                if (link(r, b) != 0) host_.placeLineCell(rung(r) + 1, kVertical, column(b) + 1);
                // A selector's inserted rung is bridged as well.
                if (r >= 2 && HasSelectorSwitch(dos_, r) && link(r - 1, b) != 0)
                    host_.placeLineCell(rung(r), kVertical, column(b) + 1);
            }
    }
    // Takes rung 1 to 49 and boundary 1 to 6, without a check.
    int16_t link(int32_t r, int32_t b) const {
        return dos_.links[static_cast<size_t>(b - 1)][static_cast<size_t>(r - 1)];
    }

    void addCrossovers() {
        for (int32_t r = 2; r < kDosRungs; ++r)
            for (int32_t b = 1; b < kDosColumns; ++b) {
                // The stored rungs start at 2, hence the - 2. Values other than 6 and -6 leave the
                // cell as it is.
                const int16_t x = dos_.crossovers[static_cast<size_t>(b - 1)][static_cast<size_t>(r - 2)];
                if (x == 6) SETLADXOVER(rung(r), column(b), 1);
                if (x == -6) SETLADXOVER(rung(r), column(b), 2);
            }
    }

    // Writes the two label lines as cell text 2 and the wire label as cell text 6. Code 1 cells
    // get the labels only; cells of code 0, code 2 or a negative code get neither.
    void addCellTexts() {
        for (int32_t r = 1; r <= kDosRungs; ++r)
            for (int32_t c = 1; c <= kDosColumns; ++c) {
                const int16_t code = dos_.code(r, c);
                if (code != 1 && code <= 2) continue;
                const std::string& line1 = dos_.labels[0][static_cast<size_t>(c - 1)][static_cast<size_t>(r - 1)];
                const std::string& line2 = dos_.labels[1][static_cast<size_t>(c - 1)][static_cast<size_t>(r - 1)];
                // A code 1 cell keeps the leading blanks of its first line: "  AB " becomes "  AB"
                // there and "AB" in other cells.
                const std::string first = code == 1 ? trimRight(line1) : TrimBlanks(line1);
                const std::string second = TrimBlanks(line2);
                // The line break is written even when one line is empty, so a lone second line
                // "M1" stays on the second line.
                if (!TrimBlanks(first).empty() || !second.empty())
                    host_.setCellText(rung(r), kHorizontal, column(c), 2, first + "\r\n" + second);
                if (code > 2) {
                    const std::string wire =
                        TrimBlanks(dos_.wireLabels[static_cast<size_t>(c - 1)][static_cast<size_t>(r - 1)]);
                    if (!wire.empty()) host_.setCellText(rung(r), kHorizontal, column(c), 6, wire);
                }
            }
    }

    // The coil record's children of a DOS cell; pairs naming no DOS cell are dropped.
    std::vector<LADASSIGNMENT> childrenOf(int32_t r, int32_t c) const {
        // r and c are DOS coordinates, while the children returned carry diagram coordinates. A
        // cell without a record gives an empty list, and repeated pairs are kept.
        std::vector<LADASSIGNMENT> children;
        const auto found = dos_.coilChildren.find({static_cast<int16_t>(r), static_cast<int16_t>(c)});
        if (found == dos_.coilChildren.end()) return children;
        for (const auto& [childRung, childColumn] : found->second) {
            if (childRung < 1 || childRung > kDosRungs || childColumn < 1 || childColumn > kDosColumns) continue;
            const int16_t code = dos_.code(childRung, childColumn);
            LADASSIGNMENT child{};
            child.Rung = rung(childRung);
            child.Layer = kHorizontal;
            child.Col = column(childColumn);
            // The child's own code picks the class: 11 and 15 give 23, 12 and 16 give 24, and
            // others give 0.
            child.ChildClass = (code == 11 || code == 15) ? 23 : (code == 12 || code == 16) ? 24 : 0;
            // The parser clears value 3 for codes without timer values, so such children get mode
            // 1. Only the groups of code 4 keep this mode; the other callers set it to 0.
            child.Mode = dos_.value(3, childRung, childColumn) == 0 ? 1 : 0;
            children.push_back(child);
        }
        return children;
    }

    // Calls each with the DOS rung, DOS column and code of the matching cells, rung by rung and
    // from left to right.
    template <class Each>
    void forEachCell(std::initializer_list<int16_t> codes, Each each) {
        for (int32_t r = 1; r <= kDosRungs; ++r)
            for (int32_t c = 1; c <= kDosColumns; ++c)
                if (codeIn(dos_.code(r, c), codes)) each(r, c, dos_.code(r, c));
    }

    // r and c are diagram coordinates here, unlike in childrenOf. A cell without an assignment
    // group is left alone.
    void sortGroupAt(int32_t r, int32_t c) {
        LADINDEX parent{};
        GETLADINDEX(r, kHorizontal, c, &parent);
        if (parent.AssignmentPtr > 0) SORTASSIGNMENTS(parent.AssignmentPtr);
    }

    // Makes one pass for each kind of parent. It must follow placeSymbols, because the selector
    // pass looks for placed symbols.
    void addAssignmentGroups() {
        host_.setProgress(92);
        // These groups are created even when the cell has no children, unlike those of codes 3 and
        // 4.
        forEachCell({30, 31}, [&](int32_t r, int32_t c, int16_t) {
            std::vector<LADASSIGNMENT> children = childrenOf(r, c);
            for (LADASSIGNMENT& child : children) child.Mode = 0;
            host_.createAssignmentGroup(rung(r), kHorizontal, column(c), children);
        });
        host_.setProgress(93);
        // The parent is the head on the inserted rung, R - 1, and its first child is the switch
        // cell itself. The coil records are not consulted.
        forEachCell({27, 28}, [&](int32_t r, int32_t c, int16_t code) {
            const int32_t R = rung(r), C = column(c);
            LADASSIGNMENT first{};
            first.Rung = R;
            first.Layer = kHorizontal;
            first.Col = C;
            first.ChildClass = 23;
            LADASSIGNMENT second = first;
            // The second child is in the same column on the next rung. When that rung is an
            // inserted one with no symbol in this column, the one after it is taken.
            second.Rung = GETLADINDEXSYMBOLPTR(R + 1, kHorizontal, C) > 0 ? R + 1 : R + 2;
            second.ChildClass = 24;
            first.Positions = code == 27 ? 0x2 : 0x6;
            second.Positions = code == 27 ? 0x2 : 0x4;
            host_.createAssignmentGroup(R - 1, kHorizontal, C, {first, second});
        });
        host_.setProgress(94);
        forEachCell({3}, [&](int32_t r, int32_t c, int16_t) {
            std::vector<LADASSIGNMENT> children = childrenOf(r, c);
            if (children.empty()) return;
            for (LADASSIGNMENT& child : children) child.Mode = 0;
            host_.createAssignmentGroup(rung(r), kHorizontal, column(c), children);
            sortGroupAt(rung(r), column(c));
        });
        host_.setProgress(95);
        // The delay is stored whether or not the cell has children.
        forEachCell({4}, [&](int32_t r, int32_t c, int16_t) {
            const std::vector<LADASSIGNMENT> children = childrenOf(r, c);
            if (!children.empty()) {
                host_.createAssignmentGroup(rung(r), kHorizontal, column(c), children);
                sortGroupAt(rung(r), column(c));
            }
            // Value 5 is the delay, and value 4 chooses where it goes: 1 puts it in property 1,
            // any other value in property 2.
            const float delay = dos_.value(5, r, c);
            if (dos_.value(4, r, c) == 1)
                SETLADINDEXPROPERTY1(rung(r), kHorizontal, column(c), delay);
            else
                SETLADINDEXPROPERTY2(rung(r), kHorizontal, column(c), delay);
        });
    }

    // Runs of code-76 cells become text boxes on the drawing layer.
    void addTextBlocks() {
        // Positions are computed from the geometry of window 0, the same window whose drawing
        // objects run() anchors to their cells afterwards.
        DISPLAY display{};
        SYMBOLSIZE size{};
        GETDLLDISPLAYSTRUCTURE(&display, 0);
        GETDLLSYMBOLSIZESTRUCTURE(&size, 0);
        const int32_t lineHeight = host_.textHeightAt12("Wg");
        for (int32_t r = 1; r <= kDosRungs; ++r) {
            // The loop header has no increment: a cell of another code advances c by one, and a
            // run advances it by its length.
            for (int32_t c = 1; c <= kDosColumns;) {
                if (dos_.code(r, c) != 76) {
                    ++c;
                    continue;
                }
                int32_t m = 0;
                while (c + m <= kDosColumns && dos_.code(r, c + m) == 76) ++m;
                std::string text;
                // Each line is joined across the whole run before the next one starts, so three
                // cells give four lines of 36 characters.
                for (size_t line = 0; line < 4; ++line) {
                    if (line > 0) text += "\r\n";
                    for (int32_t k = 0; k < m; ++k) {
                        // Value 2 is the record's number, counted from 1. A number without a
                        // record gives 12 blanks, which keeps the cells after it in line.
                        const int32_t record = dos_.value(2, r, c + k);
                        text += record >= 1 && static_cast<size_t>(record) <= dos_.textRecords.size()
                                    ? dos_.textRecords[static_cast<size_t>(record - 1)][line]
                                    : std::string(12, ' ');
                    }
                }
                // Makes room for one more object; n is the slot filled by
                // SETDRAWINGOBJECTSTRUCTURE below.
                const int32_t n = INCREASEDRAWINGOBJECTARRAYPROCEDURE(0, 0);
                SYMBOLDRAWEDIT box{};
                box.Type = 10;
                box.X1 = GETSYMBOLLC(&display, &size, column(c), kHorizontal) - 30;
                box.Y1 = GETSYMBOLUR(&display, &size, rung(r), kHorizontal) - 22;
                // Measured at the column after the run, so the box spans it all: two cells from
                // DOS column 3 run from column 4 to column 6.
                box.X2 = GETSYMBOLLC(&display, &size, column(c) + m, kHorizontal);
                box.Y2 = box.Y1 + 75;
                box.FontIndex = fontIndex_;
                box.FontSize = 12;
                box.TextIndex = EDITELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(0, text.c_str(), 0);
                // For these text boxes the line style field carries the height of a text line.
                box.LineStyle = lineHeight;
                SETDRAWINGOBJECTSTRUCTURE(0, n, &box);
                c += m;
            }
        }
    }

    // With a contact-location symbol loaded, every rung holding a relay
    // coil shows it in columns 9 and 10.
    void addContactLocations() {
        // Without a loaded symbol of class type 13 the step does nothing.
        const int32_t locations = host_.findLoadedSymbolByClassType(13);
        if (locations <= 0) return;
        DIAGRAMSIZE size{};
        GETDLLDIAGRAMSIZESTRUCTURE(&size);
        // Walks the engine's diagram, not the DOS grid, so the rungs here need no conversion.
        // Class type 7 is the relay coil, and one on the rung is enough. On the horizontal layer
        // the DOS cells end at column 8, so columns 9 and 10 cover none of them.
        for (int32_t r = 1; r <= size.MaxRungs; ++r)
            for (int32_t layer = 0; layer <= 1; ++layer) {
                bool hasCoil = false;
                for (int32_t c = 1; c <= size.MaxCols && !hasCoil; ++c) {
                    const int32_t symbol = GETLADINDEXSYMBOLPTR(r, layer, c);
                    hasCoil = symbol > 0 && GETLADSYMBOLCLASSTYPE(symbol) == 7;
                }
                if (!hasCoil) continue;
                host_.placeSymbol(r, layer, 9, locations);
                host_.placeSymbol(r, layer, 10, locations);
            }
    }

    std::string path_;
    std::filesystem::path programFolder_;
    const std::vector<std::string>& names_;
    DosImportHost& host_;
    DosDiagram dos_;
    // The last used rung in DOS numbering, 0 for an empty grid; pass it through rung() before
    // using it in the diagram.
    int32_t last_ = 0;

public:
    // Stays true when a later step fails, so it tells something other than the result of run().
    bool replaced = false;

private:
    int32_t fontIndex_ = 0;
};

}  // namespace

// errorFlag is set to 1 on failure and otherwise not written, so the caller must clear it
// beforehand. replaced may be null; otherwise it tells whether the old diagram has given way, even
// after a failed import.
void LoadDosFile(int32_t& errorFlag, const std::string& path, const std::filesystem::path& programFolder,
                 DosImportHost& host, bool* replaced) {
    if (replaced) *replaced = false;
    ShowMessage("The file being loaded was created with a DOS version of The Quellorvane. When saved it will be "
                "saved in the Window's format. Be sure to save it in a different location or under a different "
                "name if you do not want the original file format changed.",
                mb::kOk | mb::kIconInformation);
    std::vector<std::string> names;
    // Read before the converter starts, so a failure here leaves the diagram untouched and no
    // progress display to close.
    if (ReadDosSymbolNames(programFolder, names) != 0) {
        ShowMessage("Error extracting DOS symbol names from data file. The file 'DOSNAMES.DAT' may be bad or "
                    "missing.",
                    mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
        errorFlag = 1;
        return;
    }
    Converter converter(path, programFolder, names, host);
    if (!converter.run()) errorFlag = 1;
    if (replaced) *replaced = converter.replaced;
    // Reached after success and failure alike, since run() opens the progress display first thing.
    host.closeProgress();
}

}  // namespace qv::app
