#pragma once

// Which conduction a save of the editor's symbol stores. A symbol keeps the
// conduction its library holds while its drawing is as it was opened or last
// saved: an earlier version may have found it by other rules (strokes that
// met only at a pixel's corner joined then), and a change of its part data
// alone must not cost a contact its conduction. A changed drawing is tested
// again, and the user is asked first when it no longer joins points the
// symbol joined.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/symbol_editor/editor_model.h"
#include "app/symbols/library/conduction.h"
#include "app/symbols/library/editor_names_file.h"

namespace qv::app {

using PointNames = std::array<std::string, kEditorNamePoints + 1>;

// "The changed drawing no longer joins these connection points, so power
// will not pass between them: <name> and <name>; <name> and <name>. Do you
// wish to save the symbol anyway?", the points by the names the editor
// shows beside its grid.
std::string LostJoinsQuestion(const std::vector<std::pair<int32_t, int32_t>>& lost, const PointNames& names);

// The conduction to store for `objects` (the editor's, in their stored
// form) of a symbol of the class; empty when the user declined to lose
// joins (warning, Yes and No, No the default).
std::optional<SymbolConduction> ConductionForSave(const SymbolEditorModel& model,
                                                  const std::vector<SYMBOLDRAWEDIT_PACKED>& objects,
                                                  int32_t symbolClass, const PointNames& names);

}  // namespace qv::app
