/*
 * Maps a status code to its words by using the code as an index into a fixed table; code 0 is
 * answered from the edit mode first.
 */
#include "app/shell/window/status_messages.h"

#include <array>

namespace qv::app {

std::string StatusMessageText(int32_t code, int32_t editMode) {
    static constexpr std::array<const char*, 14> kTexts = {
        "",
        "Circuit energized",
        "Sizing windows...",
        "Main breaker tripped",
        "Loading file...",
        "Saving file...",
        "Compiling circuit...",
        "Compressing file...",
        "Decompressing file...",
        "Loading template...",
        "Saving template...",
        "Analyzing short circuit...",
        "Auto Saving...",
        "Exporting to DXF file..."};
    if (code == 0) return editMode == 1 ? "Legend Design" : "Ladder Diagram Design";
    // The range is tested before the cast: -1 would become a huge index, and 14 is one past the
    // end.
    if (code < 0 || code >= static_cast<int32_t>(kTexts.size())) return {};
    return kTexts[static_cast<size_t>(code)];
}

}  // namespace qv::app
