#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "sound/format/library_file.h"
#include "sound/format/result.h"
#include "sound/format/sel_layout.h"
#include "sound/format/wave.h"

namespace rungcorese {

using RecordHeaderBytes = std::array<char, sel::kRecordHeaderBytes>;

// One sound of a record: its wave image, checked, and where its samples lie.
struct LibrarySound {
    bool loops = false;
    std::vector<uint8_t> image;
    WaveView wave;
};

// The first int32 of a file, whatever follows it.
Result<int32_t> readLibraryType(const std::filesystem::path& path);

// A library file opened for reading (layout in sel_layout.h). Opening checks
// the type, the count and that the record headers lie inside the file; with
// `withSounds` it also walks the sound data and checks every count, length
// and the file's end, so later reads cannot go astray.
class SelLibrary {
public:
    static Result<SelLibrary> open(const std::filesystem::path& path, bool withSounds);

    int32_t recordCount() const { return count_; }
    // Records are numbered from 1.
    Result<RecordHeaderBytes> header(int32_t record);
    // Only after opening with sounds: -1 for a record outside 1..N.
    int32_t soundCount(int32_t record) const;
    // Reads sound 1..count of a record and checks its wave image.
    Result<LibrarySound> sound(int32_t record, int32_t sound);

private:
    struct SoundEntry {
        uint32_t flags;
        uint64_t offset;
        uint32_t length;
    };
    struct RecordEntry {
        std::size_t firstSound;
        int32_t soundCount;
    };

    SelLibrary(LibraryFile file, int32_t count) : file_(std::move(file)), count_(count) {}
    std::string indexSounds();

    LibraryFile file_;
    int32_t count_;
    std::vector<RecordEntry> records_;
    std::vector<SoundEntry> sounds_;
};

}  // namespace rungcorese
