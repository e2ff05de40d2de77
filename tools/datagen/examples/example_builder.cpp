/*
 * Builds example diagrams step by step through the application's own placing, assigning and saving
 * functions and the engine's diagram calls. The methods work on the current diagram, so newDiagram
 * comes first, a coil is placed before its contacts, contactPositions follows the contact call
 * that made the assignment, and save comes last. Rails lie on layer 0, wires on layer 1. A refused
 * step throws ExampleError and leaves in place what was built before it. Methods that change the
 * diagram through engine calls mark it as modified themselves.
 */
#include "tools/datagen/examples/example_builder.h"

#include <fcntl.h>

#include <cstring>
#include <system_error>

#include "app/core/util/drawing_object_record.h"
#include "app/core/util/record_converters.h"
#include "app/core/widgets/file_dialog_state.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/cell_texts.h"
#include "app/editing/drawing/drawing_tool_defaults.h"
#include "app/editing/drawing/point_anchoring.h"
#include "app/shell/window/application.h"
#include "app/simulation/assignments/assignment_storing.h"
#include "app/symbols/library/library_file.h"
#include "app/symbols/library/library_index.h"
#include "app/symbols/library/symbol_extract.h"
#include "app/symbols/library/system_library.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"
#include "platform/text/cp1252.h"

namespace qv::datagen {

namespace {

constexpr const char* kStandardLibrary = "STANDARD.SLB";
constexpr const char* kStandardDescription = "Standard Library";
constexpr int32_t kTwoWireSupply = 1;
constexpr int32_t kTwoWireTransformer = 4;
constexpr int32_t kSinglePrimary = 0;
constexpr int32_t kTextBoxType = 10;
// The drawing layer's 100 % reference window.
constexpr int32_t kReferenceWindow = 2;

std::string where(const ExampleCell& at) {
    return std::to_string(at.rung) + "," + std::to_string(at.layer) + "," + std::to_string(at.col);
}

LADINDEX cellAt(const ExampleCell& at) {
    LADINDEX cell{};
    GETLADINDEX(at.rung, at.layer, at.col, &cell);
    return cell;
}

// Labels are four bytes, padded with blanks and without a terminator: "X1" gets two blanks after
// it, and "GND-1" is cut to "GND-".
void setLabel(char (&slot)[4], const std::string& text) {
    std::memset(slot, ' ', sizeof slot);
    std::memcpy(slot, text.data(), std::min(text.size(), sizeof slot));
}

}  // namespace

// Keeps a reference, so the application must outlive the builder.
ExampleBuilder::ExampleBuilder(app::Application& app) : app_(app) {}

void ExampleBuilder::newDiagram(int32_t rungs, int32_t columns, const std::string& title) {
    app_.CreateDiagram(rungs, columns, 0, 0, app_.settings.PredefinedLayoutIndex, "", "", title, "", 0);
}

void ExampleBuilder::supply(const ExampleCell& l1, const ExampleCell& l2) {
    // Element 0 is a filler; the two supply points are at indexes 1 and 2.
    const RUNGCORE_CELL cells[3]{{0, 0, 0}, {l1.rung, l1.layer, l1.col}, {l2.rung, l2.layer, l2.col}};
    int32_t firstRung = 0, firstCol = 0;
    if (SETPOWERPOINTS(kTwoWireSupply, -1, 0, cells, 0, 1, &firstRung, &firstCol) != 0)
        throw ExampleError("the supply at " + where(l1) + " was refused");
    app_.MarkDiagramModified();
}

void ExampleBuilder::line(const ExampleCell& at) {
    if (cellAt(at).SymbolPtr != 0) throw ExampleError("a line over the occupied cell " + where(at));
    app::PlaceLineCell(app_, at.rung, at.layer, at.col, 1);
}

// Both ends are included: rungs 1 to 3 get three cells. A last rung below the first draws nothing.
void ExampleBuilder::rail(int32_t col, int32_t firstRung, int32_t lastRung) {
    for (int32_t r = firstRung; r <= lastRung; ++r) line({r, 0, col});
}

void ExampleBuilder::wire(int32_t rung, int32_t firstCol, int32_t lastCol) {
    for (int32_t c = firstCol; c <= lastCol; ++c) line({rung, 1, c});
}

// Looks a symbol up by name in the standard library and gathers what PlaceSymbol needs.
// FindSymbolInLibrary fills pick.Symbol and returns where the index entry is; name and class are
// then read from that entry. The library is opened and searched anew on every call.
app::LibraryPick ExampleBuilder::pick(const std::string& symbol) const {
    app::LibraryPick pick;
    pick.LibraryPath = app_.shell.DataFolder / kStandardLibrary;
    pick.LibraryDescription = kStandardDescription;
    const int fd = ::open(pick.LibraryPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw ExampleError("cannot open " + pick.LibraryPath.string());
    app::LibraryFile file(fd);
    int32_t error = 0;
    const int64_t at = app::FindSymbolInLibrary(file, symbol, pick.Symbol, error);
    app::LibraryIndexEntry entry;
    // The tests run left to right, so the index entry is read only when the symbol was found
    // without an error.
    if (at == 0 || error != 0 || app::ReadIndexEntry(file, at, entry) != 0)
        throw ExampleError("the standard library has no symbol \"" + symbol + "\"");
    pick.Name = entry.Name;
    pick.ClassType = entry.ClassType;
    pick.Class = entry.Class;
    return pick;
}

// An occupied cell is refused before the library is searched. The description is set only once the
// symbol is in place, and an empty one skips that step.
void ExampleBuilder::device(const ExampleCell& at, const std::string& symbol, const std::string& description) {
    if (cellAt(at).SymbolPtr != 0) throw ExampleError(symbol + " over the occupied cell " + where(at));
    const app::LibraryPick chosen = pick(symbol);
    if (app::PlaceSymbol(app_, at.rung, at.layer, at.col, 0, 1, &chosen) == 0)
        throw ExampleError(symbol + " was not placed at " + where(at));
    if (!description.empty()) app::SetCellText(at.rung, at.layer, at.col, app::kCellDescription, description);
}

// Places the contact as a device without a description, then stores it as the child of the coil.
// The order matters: the child's class is read back from the cell that was just filled.
void ExampleBuilder::contact(const ExampleCell& coil, const ExampleCell& at, const std::string& symbol,
                             int32_t mode) {
    device(at, symbol);
    app::AssignmentChoice choice;
    choice.ChildRung = at.rung, choice.ChildLayer = at.layer, choice.ChildColumn = at.col;
    const int32_t symbolClass = GETLADSYMBOLCLASS(cellAt(at).SymbolPtr);
    choice.ChildClass = symbolClass;
    choice.ChildClassType = GETCLASSTYPE(symbolClass);
    choice.ParentRung = coil.rung, choice.ParentLayer = coil.layer, choice.ParentColumn = coil.col;
    choice.Mode = mode;
    if (app::StoreAssignment(app_, choice) != app::AssignmentResult::Stored)
        throw ExampleError("the contact at " + where(at) + " was not assigned to " + where(coil));
}

// Replaces Positions in the contact's assignment; the record is read whole and written back so
// that its other fields survive. The cell `at` finds the record, while `head` supplies the
// position the contacts are then set to.
void ExampleBuilder::contactPositions(const ExampleCell& head, const ExampleCell& at, int32_t positions) {
    const int32_t index = GETASSIGNMENTINDEXFROMCHILDPOSITION(at.rung, at.layer, at.col);
    if (index <= 0) throw ExampleError("the contact at " + where(at) + " has no head");
    LADASSIGNMENT record{};
    GETLADASSIGNMENTSTRUCTURE(index, &record);
    record.Positions = positions;
    SETLADASSIGNMENTSTRUCTURE(index, &record);
    // As after the contact logic dialog: the contacts show the head's position.
    const int32_t position = cellAt(head).Frame;
    // Both deactivating calls come before the activating ones, so activation has the last word.
    DEACTIVATEMPNCAUXCONTACTS(head.rung, head.layer, head.col, position);
    DEACTIVATEMPNOAUXCONTACTS(head.rung, head.layer, head.col, position);
    ACTIVATEMPNCAUXCONTACTS(head.rung, head.layer, head.col, position);
    ACTIVATEMPNOAUXCONTACTS(head.rung, head.layer, head.col, position);
    app_.MarkDiagramModified();
}

// Puts the two delays into Property1 and Property2 of the coil's cell. The cell is read first
// because SETLADINDEX takes the full record.
void ExampleBuilder::delays(const ExampleCell& coil, float on, float off) {
    LADINDEX cell = cellAt(coil);
    cell.Property1 = on;
    cell.Property2 = off;
    SETLADINDEX(coil.rung, coil.layer, coil.col, &cell);
    app_.MarkDiagramModified();
}

void ExampleBuilder::rungNumber(int32_t rung, int32_t col) {
    int32_t symbol = app::FindLoadedSymbolByClassType(app::kRungNumberClassType);
    // The system library is used only when no symbol of this class type is loaded yet; otherwise
    // the loaded one is reused.
    if (symbol == 0) {
        app::ExtractLibrarySymbol(app_.shell.DataFolder / app::kSystemLibraryFileName, app::kSystemSymbolCount,
                                  symbol, "");
    }
    if (cellAt({rung, 1, col}).SymbolPtr != 0 || app::PlaceSymbol(app_, rung, 1, col, symbol, 0) == 0)
        throw ExampleError("no rung number at " + where({rung, 1, col}));
}

// `rung` is the transformer's middle rung: for rung 5 the search starts at rung 4, layer 0.
void ExampleBuilder::transformer(int32_t rung, int32_t col, const std::string& h1, const std::string& h2,
                                 const std::string& x1, const std::string& x2) {
    int32_t firstRung = 0, firstCol = 0;
    // Searched from the top cell, down the column first.
    if (SETXFMR(kTwoWireTransformer, kSinglePrimary, rung - 1, 0, col, 0, 0, &firstRung, &firstCol) != 0)
        throw ExampleError("no room for the transformer at " + where({rung, 1, col}));
    // The search may settle on another place than the one asked for, so the transformer is looked
    // up at the wanted middle; 0 means it is not there.
    const int32_t index = GETXFMRINDEXFROMLOCATION(rung, 1, col);
    if (index == 0) throw ExampleError("the transformer's middle is not at " + where({rung, 1, col}));
    XFMR record{};
    GETXFMRSTRUCTURE(index, &record);
    // The label dialog's slots: 1 and 4 the primary's ends, 5 and 7 the secondary's.
    setLabel(record.Label[0], h1);
    setLabel(record.Label[3], h2);
    setLabel(record.Label[4], x1);
    setLabel(record.Label[6], x2);
    SETXFMRSTRUCTURE(index, &record);
    app_.MarkDiagramModified();
}

void ExampleBuilder::crossover(int32_t rung, int32_t col) {
    if (CELLINTERSECTRB(rung, 1, col) != 4) throw ExampleError("no crossing at " + where({rung, 1, col}));
    // Mark 0 joins the lines; every style offers a crossing without a join next.
    app::CycleCrossover(app_, rung, col);
    // Reading the mark back confirms that the single step from 0 reached 1.
    if (GETLADXOVER(rung, col) != 1) throw ExampleError("no crossover mark at " + where({rung, 1, col}));
}

// Makes a text box with the current drawing tool's pen, colours and font. An object number is
// obtained first, then the font and text are entered in their tables to get their indexes, and the
// finished record is stored under that number. The corners are anchored to the two cells without
// an offset.
void ExampleBuilder::text(const ExampleCell& topLeft, const ExampleCell& bottomRight, const std::string& text) {
    const int32_t object = INCREASEDRAWINGOBJECTARRAYPROCEDURE(0, kTextBoxType);
    if (object == 0) throw ExampleError("no room for a drawing object");
    const app::DrawingToolState& tool = app_.editing.CurrentDrawingTool;
    app::DrawingObjectSpec v;
    v.Type = kTextBoxType;
    v.Flags = tool.AutoResize != 0 ? 2 : 0;
    const app::ToolPen pen = app::ToolPenOf(app_, tool.LineStyle);
    v.PenStyle = pen.Style, v.PenWidth = pen.Width;
    v.ForeColor = tool.BorderColor, v.FillColor = tool.FillColor, v.TextColor = tool.TextColor;
    v.FontIndex = ADDFONTNAMETOFONTTABLE(tool.FontName.c_str());
    v.FontSize = tool.FontSize, v.FontFlags = tool.FontFlags, v.LineHeight = tool.LineHeight;
    v.TextIndex = EDITELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(0, utf8ToCp1252(text).c_str(), 0);
    v.Point1 = app::AnchoredPoint(kReferenceWindow, {topLeft.rung, topLeft.layer, topLeft.col, 0, 0});
    v.Point2 = app::AnchoredPoint(kReferenceWindow, {bottomRight.rung, bottomRight.layer, bottomRight.col, 0, 0});
    v.ArcStart = v.Point1, v.ArcEnd = v.Point2;
    const SYMBOLDRAWEDIT record = app::UnpackSymbolDrawEditRecord(app::BuildDrawingObjectRecord(v));
    SETDRAWINGOBJECTSTRUCTURE(0, object, &record);
    SETDRAWINGOBJECTGRIDREFERENCEVALUESBYOBJECTNUM(kReferenceWindow, kReferenceWindow, object);
    app_.MarkDiagramModified();
}

// The path reaches saveDiagram through the ladder diagram slot of the recent files, since the call
// itself takes only the application. The description goes both there and into the document.
void ExampleBuilder::save(const std::filesystem::path& path, const std::string& description) {
    app::UpdateRungUsageAfterEdit(app_, 0, 0);
    app_.document.File.DiagramDescription = description;
    app_.settings.RecentFileUse[app::kSlotLadderDiagram] = {path.filename().string(), path.parent_path().string(),
                                                            description};
    // The last build's file: the program's save would not replace a file
    // that holds another document without asking.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    // Success takes three signs: a zero result, a file at the path and, on the next check, a
    // cleared modified flag.
    if (app_.files.saveDiagram(app_) != 0 || !std::filesystem::exists(path))
        throw ExampleError("the program did not save " + path.string());
    if (ACCESSDIAGRAMMODIFIEDFLAG(2) != 0) throw ExampleError("the save of " + path.string() + " failed");
}

}  // namespace qv::datagen
