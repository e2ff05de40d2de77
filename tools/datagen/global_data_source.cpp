/*
 * Reads six text tables into one app::GlobalData and stops with a SourceError at the first row
 * that breaks a rule. Each table takes the same path: rowsOf splits the file and checks the field
 * count, number parses and bounds the integers, and once rejects a repeated index before the row
 * is stored under it. A single set of seen indices serves the tables in turn, so it has to be
 * cleared between them.
 */
#include "tools/datagen/global_data_source.h"

#include <set>

#include "tools/datagen/display_layout_rules.h"
#include "tools/datagen/text_table.h"

namespace qv::datagen {

namespace {

// The position text travels with the fields, so a check made long after reading can still name the
// row at fault.
struct Row {
    std::string where;
    std::vector<std::string> fields;
};

std::vector<Row> rowsOf(const std::filesystem::path& path, size_t fields) {
    std::vector<Row> rows;
    for (const TableLine& line : ReadTable(path)) {
        Row row{Where(path, line.lineNumber), line.fields};
        // An exact count lets callers index the fields directly: a three-field row in
        // class_types.txt stops here, before anything reads its fields[3].
        if (row.fields.size() != fields)
            throw SourceError(row.where + ": " + std::to_string(fields) + " fields expected");
        rows.push_back(std::move(row));
    }
    return rows;
}

// Both bounds are inclusive and tested on the 64-bit value, which is what makes the callers'
// narrowing casts lossless: 300 for a style byte limited to 0..255 throws instead of wrapping to
// 44.
int64_t number(const Row& row, size_t field, int64_t low, int64_t high) {
    const int64_t value = ParseInteger(row.fields[field], row.where);
    if (value < low || value > high)
        throw SourceError(row.where + ": " + std::to_string(value) + " is outside " + std::to_string(low) +
                          ".." + std::to_string(high));
    return value;
}

// Each index at most once.
void once(std::set<int64_t>& seen, int64_t index, const Row& row) {
    if (!seen.insert(index).second) throw SourceError(row.where + ": listed twice");
}

}  // namespace

app::GlobalData ReadGlobalDataSources(const std::filesystem::path& folder) {
    app::GlobalData data;
    std::set<int64_t> seen;
    for (const Row& row : rowsOf(folder / "class_types.txt", 4)) {
        const int64_t type = number(row, 0, 1, 20);
        once(seen, type, row);
        // The text is the last field of the row but goes first in the entry. Types without a row
        // are accepted and keep what GlobalData started with.
        data.ClassTypeTable[static_cast<size_t>(type)] = {row.fields[3],
                                                          static_cast<int16_t>(number(row, 1, 0, 15)),
                                                          static_cast<int16_t>(number(row, 2, 0, 15))};
    }
    seen.clear();
    for (const Row& row : rowsOf(folder / "hot_areas.txt", 2)) {
        const int64_t area = number(row, 0, 0, 11);
        once(seen, area, row);
        // size() counts bytes, so a name with multi-byte characters reaches the limit with fewer
        // than 15 letters.
        if (row.fields[1].size() > 15) throw SourceError(row.where + ": more than 15 characters");
        data.HotAreaNames[static_cast<size_t>(area)] = row.fields[1];
    }
    seen.clear();
    for (const Row& row : rowsOf(folder / "line_style_defaults.txt", 3)) {
        const int64_t style = number(row, 0, 0, 4);
        once(seen, style, row);
        data.DrawingObjectStyleDefaults[static_cast<size_t>(style)] = {
            static_cast<uint8_t>(number(row, 1, 0, 255)), static_cast<uint8_t>(number(row, 2, 0, 255))};
    }
    seen.clear();
    for (const Row& row : rowsOf(folder / "drawing_object_types.txt", 2)) {
        const int64_t type = number(row, 0, 1, 20);
        once(seen, type, row);
        data.DrawingObjectTypeNames[static_cast<size_t>(type)] = row.fields[1];
    }
    seen.clear();
    for (const Row& row : rowsOf(folder / "display_layouts.txt", 12)) {
        const int64_t index = number(row, 0, 1, 52);
        once(seen, index, row);
        LayoutChoice choice;
        choice.size = static_cast<int32_t>(number(row, 1, 5, 200));
        choice.horizLine = static_cast<int32_t>(number(row, 2, 1, 200));
        choice.vertLine = static_cast<int32_t>(number(row, 3, 1, 200));
        choice.centreOffset = static_cast<int32_t>(number(row, 4, 0, 100));
        choice.descriptionFont = row.fields[5];
        choice.descriptionSize = ParseSingle(row.fields[6], row.where);
        choice.wireIdFont = row.fields[7];
        choice.wireIdSize = ParseSingle(row.fields[8], row.where);
        choice.terminalIdFont = row.fields[9];
        choice.terminalIdSize = ParseSingle(row.fields[10], row.where);
        for (const std::string* font : {&choice.descriptionFont, &choice.wireIdFont, &choice.terminalIdFont})
            if (font->size() > 20) throw SourceError(row.where + ": a font name has more than 20 characters");
        data.DisplayLayouts.Layouts[static_cast<size_t>(index)] = BuildDisplayLayout(choice);
    }
    // Since indices are unique and within 1..52, a count of 52 proves that none is missing; entry
    // 0 is then filled from preset 1.
    if (seen.size() != 52) throw SourceError("display_layouts.txt: presets 1..52 must all be listed");
    // Until the settings give a custom layout, it is the first preset.
    data.DisplayLayouts.Layouts[0] = data.DisplayLayouts.Layouts[1];
    seen.clear();
    for (const Row& row : rowsOf(folder / "tool_windows.txt", 6)) {
        const int64_t window = number(row, 0, 1, 5);
        once(seen, window, row);
        app::ToolWindowPlacement& placement = data.ToolWindowPlacements[static_cast<size_t>(window)];
        placement.Left = static_cast<int32_t>(number(row, 1, 0, 100000));
        placement.Top = static_cast<int32_t>(number(row, 2, 0, 100000));
        placement.Width = static_cast<int32_t>(number(row, 3, 1, 100000));
        placement.Height = static_cast<int32_t>(number(row, 4, 1, 100000));
        // Only -1 and 0 pass here, so a row that gives 1 is rejected.
        placement.Visible = static_cast<int32_t>(number(row, 5, -1, 0));
    }
    if (seen.size() != 5) throw SourceError("tool_windows.txt: windows 1..5 must all be listed");
    return data;
}

}  // namespace qv::datagen
