#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "app/symbols/library/library_file.h"

namespace qv::app {

// Called with a percentage for the progress window; may be empty.
using ProgressReport = std::function<void(int32_t percent)>;

// The largest total of drawing objects one library may hold.
inline constexpr int32_t kLibraryCapacity = 32767;
// The largest block moved at once when bytes are shifted.
inline constexpr int64_t kShiftChunk = 32767;

// Moves every byte from `start` to the end of the file by `distance`, in
// chunks of at most 32767 bytes: from the end backwards for a positive
// distance (the file grows), from `start` forwards for a negative one (the
// file keeps its size; the caller truncates). False when a read or write
// failed.
bool ShiftFileTail(LibraryFile& file, int64_t start, int64_t distance);

// Removes symbol n (1-based) in place: its index entry and its whole record
// (Length + 1 bytes), then lowers the positions of the records behind it.
// `error` is 0, or -1 when anything failed.
void DeleteSymbolEntry(LibraryFile& file, int32_t n, int32_t& error);

// The total of drawing objects of the library (summed in 32 bits) and, in
// `percent`, that total as a whole percentage of 32767: never 100 below the
// capacity, never 0 above nothing, capped at 100 above it. The progress is
// base + i / count x span for symbol i when base is 0 or more.
int32_t GetLibraryFill(const LibraryFile& file, int32_t& percent, int32_t progressBase,
                       int32_t progressSpan, int32_t& error,
                       const ProgressReport& progress = {});

// Rewrites the 50 description bytes of folder/name.SLB. A failure asks
// Retry/Cancel naming `shownDescription` (the library open in the library
// window). 0 when the description was written.
int32_t SetLibraryDescription(const std::string& folder, const std::string& name,
                              const std::string& description,
                              const std::string& shownDescription);

// The same on the library file itself (the loaded file, whatever the case
// or extension of its name).
int32_t SetLibraryDescriptionAt(const std::filesystem::path& path, const std::string& description,
                                const std::string& shownDescription);

// "The library [<description>] is currently in use by another user or is
// locked. Unable to access it at this time." with the given buttons; the
// description 8-bit, as stored.
int32_t ShowLibraryInUse(const std::string& description, int32_t buttons);

// base + i / count x span, rounded halves to even.
int32_t ProgressPercent(int32_t base, int32_t span, int32_t i, int32_t count);

}  // namespace qv::app
