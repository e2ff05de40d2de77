/*
 * Turns device class types and action numbers into the text of the panel button assignment dialog,
 * and maps device kinds to and from the class types kept in a panel-button record. The header line
 * is built first, and an assignment's line extends it with the action.
 */
#include "app/simulation/panel_button_lines.h"

#include <cctype>

#include "app/core/util/text_utils.h"
#include "convert/rungcoreconvert.h"

namespace qv::app {

namespace {

// The cast to unsigned char matters because toupper is undefined for the negative values that
// accented characters can have.
std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// The tests run in order and the first match decides.
PanelDeviceKind PanelDeviceKindOf(int32_t classType) {
    if (ISSYMBOLACLASSOF(8, classType)) return PanelDeviceKind::Switch;
    if (ISSYMBOLACLASSOF(11, classType)) return PanelDeviceKind::Contact;
    if (ISSYMBOLACLASSOF(4, classType)) return PanelDeviceKind::MultiPositionHead;
    if (ISSYMBOLACLASSOF(6, classType)) return PanelDeviceKind::PushbuttonHead;
    return PanelDeviceKind::None;
}

// Must stay the inverse of PanelDeviceKindOfStored: Contact gives 10 and 10 gives Contact. None
// gives 0, which PressPanelButton skips as an empty entry.
int32_t StoredClassTypeOf(PanelDeviceKind kind) {
    switch (kind) {
    case PanelDeviceKind::Switch: return 2;
    case PanelDeviceKind::Contact: return 10;
    case PanelDeviceKind::MultiPositionHead: return 19;
    case PanelDeviceKind::PushbuttonHead: return 14;
    default: return 0;
    }
}

PanelDeviceKind PanelDeviceKindOfStored(int32_t storedClassType) {
    switch (storedClassType) {
    case 2: return PanelDeviceKind::Switch;
    case 10: return PanelDeviceKind::Contact;
    case 19: return PanelDeviceKind::MultiPositionHead;
    case 14: return PanelDeviceKind::PushbuttonHead;
    default: return PanelDeviceKind::None;
    }
}

// The action numbers are those PressPanelButton carries out, so both must change together.
std::string PanelActionText(PanelDeviceKind kind, int32_t action) {
    switch (kind) {
    case PanelDeviceKind::Switch:
    case PanelDeviceKind::Contact:
        return action == 0 ? "Toggle" : action == 1 ? "Deactivate" : action == 2 ? "Activate" : "";
    case PanelDeviceKind::MultiPositionHead:
        return action == 1 ? "Previous Position" : action == 2 ? "Next Position" : "";
    case PanelDeviceKind::PushbuttonHead: return action == 2 ? "Press Button" : "";
    default: return "";
    }
}

std::string OneLineDescription(const std::string& text) {
    // Collapsing comes before the empty test, so a description of nothing but line breaks also
    // gets the placeholder.
    const std::string line = CollapseWhiteSpace(text);
    return line.empty() ? "<No Description Available>" : line;
}

std::string PanelHeaderLine(const std::string& classTypeName, const std::string& description, int32_t rung,
                            int32_t layer, int32_t col) {
    return "[" + upper(classTypeName) + "], " + OneLineDescription(description) + ", Rung: " +
           std::to_string(rung) + ", Column: " + std::to_string(col) + (layer == 1 ? ", Horizontal" : ", Vertical");
}

std::string PanelActionLine(const std::string& actionText) { return "   - " + actionText; }

std::string PanelAssignmentLine(const std::string& header, const std::string& actionText) {
    return header + " - " + upper(actionText);
}

}  // namespace qv::app
