#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/rungcore/records.h"
#include "engine/store/diagram_store.h"
#include "engine/store/sound_channels.h"

namespace rungcore::store {

// A legend picture's bytes, by slot 1..9.
struct SlotPicture {
    int32_t slot = 0;
    std::vector<uint8_t> bytes;
};

// Everything a diagram file holds besides the arrays of the store: what the
// writer is given and what the reader stages before the engine's diagram is
// replaced.
struct DiagramFileParts {
    std::array<std::string, 3> texts;
    std::array<DISPLAY, 3> display{};
    std::array<SYMBOLSIZE, 3> symbolSize{};
    std::array<FONTOPTIONS, 3> formats100{};  // description, wire id, terminal id
    DIAGRAMSIZE size{};
    uint8_t connection = 0;
    uint8_t noConnection = 0;
    SoundChannelSet channels{};
    // Count 24: picture objects showing a slot; only 0 or not 0 matters.
    int32_t pictureObjects = 0;
    std::vector<SlotPicture> pictures;
    // Written for an edit's judge, not for a file: every cell's highlight
    // left out (what is selected is not what the diagram holds), and with
    // `unbounded` every count and length in 32 bits, so that a diagram too
    // large for the file's fields is still told apart from another.
    bool leaveSelectionOut = false;
    bool unbounded = false;
};

// A file read completely into staging, not yet the engine's diagram.
struct DiagramImage {
    float version = 0.0f;
    DiagramStore store;
    DiagramFileParts parts;
    bool multiCellRepaired = false;
    // The font check: text boxes and formats naming no font get "Arial";
    // window 0's copy of a repaired format follows when the image goes in.
    bool fontsRepaired = false;
    int32_t arialFont = 0;
    std::array<bool, 3> window0FormatRepaired{};
};

}  // namespace rungcore::store
