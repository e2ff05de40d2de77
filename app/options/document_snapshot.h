#pragma once

// What the diagram options dialog may change in the open diagram before Ok
// and Cancel must put back exactly: the legend (objects, texts, texts as
// loaded, fonts, size and place, flag) with the pictures of the picture
// slots (their files and bitmaps), the diagram's font table, and the
// modified flags.

#include <QImage>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/core/context/modified_flags.h"
#include "engine/rungcore/records.h"

namespace qv::app {

class AppContext;

inline constexpr int32_t kPictureSlotCount = 9;

struct DocumentSnapshot {
    ModifiedFlags Flags;
    std::string LegendFlag;
    std::vector<SYMBOLDRAWEDIT> Objects;
    std::vector<std::string> Texts;
    std::vector<std::string> TextsAsLoaded;
    std::vector<std::string> Fonts;
    int32_t Width = 0, Height = 0, XOffset = 0, YOffset = 0;
    std::vector<std::string> DiagramFonts;

    // One picture slot: its file in the work folder and the bitmap the
    // engine draws it from.
    struct Slot {
        std::optional<std::vector<uint8_t>> File;
        int32_t Bitmap = 0;
        QImage Picture;
    };
    std::array<Slot, kPictureSlotCount + 1> Slots{};  // 1..9
};

// Legend text n and legend font name n as the engine holds them (8-bit).
std::string LegendText(int32_t n);
std::string LegendFontName(int32_t n);

DocumentSnapshot TakeDocumentSnapshot(const AppContext& app);
void RestoreDocumentSnapshot(AppContext& app, const DocumentSnapshot& snapshot);

// Only the legend's own part, as the legend tab restores it.
void RestoreLegendSnapshot(AppContext& app, const DocumentSnapshot& snapshot);

}  // namespace qv::app
