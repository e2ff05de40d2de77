/*
 * Builds the chooser's rows as one flat list and finds each row's picture by its position in a
 * fixed table. Nothing but that position ties the two together, so adding, dropping or reordering
 * rows moves later rows onto other pictures.
 */
#include "app/symbols/window/class_chooser_rows.h"

#include <string_view>

#include "app/core/util/fixed_text.h"
#include "engine/rungcore.h"

namespace qv::app {

std::vector<ClassChooserRow> BuildClassChooserRows(const std::array<std::string, 21>& classTypeNames,
                                                   const std::vector<ClassRecordBrief>& classes) {
    std::vector<ClassChooserRow> rows;
    for (int32_t type = 1; type <= ClassTypeCount; ++type) {
        const std::string name = TrimBlanks(classTypeNames[static_cast<size_t>(type)]);
        if (type == 12 || type == 13 || name.empty()) continue;
        // The closing blank is what IsClassHeaderItem() looks for, so "Relay" must become " [RELAY
        // CLASS] " with it.
        rows.push_back({" [" + UpperAscii(name) + " CLASS] ", 0});
        for (int32_t c = 1; c <= ClassCount && static_cast<size_t>(c) < classes.size(); ++c) {
            if (classes[static_cast<size_t>(c)].Type == type)
                rows.push_back({"- " + TrimBlanks(classes[static_cast<size_t>(c)].Name), c});
        }
    }
    return rows;
}

std::vector<ClassChooserRow> BuildClassChooserRows(const std::array<std::string, 21>& classTypeNames) {
    std::vector<ClassRecordBrief> classes(ClassCount + 1);
    for (int32_t c = 1; c <= ClassCount; ++c) {
        SYMBOLCLASSINFO info{};
        GETCLASSSTRUCTURE(c, &info);
        classes[static_cast<size_t>(c)] = {info.Type, FixedText(info.Name, sizeof info.Name)};
    }
    return BuildClassChooserRows(classTypeNames, classes);
}

bool IsClassHeaderItem(const std::string& text) { return !text.empty() && text.back() == ' '; }

// The 1 taken off is the closing zero that sizeof counts.
int32_t ClassPictureTableRows() { return static_cast<int32_t>((sizeof kClassPictureTable - 1) / 3); }

int32_t ClassPictureOfRow(int32_t row) {
    if (row < 0 || row >= ClassPictureTableRows()) return 0;
    const std::string_view field(kClassPictureTable + 3 * row, 3);
    int32_t number = 0;
    // Blanks are passed over, so a field of " 13" gives 1, then 1 * 10 + 3 = 13, and a blank field
    // stays 0.
    for (char c : field)
        if (c >= '0' && c <= '9') number = number * 10 + (c - '0');
    return number;
}

}  // namespace qv::app
