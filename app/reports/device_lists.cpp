/*
 * Scans the diagram once into lists of cells by class, then walks a fixed table of list, class
 * type and class, and writes a heading, the device lines and the tables of assigned contacts or
 * switches for the classes that were found. The list number, 1 to 5, picks the wording and the
 * extra columns at every step. A device is kept only as rung, layer and column, and its cell is
 * read from the engine again when its properties or its group are needed, so the diagram must stay
 * unchanged while the lists are written.
 */
#include "app/reports/device_lists.h"

#include "app/core/context/app_context.h"
#include "app/core/util/fixed_text.h"
#include "app/reports/report_texts.h"
#include "app/reports/report_writer.h"
#include "engine/rungcore.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

constexpr int32_t kLeft = 30, kTableLeft = 125;
// Classes number 0..kClassCount - 1.
constexpr int32_t kClassCount = 256;
// Compared with the class, not with the class type. The first five pairs all have class type 7,
// but only the one whose class is also 7 gets the reaction column.
constexpr int32_t kClassTimingRelay = 7;

const ReportFont kHeadingFont{9, true, false, true};
const ReportFont kDeviceFont{9, false, false, false};
const ReportFont kTableHeaderFont{9, false, true, true};
const ReportFont kTableRowFont{9, false, true, false};
constexpr int32_t kBlack = 0, kDarkRed = 4, kDarkGreen = 2;

LADINDEX cellAt(const DeviceCell& at) {
    LADINDEX cell{};
    GETLADINDEX(at.Rung, at.Layer, at.Col, &cell);
    return cell;
}

// Gives 0 for a cell without a symbol and for a pointer beyond the engine's last symbol, so the
// class is asked only for an index in range. The scan drops class 0.
int32_t classOfCell(const LADINDEX& cell) {
    if (cell.SymbolPtr <= 0 || cell.SymbolPtr > GETUBLADSYMBOL()) return 0;
    return GETLADSYMBOLCLASS(cell.SymbolPtr);
}

std::string className(int32_t symbolClass) {
    SYMBOLCLASSINFO info{};
    GETCLASSSTRUCTURE(symbolClass, &info);
    return cp1252ToUtf8(TrimmedField(info.Name, sizeof info.Name));
}

// List 5 is headed by the class name alone. List 2 drops the class name when it equals the type,
// so that "Lamp" and "Lamp" would give "Lamps" and not "Lamps, Lamp".
std::string heading(const AppContext& app, const DeviceListPair& pair) {
    const auto& types = app.shell.Global.ClassTypeTable;
    const std::string type = pair.ClassType >= 0 && static_cast<size_t>(pair.ClassType) < types.size()
                                 ? TrimBlanks(types[static_cast<size_t>(pair.ClassType)].Name)
                                 : std::string();
    const std::string name = className(pair.Class);
    if (pair.List == 5) return name;
    if (pair.List == 2 && type == name) return type + "s";
    return type + "s, " + name;
}

std::string place(const DeviceCell& d) {
    return "  - Description:" + ReportDescription(d.Rung, d.Layer, d.Col) + ",  Rung:" + std::to_string(d.Rung) +
           ",  Col:" + std::to_string(d.Col) + ",  " + OrientationText(d.Layer);
}

// The cells here, in childRow and in tableWidths must agree in number and order, since they are
// matched by index. List 4 has seven cells and one per position, so 10 for three positions; the
// other lists have eight.
std::vector<std::string> headerRow(int32_t list, int32_t parentClass, int32_t positions) {
    std::vector<std::string> row{list == 2 ? "Switch Description" : "Contact Description", "Rung", "Column",
                                 "Orientation", "Type", "Locked"};
    if (list == 4) {
        row.push_back("Pos:");
        for (int32_t p = 1; p <= positions; ++p) row.push_back(std::to_string(p));
    } else if (list == 2) {
        row.insert(row.end(), {"Delay On", "Delay Off"});
    } else {
        // Unused columns get empty headings, so that lists 1, 3 and 5 keep the eight columns of
        // list 2 and share its widths.
        row.insert(row.end(), {list == 1 && parentClass == kClassTimingRelay ? "Reaction" : "", ""});
    }
    return row;
}

std::vector<std::string> childRow(int32_t list, int32_t parentClass, int32_t positions, const LADASSIGNMENT& child) {
    const DeviceCell at{child.Rung, child.Layer, child.Col};
    const LADINDEX cell = cellAt(at);
    const int32_t childClass = classOfCell(cell);
    std::vector<std::string> row{ReportDescription(at.Rung, at.Layer, at.Col),
                                 TableNumber(static_cast<float>(at.Rung)),
                                 TableNumber(static_cast<float>(at.Col)),
                                 OrientationText(at.Layer),
                                 list == 2 ? SwitchTypeText(childClass) : ContactTypeText(childClass),
                                 LockedText(cell.Defective)};
    if (list == 4) {
        row.push_back("");
        // Bit p - 1 stands for position p: a Positions value of 5 (binary 101) puts an "x" under 1
        // and 3 and leaves 2 blank.
        for (int32_t p = 1; p <= positions; ++p) row.push_back((child.Positions >> (p - 1)) & 1 ? "x" : "");
    } else if (list == 2) {
        row.insert(row.end(), {TableNumber(cell.Property1) + " Sec", TableNumber(cell.Property2) + " Sec"});
    } else {
        std::string reaction;
        if (list == 1 && parentClass == kClassTimingRelay) {
            // The mode is stored with the assignment, not in the cell, so the child's place is
            // first turned into its assignment index.
            const int32_t index = GETASSIGNMENTINDEXFROMCHILDPOSITION(at.Rung, at.Layer, at.Col);
            reaction = GETLADASSIGNMENTMODE(index) != 0 ? "Delayed" : "Instant";
        }
        row.insert(row.end(), {reaction, ""});
    }
    return row;
}

// Counted in average character widths, which ColumnEdges turns into pixels. Lists other than 4
// take 137 in all; list 4 takes 106 and 3 more per position, so 115 for three positions.
std::vector<int32_t> tableWidths(int32_t list, int32_t positions) {
    if (list != 4) return {50, 9, 11, 14, 11, 11, 13, 18};
    std::vector<int32_t> widths{50, 9, 11, 14, 7, 10, 5};
    widths.insert(widths.end(), static_cast<size_t>(positions), 3);
    return widths;
}

void writeTable(ReportWriter& writer, int32_t list, int32_t parentClass, int32_t group) {
    int32_t first = 0, last = 0;
    // The children of a group are the consecutive assignments from first to last, both included.
    // Without them not even the header row is written.
    if (!AssignmentGroupChildren(group, first, last)) return;
    const int32_t positions = list == 4 ? SelectorPositionCount(parentClass) : 0;
    writer.SetColour(kDarkGreen);
    writer.SetFont(kTableHeaderFont);
    // The edges depend on the font set at this moment, so the header font must be set before. The
    // rows reuse these edges in their own font, which keeps them under their headings.
    const std::vector<int32_t> edges = ColumnEdges(writer, kTableLeft, tableWidths(list, positions));
    writer.Row(edges, headerRow(list, parentClass, positions));
    writer.SetFont(kTableRowFont);
    for (int32_t i = first; i <= last; ++i) {
        LADASSIGNMENT child{};
        GETLADASSIGNMENTSTRUCTURE(i, &child);
        writer.Row(edges, childRow(list, parentClass, positions, child));
    }
}

}  // namespace

// The order here is the order of the headings in the report. WriteDeviceLists uses the class as an
// index into the scan's result, so a new entry must keep its class below kClassCount.
const std::vector<DeviceListPair>& DeviceListPairs() {
    static const std::vector<DeviceListPair> pairs = {
        {1, 7, 7},   {1, 7, 10},  {1, 7, 11},  {1, 7, 12},  {1, 7, 13},  {1, 8, 15},  {2, 18, 35}, {2, 18, 36},
        {2, 3, 4},   {2, 4, 5},   {3, 14, 31}, {3, 14, 32}, {4, 19, 37}, {4, 19, 38}, {4, 19, 39}, {4, 19, 40},
        {4, 19, 41}, {4, 19, 42}, {4, 19, 43}, {4, 19, 44}, {5, 20, 55}, {5, 20, 56}};
    return pairs;
}

std::vector<std::vector<DeviceCell>> ScanDevicesByClass() {
    std::vector<std::vector<DeviceCell>> devices(kClassCount);
    int32_t layer = 0, col = 0, rung = 0;
    // Only the returned limits matter; the other outputs are ignored. The loops cover the whole
    // rectangle up to the last used rung and column, in both layers: 10 rungs and 8 columns mean
    // 160 cells read.
    const int32_t lastRung = GETLASTUSEDRUNG(&layer, &col);
    const int32_t lastCol = GETLASTUSEDCOL(&rung, &layer);
    for (int32_t r = 1; r <= lastRung; ++r)
        for (int32_t c = 1; c <= lastCol; ++c)
            for (int32_t l = 0; l <= 1; ++l) {
                const LADINDEX cell = cellAt({r, l, c});
                // Symbols 1..6 are the power points and transformers.
                if (cell.SymbolPtr <= 6) continue;
                const int32_t symbolClass = classOfCell(cell);
                // Class 0 means no usable symbol, and a class of 256 or more would index past the
                // end of the vector.
                if (symbolClass > 0 && symbolClass < kClassCount)
                    devices[static_cast<size_t>(symbolClass)].push_back({r, l, c});
            }
    return devices;
}

// Expects a cell that holds a symbol, as the scan delivers them. The count at the end of the line
// is the size of the cell's assignment group.
std::string DeviceLineText(int32_t list, const DeviceCell& d) {
    const LADINDEX cell = cellAt(d);
    const std::string contacts = std::to_string(AssignmentGroupSize(cell.AssignmentPtr));
    switch (list) {
    case 1:
        return place(d) + ",  Coil:" + CoilStatusText(cell.Defective) + ",  Delay On: " +
               LocaleDecimal(cell.Property1) + " Sec,  Delay Off:" + LocaleDecimal(cell.Property2) +
               " Sec,  Contacts:" + contacts;
    case 2:
        return place(d) + ",  Status:" + CoilStatusText(cell.Defective) + ",  Total Switches Associated:" + contacts;
    case 3: {
        LADSYMBOL symbol{};
        // Whether the button is maintained is kept with the symbol and not in the cell, so list 3
        // needs this second read.
        GETLADSYMBOLSTRUCTURE(cell.SymbolPtr, &symbol);
        return place(d) + ",  Maintained:" + YesNoText(symbol.Properties.Value2) +
               ",  Locked:" + LockedText(cell.Defective) + ", Contacts:" + contacts;
    }
    case 4: return place(d) + ", Contacts:" + contacts;
    default: return place(d) + ",  Coil:" + CoilStatusText(cell.Defective) + ",  Contacts:" + contacts;
    }
}

void WriteDeviceLists(AppContext& app, ReportWriter& writer) {
    const std::vector<std::vector<DeviceCell>> devices = ScanDevicesByClass();
    const std::vector<DeviceListPair>& pairs = DeviceListPairs();
    const int32_t count = static_cast<int32_t>(pairs.size());
    for (int32_t k = 0; k < count; ++k) {
        const DeviceListPair& pair = pairs[static_cast<size_t>(k)];
        // Reported before the check for an empty class, so the bar also moves on for classes not
        // in use. With 22 pairs it shows 4 after the first step, 50 at the eleventh and 100 at the
        // last.
        writer.Progress(100 * (k + 1) / count);
        const std::vector<DeviceCell>& found = devices[static_cast<size_t>(pair.Class)];
        if (found.empty()) continue;
        writer.Skip(1);
        writer.SetFont(kHeadingFont);
        writer.SetColour(kBlack);
        writer.Line(kLeft, heading(app, pair));
        for (const DeviceCell& device : found) {
            // Set again for every device, because the table of the device before leaves its own
            // font and dark green behind.
            writer.SetFont(kDeviceFont);
            writer.SetColour(kDarkRed);
            writer.Line(kLeft, DeviceLineText(pair.List, device));
            const int32_t group = cellAt(device).AssignmentPtr;
            if (AssignmentGroupSize(group) > 0) writeTable(writer, pair.List, pair.Class, group);
            else writer.Skip(1);
        }
    }
}

}  // namespace qv::app
