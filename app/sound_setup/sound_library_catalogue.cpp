/*
 * Finds sound libraries on disk and reads their directory of sounds without loading the sound
 * library itself. A file starts with two little-endian 32-bit values, its type and its record
 * count, and the record headers follow from byte 8. ListSoundLibraries looks only at the type;
 * ReadLibrarySounds takes the count and walks the headers, keeping the sounds whose class list
 * passes the filter.
 */
#include "app/sound_setup/sound_library_catalogue.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/sound_setup/sound_channel_texts.h"
#include "platform/files/regular_file.h"
#include "platform/files/runtime_errors.h"
#include "platform/text/cp1252.h"
#include "sound/rungcorese.h"

namespace qv::app {

namespace {

namespace fs = std::filesystem;

constexpr size_t kHeaderBytes = sizeof(SOUNDLIBRARYRECORDHEADER);
// ReadLibrarySounds looks for ClassList at offset kNameBytes, so that field must directly follow
// SoundName in the header.
constexpr size_t kNameBytes = sizeof SOUNDLIBRARYRECORDHEADER{}.SoundName;
constexpr size_t kClassListBytes = sizeof SOUNDLIBRARYRECORDHEADER{}.ClassList;

// A bare ".sel" is refused, as it would leave an empty name.
bool hasSelExtension(const std::string& name) {
    return name.size() > 4 && UpperAscii(name.substr(name.size() - 4)) == ".SEL";
}

// Puts the value together byte by byte, whatever the machine's byte order: 2C 01 00 00 gives 300.
int32_t le32(const unsigned char* bytes) {
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                                static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
}

// The text of a failed read: past the end, or what the system said.
std::string readError(std::FILE* file) {
    return RunTimeErrorText(std::ferror(file) ? runtimeErrorFromErrno(errno) : kErrInputPastEnd);
}

// The file's first 32-bit value; 0 when it has fewer than four bytes.
int32_t libraryType(const fs::path& file) {
    ReadFile in;
    std::array<unsigned char, 4> bytes{};
    if (openRegularFileToRead(file, in) != 0 || std::fread(bytes.data(), 1, bytes.size(), in.get()) != bytes.size()) return 0;
    return le32(bytes.data());
}

}  // namespace

std::vector<SoundLibraryFile> ListSoundLibraries(const std::vector<fs::path>& folders) {
    std::vector<SoundLibraryFile> libraries;
    const auto known = [&libraries](const std::string& name) {
        return std::any_of(libraries.begin(), libraries.end(), [&name](const SoundLibraryFile& library) {
            return UpperAscii(library.Name) == UpperAscii(name);
        });
    };
    for (const fs::path& folder : folders) {
        std::error_code ec;
        // A folder that is missing or fails midway only ends its own walk; the libraries found so
        // far stay.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string file = it->path().filename().string();
            std::error_code entry;
            // The second check of the error code matters: a failed file_size returns a huge value,
            // not 0.
            if (!hasSelExtension(file) || !it->is_regular_file(entry) || entry || it->file_size(entry) == 0 || entry)
                continue;
            if (libraryType(it->path()) != 1) continue;
            const std::string name = utf8ToCp1252(file.substr(0, file.size() - 4));
            if (!TrimBlanks(name).empty() && !known(name)) libraries.push_back({name, it->path()});
        }
    }
    // Sorting waits until all folders are read, because folder order decides which of two equal
    // names is kept.
    std::sort(libraries.begin(), libraries.end(), [](const SoundLibraryFile& a, const SoundLibraryFile& b) {
        return UpperAscii(a.Name) < UpperAscii(b.Name);
    });
    return libraries;
}

std::string ReadLibrarySounds(const fs::path& file, const std::vector<double>& filter,
                              std::vector<LibrarySoundEntry>& sounds) {
    sounds.clear();
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return kLibraryFileNotFound;
    ReadFile in;
    if (const int32_t error = openRegularFileToRead(file, in)) return RunTimeErrorText(error);

    std::array<unsigned char, 8> start{};
    if (std::fread(start.data(), 1, start.size(), in.get()) != start.size()) return readError(in.get());
    const int32_t count = le32(start.data() + 4);
    if (count <= 0) return kLibraryEmpty;
    // A count beyond the file ends at its end with a read error.
    std::array<char, kHeaderBytes> header{};
    // The counter also advances over sounds the filter drops, so Record stays the position in the
    // file: record 3 begins at byte 8 + 2 * kHeaderBytes.
    for (int32_t record = 1; record <= count; ++record) {
        if (std::fread(header.data(), 1, header.size(), in.get()) != header.size()) return readError(in.get());
        const std::string classes = TrimmedField(header.data() + kNameBytes, kClassListBytes);
        if (!ClassListPassesFilter(classes, filter)) continue;
        sounds.push_back({TrimmedField(header.data(), kNameBytes), record});
    }
    return {};
}

}  // namespace qv::app
