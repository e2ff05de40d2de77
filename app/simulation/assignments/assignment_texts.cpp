/*
 * Builds the short strings the assignment dialogs show and looks up class codes in tab lists;
 * CellDescriptionLine is the one function here that reads cell data.
 */
#include "app/simulation/assignments/assignment_texts.h"

#include <cstdio>

#include "app/core/util/text_utils.h"
#include "app/editing/cells/cell_texts.h"

namespace qv::app {

// The column is written before the layer, although the parameters come the other way round: (12,
// 1, 3) gives "12,3,Horizontal".
std::string CellPositionText(int32_t rung, int32_t layer, int32_t col) {
    return std::to_string(rung) + "," + std::to_string(col) + "," + (layer == 0 ? "Vertical" : "Horizontal");
}

std::string ItemCountText(int32_t count) {
    if (count == 0) return "No Items Available";
    if (count == 1) return "1 Item Available";
    return std::to_string(count) + " Items Available";
}

std::string ContactCountText(int32_t count) {
    if (count == 0) return "No Contacts Assigned";
    if (count == 1) return "1 Contact Assigned";
    return std::to_string(count) + " Contacts Assigned";
}

// Short numbers are padded but long ones are not cut: 7 gives "07" and 120 gives "120".
std::string ClassCode(int32_t symbolClass) {
    char code[16];
    std::snprintf(code, sizeof code, "%02d", static_cast<int>(symbolClass));
    return code;
}

// Whole entries are compared, so class 7, as "07", is not found in "107,37". A blank after a comma
// would also prevent a match.
bool ClassListHas(const std::string& list, int32_t symbolClass) {
    const std::string code = ClassCode(symbolClass);
    size_t from = 0;
    while (from <= list.size()) {
        const size_t comma = list.find(',', from);
        const size_t end = comma == std::string::npos ? list.size() : comma;
        if (list.compare(from, end - from, code) == 0) return true;
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return false;
}

std::string CellDescriptionLine(int32_t rung, int32_t layer, int32_t col, const std::string& otherwise) {
    const std::string text = CollapseWhiteSpace(CellText(rung, layer, col, kCellDescription));
    return text.empty() ? otherwise : text;
}

}  // namespace qv::app
