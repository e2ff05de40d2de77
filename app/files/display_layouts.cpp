/*
 * Names the display layouts and moves their settings between the layout table and the engine's
 * records. A layout holds its fonts by name, while an engine record holds an index into the font
 * table, so GetDisplayLayoutPreset enters the names to get indices and SnapshotTextFormats looks
 * the indices up to get names. The remaining format fields pass through copyFormat in both
 * directions.
 */
#include "app/files/display_layouts.h"

#include "app/core/context/fonts.h"
#include "app/core/util/fixed_text.h"
#include "app/files/custom_display_settings.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

// Pads the name with blanks to exactly 20 characters, or cuts a longer one.
std::string fontName20(int32_t index) {
    std::string name = FontTableName(index);
    name.resize(20, ' ');
    return name;
}

// The fields of a text format that a layout holds: the font index and the
// measured character metrics are not among them.
void copyFormat(FONTOPTIONS& to, const FONTOPTIONS& from, int boxes) {
    to.FontSize = from.FontSize;
    to.FontColor = from.FontColor;
    to.FontOptions = from.FontOptions;
    // Entries from boxes upward keep what the target had.
    for (int i = 0; i < boxes; ++i) {
        to.BoxLCofs[i] = from.BoxLCofs[i];
        to.BoxURofs[i] = from.BoxURofs[i];
        to.BoxWidth[i] = from.BoxWidth[i];
        to.BoxHeight[i] = from.BoxHeight[i];
    }
}

}  // namespace

std::string DisplayLayoutName(int32_t index) {
    static const char* kFirst[8] = {"Custom Display Settings",
                                    "Standard Display Settings #1",
                                    "Standard Display Settings #2",
                                    "Standard Display Settings #3",
                                    "PLC Brick Spacing",
                                    "Vertical PLC I/O Or Terminal Strip",
                                    "Horizontal PLC I/O Or Terminal Strip",
                                    "DOS Quellorvane Version"};
    if (index >= 0 && index < 8) return kFirst[index];
    // Each spacing family has 15 entries numbered from 1: index 8 gives #1 and 22 gives #15, then
    // 23 and 38 start the next two at #1.
    if (index >= 8 && index <= 22) return "Proportional Spacing #" + std::to_string(index - 7);
    if (index >= 23 && index <= 37) return "Horizontal Spacing #" + std::to_string(index - 22);
    if (index >= 38 && index <= 52) return "Vertical Spacing #" + std::to_string(index - 37);
    return {};
}

void GetDisplayLayoutPreset(const DisplayLayoutTable& layouts, int32_t index, SYMBOLSIZE& size,
                            FONTOPTIONS& description, FONTOPTIONS& wireId, FONTOPTIONS& terminalId) {
    // Tested before the conversion to size_t, which would turn a negative index into a huge one.
    if (index < 0 || index >= static_cast<int32_t>(layouts.Layouts.size())) index = 1;
    const DisplayLayout& layout = layouts.Layouts[static_cast<size_t>(index)];
    size = layout.SymbolSize;
    copyFormat(description, layout.Description, 2);
    copyFormat(wireId, layout.WireId, 4);
    copyFormat(terminalId, layout.TerminalId, 4);
    // The indices are set here because copyFormat leaves them alone; the blanks that pad a stored
    // name are trimmed first.
    description.FontIndex = ADDFONTNAMETOFONTTABLE(TrimBlanks(layout.DescriptionFont).c_str());
    wireId.FontIndex = ADDFONTNAMETOFONTTABLE(TrimBlanks(layout.WireIdFont).c_str());
    terminalId.FontIndex = ADDFONTNAMETOFONTTABLE(TrimBlanks(layout.TerminalIdFont).c_str());
}

void SnapshotTextFormats(DisplayLayoutTable& layouts, const SYMBOLSIZE& size, const FONTOPTIONS& description,
                         const FONTOPTIONS& wireId, const FONTOPTIONS& terminalId) {
    DisplayLayout& custom = layouts.Layouts[0];
    layouts.CustomSet = -1;
    custom.SymbolSize = size;
    custom.DescriptionFont = fontName20(description.FontIndex);
    custom.WireIdFont = fontName20(wireId.FontIndex);
    custom.TerminalIdFont = fontName20(terminalId.FontIndex);
    copyFormat(custom.Description, description, 2);
    copyFormat(custom.WireId, wireId, 4);
    copyFormat(custom.TerminalId, terminalId, 4);
    // Summed last, so that the sum is taken over the values just stored.
    layouts.CustomChecksum = TextFormatSum(layouts);
}

}  // namespace qv::app
