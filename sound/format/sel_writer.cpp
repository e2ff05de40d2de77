/*
 * Builds a complete library file in memory. buildSelLibrary passes every record through
 * checkRecord before it writes a byte, then emits the parts in the order the reader walks them:
 * type and count, all headers, the data tag and version, and for each record its sound count
 * followed by flags, length and image per sound. The early checks are what let the writing loop
 * narrow sound counts and lengths to 32 bits without testing them again.
 */
#include "sound/format/sel_writer.h"

#include <limits>

#include "sound/format/byte_io.h"
#include "sound/format/fixed_text.h"
#include "sound/format/sel_layout.h"
#include "sound/format/wave.h"

namespace rungcorese {

namespace {

using Bytes = std::vector<uint8_t>;

// Returns an empty string when the record is acceptable. A text that fills its field exactly
// passes, and so does a record without sounds.
std::string checkRecord(const SelRecordSource& record, std::size_t number) {
    const std::string where = "record " + std::to_string(number) + ": ";
    if (record.soundName.size() > sel::kSoundNameBytes) return where + "sound name too long";
    if (record.classList.size() > sel::kClassListBytes) return where + "class list too long";
    if (record.description.size() > sel::kDescriptionBytes) return where + "description too long";
    if (record.notes.size() > sel::kNotesBytes) return where + "notes too long";
    if (record.sounds.size() > static_cast<std::size_t>(sel::kMaxSoundsPerRecord)) {
        return where + "more than 7 sounds";
    }
    for (const SelSoundSource& sound : record.sounds) {
        if (sound.waveImage.size() > std::numeric_limits<int32_t>::max())
            return where + "sound too long";
        // The view itself is dropped. The reader runs the same parser in SelLibrary::sound, so an
        // image accepted here is accepted there too.
        const auto wave = parseWave(sound.waveImage);
        if (!wave.ok()) return where + wave.error();
    }
    return {};
}

void appendHeader(Bytes& out, const SelRecordSource& record) {
    char header[sel::kRecordHeaderBytes];
    // Covers the whole header, the four text fields included, so it has to come before they are
    // written.
    putField(header, sel::kRecordHeaderBytes, "");
    putField(header, sel::kSoundNameBytes, record.soundName);
    putField(header + sel::kClassListOffset, sel::kClassListBytes, record.classList);
    putField(header + sel::kDescriptionOffset, sel::kDescriptionBytes, record.description);
    putField(header + sel::kNotesOffset, sel::kNotesBytes, record.notes);
    out.insert(out.end(), header, header + sizeof header);
}

}  // namespace

Result<Bytes> buildSelLibrary(const std::vector<SelRecordSource>& records) {
    if (records.empty()) return Result<Bytes>::failure("a library needs at least one record");
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (std::string error = checkRecord(records[i], i + 1); !error.empty()) {
            return Result<Bytes>::failure(error);
        }
    }

    Bytes out;
    appendInt32(out, sel::kLibraryType);
    appendInt32(out, static_cast<int32_t>(records.size()));
    // The headers stand together ahead of the sound data, which lets the reader find one by
    // multiplication alone.
    for (const SelRecordSource& record : records) appendHeader(out, record);
    out.insert(out.end(), sel::kDataTag, sel::kDataTag + 4);
    appendInt32(out, sel::kDataVersion);
    for (const SelRecordSource& record : records) {
        appendInt32(out, static_cast<int32_t>(record.sounds.size()));
        for (const SelSoundSource& sound : record.sounds) {
            appendUint32(out, sound.loops ? sel::kFlagLoops : 0u);
            appendUint32(out, static_cast<uint32_t>(sound.waveImage.size()));
            out.insert(out.end(), sound.waveImage.begin(), sound.waveImage.end());
        }
    }
    // The total depends on every image, so it is tested on the finished bytes, which are dropped
    // if they exceed the limit.
    if (out.size() > sel::kMaxLibraryBytes) return Result<Bytes>::failure("library too large");
    return Result<Bytes>::success(std::move(out));
}

}  // namespace rungcorese
