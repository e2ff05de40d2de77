#pragma once

// The pictures the symbol library window draws: the frame-1 picture of
// every symbol of the loaded library, converted once per load into one
// array of drawing steps, and the frames of one symbol for the tool tip.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "app/symbols/library/library_edits.h"
#include "app/symbols/library/library_file.h"
#include "app/symbols/library/library_index.h"
#include "engine/rungcore/records.h"

namespace qv::app {

// Items first..last of a picture array; {0, -1} for none.
struct PictureRange {
    int32_t First = 0;
    int32_t Last = -1;
    bool empty() const { return Last < First; }
};

struct LibraryPictures {
    std::vector<SYMBOLDRAW_PACKED> Items = std::vector<SYMBOLDRAW_PACKED>(1);  // element 0 unused
    std::vector<PictureRange> Symbols = std::vector<PictureRange>(1);        // 1..n
};

// Reads the frame-1 pictures of symbols 1..count; false when a record
// cannot be read. Progress runs from base over span when base >= 0.
bool LoadLibraryPictures(const LibraryFile& file, const std::vector<LibraryIndexEntry>& index,
                         int32_t count, LibraryPictures& pictures, int32_t progressBase,
                         int32_t progressSpan, const ProgressReport& progress = {});

// Every frame of one symbol (1-based number) of a library file, for the
// tool tip: the items frame by frame and each frame's range (1..frames).
struct SymbolFrames {
    std::vector<SYMBOLDRAW> Items = std::vector<SYMBOLDRAW>(1);
    std::vector<PictureRange> Frames = std::vector<PictureRange>(1);
    int32_t frameCount() const { return static_cast<int32_t>(Frames.size()) - 1; }
};
// 0 ok; -1 after "error ..." was shown.
int32_t LoadSymbolFramesInAnimationArray(const std::filesystem::path& path, int32_t number,
                                         SymbolFrames& frames);

// Hands the pictures to the engine's library picture data (LIBPICDATA),
// from which the library window draws.
void StoreLibraryPicturesInEngine(const LibraryPictures& pictures);

// Draws items first..last into the device context at (x, y): not turned,
// enabled, no mask, the screen scheme.
void DrawLibraryPicture(int32_t dc, const SYMBOLDRAW_PACKED* items, PictureRange range, int32_t x,
                        int32_t y, float zoom);

}  // namespace qv::app
