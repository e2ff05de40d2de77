#pragma once

// Insert Template: a template file pasted into the open diagram, with the
// undo snapshot, the status panel and the recent template around it.

#include <cstdint>
#include <string>

namespace qv::app {

class AppContext;

// Pastes CombinePath(folder, name) at (rung, col) (0: the first visible
// cell); -1 on failure, otherwise what the paste returned.
int32_t LoadTemplateIntoDiagram(AppContext& app, const std::string& folder, const std::string& name,
                                const std::string& description, int32_t rung, int32_t col, int32_t scrollAfter);

}  // namespace qv::app
