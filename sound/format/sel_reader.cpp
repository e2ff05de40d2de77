/*
 * Reads a sound library file in two stages. SelLibrary::open checks the fixed part, a type word, a
 * record count and room for that many equal-sized headers, and on request indexSounds walks the
 * variable-length data behind them once, noting where each sound lies. After that header() needs
 * only arithmetic, while soundCount() and sound() answer from the index and so need a library
 * opened with sounds. Wave images stay in the file until sound() asks for one.
 */
#include "sound/format/sel_reader.h"

#include <cstring>

#include "sound/format/byte_io.h"
#include "sound/format/error_texts.h"

namespace rungcorese {

Result<int32_t> readLibraryType(const std::filesystem::path& path) {
    auto file = LibraryFile::open(path);
    if (!file.ok()) return file.failedAs<int32_t>();
    uint8_t bytes[4];
    if (!file.value().read(0, bytes, sizeof bytes))
        return Result<int32_t>::failure(text::kNotALibrary);
    return Result<int32_t>::success(readInt32(bytes));
}

Result<SelLibrary> SelLibrary::open(const std::filesystem::path& path, bool withSounds) {
    auto opened = LibraryFile::open(path);
    if (!opened.ok()) return opened.failedAs<SelLibrary>();
    LibraryFile& file = opened.value();

    uint8_t head[sel::kFileHeaderBytes];
    // The type is read on its own, before the count, so a file that holds the right type and then
    // ends is reported as cut short and not as something other than a library.
    if (!file.read(0, head, 4) || readInt32(head) != sel::kLibraryType) {
        return Result<SelLibrary>::failure(text::kNotALibrary);
    }
    if (!file.read(4, head + 4, 4)) return Result<SelLibrary>::failure(text::kHeadersPastEnd);
    const int32_t count = readInt32(head + 4);
    if (count <= 0) return Result<SelLibrary>::failure(text::kEmpty);
    // Widened to 64 bits before the multiplication, because a large count taken from the file
    // could overflow 32 bits and make the headers seem to fit.
    if (!file.fits(sel::kFileHeaderBytes, uint64_t(count) * sel::kRecordHeaderBytes)) {
        return Result<SelLibrary>::failure(text::kHeadersPastEnd);
    }

    SelLibrary library(std::move(file), count);
    if (withSounds) {
        if (std::string error = library.indexSounds(); !error.empty()) {
            return Result<SelLibrary>::failure(error);
        }
    }
    return Result<SelLibrary>::success(std::move(library));
}

// Returns an empty string on success, otherwise the error text. pos moves strictly forward over
// the data, and the two vectors stay in file order.
std::string SelLibrary::indexSounds() {
    uint64_t pos = sel::kFileHeaderBytes + uint64_t(count_) * sel::kRecordHeaderBytes;
    uint8_t tag[sel::kDataHeaderBytes];
    if (!file_.fits(pos, sizeof tag)) return text::kNoSoundData;
    if (!file_.read(pos, tag, sizeof tag)) return file_.error();
    if (std::memcmp(tag, sel::kDataTag, 4) != 0 || readInt32(tag + 4) != sel::kDataVersion) {
        return text::kUnknownSoundData;
    }
    pos += sizeof tag;

    // count_ is bounded by the file size (every header fits), so this
    // allocation is too; sounds_ grows only as entries are read.
    records_.reserve(static_cast<std::size_t>(count_));
    for (int32_t record = 1; record <= count_; ++record) {
        uint8_t bytes[4];
        if (!file_.read(pos, bytes, sizeof bytes)) return file_.error();
        pos += sizeof bytes;
        const int32_t sounds = readInt32(bytes);
        if (sounds < 0) return text::kBadSoundCount;
        if (sounds > sel::kMaxSoundsPerRecord) return text::kTooManySounds;
        // Pushed before the record's sounds are read, so sounds_.size() is the index of its first
        // one. Records with 2, 0 and 3 sounds get firstSound 0, 2 and 2.
        records_.push_back({sounds_.size(), sounds});
        for (int32_t i = 0; i < sounds; ++i) {
            uint8_t entry[sel::kSoundEntryBytes];
            if (!file_.read(pos, entry, sizeof entry)) return file_.error();
            pos += sizeof entry;
            const uint32_t length = readUint32(entry + 4);
            // The length comes from the file, so it is tested before pos moves past the image and
            // before it is stored.
            if (!file_.fits(pos, length)) return text::kSoundDataPastEnd;
            sounds_.push_back({readUint32(entry), pos, length});
            pos += length;
        }
    }
    // The last image must end exactly at the end of the file; a single byte left over fails the
    // open.
    return pos == file_.size() ? std::string() : std::string(text::kTrailingBytes);
}

Result<RecordHeaderBytes> SelLibrary::header(int32_t record) {
    if (record < 1 || record > count_)
        return Result<RecordHeaderBytes>::failure(text::kNoSuchRecord);
    RecordHeaderBytes bytes{};
    // Record 1 starts right after the file header, hence record - 1.
    const uint64_t offset = sel::kFileHeaderBytes + uint64_t(record - 1) * sel::kRecordHeaderBytes;
    if (!file_.read(offset, bytes.data(), bytes.size())) {
        return Result<RecordHeaderBytes>::failure(file_.error());
    }
    return Result<RecordHeaderBytes>::success(bytes);
}

int32_t SelLibrary::soundCount(int32_t record) const {
    // Tested against records_ and not count_, so a library opened without sounds gives -1 here
    // instead of an access past an empty vector.
    if (record < 1 || record > static_cast<int32_t>(records_.size())) return -1;
    return records_[static_cast<std::size_t>(record - 1)].soundCount;
}

Result<LibrarySound> SelLibrary::sound(int32_t record, int32_t sound) {
    const int32_t sounds = soundCount(record);
    if (sounds < 0) return Result<LibrarySound>::failure(text::kNoSuchRecord);
    if (sound < 1 || sound > sounds) return Result<LibrarySound>::failure(text::kNoSuchSound);
    const RecordEntry& entry = records_[static_cast<std::size_t>(record - 1)];
    // Both numbers start at 1: with firstSound 2, sound 3 of the record is sounds_[4].
    const SoundEntry& where = sounds_[entry.firstSound + static_cast<std::size_t>(sound - 1)];

    LibrarySound result;
    result.loops = (where.flags & sel::kFlagLoops) != 0;
    result.image.resize(where.length);  // checked against the file size when indexed
    if (!file_.read(where.offset, result.image.data(), where.length)) {
        return Result<LibrarySound>::failure(file_.error());
    }
    // Indexing checks only lengths, so a malformed wave image shows up here, when its sound is
    // asked for. The view holds offsets and not pointers, so it stays valid when the result is
    // moved.
    auto wave = parseWave(result.image);
    if (!wave.ok()) return wave.failedAs<LibrarySound>();
    result.wave = wave.value();
    return Result<LibrarySound>::success(std::move(result));
}

}  // namespace rungcorese
