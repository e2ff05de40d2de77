#pragma once

// The bytes of a ladder diagram file: header, fixed part, the count table
// and which blocks each version holds. Numbers are little-endian; records
// are stored in their packed form; positions in the file count from 1.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/rungcore/enums.h"
#include "engine/rungcore/records.h"

namespace rungcore::store::diagram_file {

using FileHeader = FILEHEADER;

inline constexpr int16_t kFileKind = 1;
inline constexpr int16_t kFileKindAlternative = 101;
inline constexpr uint8_t kEndMark[3] = {13, 10, 26};

// Versions are singles and compared as singles.
inline constexpr float kVersionWritten = 1.06f;
inline constexpr float kVersionSoundChannels = 1.06f;
inline constexpr float kVersionSwitchGroups = 1.05f;  // also grid references and 57-byte cells
inline constexpr float kVersionMultiCell = 1.04f;
inline constexpr float kVersionOldestRead = 1.03f;
inline constexpr float kVersionBeta = 1.02f;          // refused
inline constexpr float kVersionConvertedByProgram = 1.01f;

// The old DOS version's files begin with these letters in any case.
inline constexpr char kDosSignature[] = "THE QUELLORVANE";
inline constexpr size_t kDosSignatureLength = sizeof(kDosSignature) - 1;

inline constexpr size_t kFixedTextLength = 50;
inline constexpr int kReservedValues = 7;
inline constexpr int kPanelButtons = 20;
inline constexpr int kSoundChannels = 20;
inline constexpr size_t kSoundChannelSize = 372;
inline constexpr int kPictureSlots = 9;
inline constexpr size_t kCellPositionSize = 5;
inline constexpr int32_t kMaxStoredElements = 32767;

// The count table, numbered as in the file's documentation (1..24).
using Count = DiagramFileCount;

// What a file of one version holds beyond the oldest layout.
struct VersionGates {
    bool multiCell = false;      // counts 18..20 and the multi-cell block
    bool switchGroups = false;   // counts 10, 11 and the switch-group block
    bool gridReferences = false;
    bool currentCells = false;   // 57-byte cells instead of 42
    bool soundChannels = false;

    static VersionGates of(float version) {
        VersionGates g;
        g.multiCell = version >= kVersionMultiCell;
        g.switchGroups = g.gridReferences = g.currentCells = version >= kVersionSwitchGroups;
        g.soundChannels = version >= kVersionSoundChannels;
        return g;
    }
};

// The counts present in a file of these gates, in file order; a count the
// version lacks is absent, not 0.
inline std::vector<Count> countsInFile(const VersionGates& gates) {
    std::vector<Count> counts;
    for (int c = FILECOUNT_POWER_POINTS; c <= FILECOUNT_SLOTS; ++c) {
        const bool switchGroupCount = c == FILECOUNT_SWITCH_GROUP_MEMBERS || c == FILECOUNT_SWITCH_GROUP_RANGES;
        if (switchGroupCount && !gates.switchGroups) continue;
        if (c >= FILECOUNT_MULTICELL_SYMBOLS && c <= FILECOUNT_MULTICELL_TEXTS && !gates.multiCell) continue;
        counts.push_back(static_cast<Count>(c));
    }
    return counts;
}

}  // namespace rungcore::store::diagram_file
