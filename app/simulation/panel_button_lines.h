#pragma once

// The lines of the panel button assignment dialog: a header per device of
// the diagram and one line per action it offers, and the line an
// assignment shows.

#include <cstdint>
#include <string>

namespace qv::app {

// What a panel button can do with a device, by its class type.
enum class PanelDeviceKind : int32_t { None, Switch, Contact, MultiPositionHead, PushbuttonHead };

PanelDeviceKind PanelDeviceKindOf(int32_t classType);
// The class type a panel-button entry stores for the kind (2, 10, 19, 14).
int32_t StoredClassTypeOf(PanelDeviceKind kind);
PanelDeviceKind PanelDeviceKindOfStored(int32_t storedClassType);

// "Toggle", "Deactivate", "Activate", "Previous Position", "Next Position",
// "Press Button"; "" for an action the kind does not offer.
std::string PanelActionText(PanelDeviceKind kind, int32_t action);

// The description as one line: every run of white space (line breaks
// included) becomes one blank, the ends trimmed; "<No Description
// Available>" when nothing is left.
std::string OneLineDescription(const std::string& text);

// "[CONTACT], PUMP, Rung: 3, Column: 2, Horizontal"; the class-type name is
// put in capitals.
std::string PanelHeaderLine(const std::string& classTypeName, const std::string& description, int32_t rung,
                            int32_t layer, int32_t col);
// "   - Toggle": a candidate's action line.
std::string PanelActionLine(const std::string& actionText);
// The header, " - " and the action in capitals: an assignment's line.
std::string PanelAssignmentLine(const std::string& header, const std::string& actionText);

}  // namespace qv::app
