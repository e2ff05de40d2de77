#pragma once

// The global data file "TQXGLB.DAT": class-type names and colours, hot-area
// names, line-style defaults of the drawing tools, drawing-object type
// names, the display layouts and the tool-window placements. The program
// only reads it; the file ships with it.

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/rungcore/records.h"

namespace qv::app {

inline constexpr float kGlobalDataFileVersion = 1.3f;

struct ClassTypeEntry {
    std::string Name;
    int16_t ForeColor = 0;  // QB colour index
    int16_t BackColor = 0;
};

// One display layout: the symbol size and the three cell-text formats
// (description, wire id, terminal id), each with a 20-character font name.
struct DisplayLayout {
    SYMBOLSIZE SymbolSize{};
    FONTOPTIONS Description{};
    std::string DescriptionFont;
    FONTOPTIONS WireId{};
    std::string WireIdFont;
    FONTOPTIONS TerminalId{};
    std::string TerminalIdFont;
};

// Element 0 the custom layout, 1..52 the presets.
struct DisplayLayoutTable {
    int32_t CustomSet = 0;
    int32_t CustomChecksum = 0;
    std::array<DisplayLayout, 53> Layouts{};
};

#pragma pack(push, 1)
struct ToolWindowPlacement {
    uint8_t Unused[40];
    int32_t Left;
    int32_t Top;
    int32_t Width;
    int32_t Height;
    int32_t Visible;  // -1 shown, 0 hidden
};
#pragma pack(pop)
static_assert(sizeof(ToolWindowPlacement) == 60);

struct GlobalData {
    float Version = kGlobalDataFileVersion;
    std::array<int16_t, 5> Unused{};
    std::array<ClassTypeEntry, 21> ClassTypeTable{};       // 1..20
    std::array<std::string, 12> HotAreaNames{};            // 0..11, 15 characters each
    std::array<std::array<uint8_t, 2>, 5> DrawingObjectStyleDefaults{};
    std::array<std::string, 21> DrawingObjectTypeNames{};  // 1..20
    DisplayLayoutTable DisplayLayouts{};
    std::array<ToolWindowPlacement, 6> ToolWindowPlacements{};  // 1..5
    float CheckValue = 12345.543f;
};

std::vector<uint8_t> EncodeGlobalDataFile(const GlobalData& data);

// Reads the file's bytes; 0 when every table was there (the check value is
// the caller's to judge), else 62 (input past end) for a file too short,
// or 9 for a text length that cannot be.
int32_t DecodeGlobalDataFile(std::span<const uint8_t> bytes, GlobalData& data);

// Reads the file read-only; 0 or the run-time error number.
int32_t ReadGlobalDataFile(const std::filesystem::path& path, GlobalData& data);

}  // namespace qv::app
