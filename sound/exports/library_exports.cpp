// Reading library files for the program: types, record headers, sound
// counts, class checks, extracting and previewing a sound.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/files/app_folders.h"
#include "platform/files/atomic_save.h"
#include "platform/files/file_names.h"
#include "platform/files/runtime_errors.h"
#include "sound/channels/sound_state.h"
#include "sound/exports/text_args.h"
#include "sound/format/class_list.h"
#include "sound/format/error_texts.h"
#include "sound/format/fixed_text.h"
#include "sound/format/sel_reader.h"
#include "sound/library/library_paths.h"
#include "sound/playback/preview.h"
#include "sound/rungcorese.h"

using namespace rungcorese;

namespace {

// Resolves the path first and passes a failure on with its error text, so callers have one result
// to check. Callers that need only record headers pass false for withSounds; those that count or
// read sounds pass true.
Result<SelLibrary> openLibrary(const char* libraryPath, bool withSounds) {
    auto path = resolveLibraryPath(textArg(libraryPath));
    if (!path.ok()) return path.failedAs<SelLibrary>();
    return SelLibrary::open(path.value(), withSounds);
}

// Shared by extracting and previewing. The library type is compared before the path is resolved,
// so an unsupported type costs no file access.
Result<LibrarySound> readSound(const char* libraryPath, int32_t libraryType, int32_t record,
                               int32_t sound) {
    if (libraryType != sel::kLibraryType)
        return Result<LibrarySound>::failure(text::kBadLibraryType);
    auto library = openLibrary(libraryPath, true);
    if (!library.ok()) return library.failedAs<LibrarySound>();
    return library.value().sound(record, sound);
}

// Output arguments are optional: a null pointer is skipped.
void setOutput(int32_t* out, int32_t value) {
    if (out) *out = value;
}

}  // namespace

// 0 stands for every failure, whether the path could not be resolved or the type could not be
// read.
RUNGCORESE_API int32_t GETLIBRARYTYPE(const char* libraryPath) {
    auto path = resolveLibraryPath(textArg(libraryPath));
    if (!path.ok()) return 0;
    auto type = readLibraryType(path.value());
    return type.ok() ? type.value() : 0;
}

// Returns the error text's length, so 0 means success. The header is filled only after every check
// has passed; on failure the caller's structure keeps what it held. A null header is allowed and
// merely tests that the record can be read.
RUNGCORESE_API int32_t GETLIBRARYRECORDHEADER(const char* libraryPath, int32_t libraryType,
                                              int32_t record, SOUNDLIBRARYRECORDHEADER* header,
                                              char* errorText, int32_t errorTextSize) {
    if (libraryType != sel::kLibraryType)
        return giveText(text::kBadLibraryType, errorText, errorTextSize);
    auto library = openLibrary(libraryPath, false);
    if (!library.ok()) return giveText(library.error(), errorText, errorTextSize);
    auto bytes = library.value().header(record);
    if (!bytes.ok()) return giveText(bytes.error(), errorText, errorTextSize);
    // The copy below takes the size of the structure, so the structure must match the file's 404
    // header bytes exactly. Padding or a new field would stop the build here and not shift fields
    // silently.
    static_assert(sizeof(SOUNDLIBRARYRECORDHEADER) == sel::kRecordHeaderBytes);
    if (header) std::memcpy(header, bytes.value().data(), sizeof *header);
    // Giving an empty text still writes the terminator, so a message left in the buffer by an
    // earlier call disappears.
    return giveText("", errorText, errorTextSize);
}

// A failure gives -1, which keeps it apart from a record that holds 0 sounds.
RUNGCORESE_API int32_t GETTOTALWAVFILESINRECORD(const char* libraryPath, int32_t record) {
    auto library = openLibrary(libraryPath, true);
    if (!library.ok()) return -1;
    // Counted sounds must also be playable, so a caller that goes on to
    // extract one is not let down.
    const int32_t count = library.value().soundCount(record);
    // Sounds are numbered from 1, so the last one has the number count. A single unreadable sound
    // makes the whole answer -1.
    for (int32_t sound = 1; sound <= count; ++sound) {
        if (!library.value().sound(record, sound).ok()) return -1;
    }
    return count;
}

RUNGCORESE_API int32_t EXTRACTWAVFILEFROMLIBRARY(const char* libraryPath, int32_t libraryType,
                                                 int32_t record, int32_t sound,
                                                 const char* waveFileName, int32_t* fileBytes,
                                                 int32_t* samplesPerSecond, int32_t* milliseconds) {
    // The outputs are zeroed before any check, so each early return below leaves zeros and not the
    // caller's old values.
    setOutput(fileBytes, 0);
    setOutput(samplesPerSecond, 0);
    setOutput(milliseconds, 0);
    const std::string name = textArg(waveFileName);
    // Joining an absolute name to a folder path would replace the folder, so only a bare file name
    // may reach the join below. The check also comes before the library is read.
    if (!qv::isBareFileName(name)) return 0;
    auto wave = readSound(libraryPath, libraryType, record, sound);
    if (!wave.ok()) return 0;

    std::filesystem::path folder;
    {
        // The lock covers only the copying of the folder path. Reading the library and writing the
        // file happen outside it, so other sound calls need not wait for the disk.
        SoundState& state = soundState();
        std::lock_guard lock(state.mutex);
        folder = state.tempFolder;
    }
    if (folder.empty()) folder = qv::tempFolder();
    const std::vector<uint8_t>& image = wave.value().image;
    // A file of the program's own temporary folder: never written through
    // a link.
    const int32_t result = qv::saveAtomically(folder / name, [&](std::FILE* file) {
        return std::fwrite(image.data(), 1, image.size(), file) == image.size()
                   ? 0
                   : qv::runtimeErrorFromErrno(errno);
    }, nullptr, qv::NameLinks::Never);
    if (result != 0) return 0;

    const WaveFormat& format = wave.value().wave.format;
    // One frame is blockAlign bytes. For 16-bit mono at 22050 samples per second, 44100 data bytes
    // make 22050 frames, which gives 1000 milliseconds. Dividing as double keeps the fraction
    // until lround rounds the final result.
    const double frames = static_cast<double>(wave.value().wave.dataBytes) / format.blockAlign();
    setOutput(fileBytes, static_cast<int32_t>(image.size()));
    setOutput(samplesPerSecond, format.sampleRate);
    setOutput(milliseconds, static_cast<int32_t>(std::lround(frames * 1000.0 / format.sampleRate)));
    return 1;
}

RUNGCORESE_API int32_t PLAYSOUNDPREVIEW(const char* libraryPath, int32_t libraryType,
                                        int32_t record, int32_t sound) {
    // The sound is read before the lock is taken, so a slow file does not hold up calls for sounds
    // already playing.
    auto wave = readSound(libraryPath, libraryType, record, sound);
    if (!wave.ok()) return 0;
    SoundState& state = soundState();
    std::lock_guard lock(state.mutex);
    if (!state.output) return 0;
    return playPreview(*state.output, std::move(wave.value())) ? 1 : 0;
}

RUNGCORESE_API int32_t STARTSOUNDPREVIEW(const char* libraryPath, int32_t libraryType,
                                         int32_t record, int32_t sound, int32_t* milliseconds) {
    setOutput(milliseconds, 0);
    auto wave = readSound(libraryPath, libraryType, record, sound);
    if (!wave.ok()) return 0;
    SoundState& state = soundState();
    std::lock_guard lock(state.mutex);
    // Placed after the read, so a sound that cannot be read leaves the running preview alone. From
    // here on the old preview is gone, even if the output is missing or the new one fails to
    // start.
    state.preview.release();
    if (!state.output) return 0;
    // The length must be taken now, because the next statement moves the sound away. It reaches
    // the caller only once the preview has started; otherwise milliseconds stays 0.
    const int32_t length = soundMilliseconds(wave.value());
    if (!startPreview(state.preview, std::move(wave.value()))) return 0;
    setOutput(milliseconds, length);
    return 1;
}

RUNGCORESE_API int32_t GETSOUNDPREVIEWSTATUS(void) {
    SoundState& state = soundState();
    std::lock_guard lock(state.mutex);
    // A preview is asked about as sound 1, and the count is checked first so that status is not
    // called on an empty set. The whole chain decides between 1 and 0.
    return state.output && state.preview.count() > 0 && state.preview.status(1) != 0 ? 1 : 0;
}

// Also answers 1 when no preview was there to stop.
RUNGCORESE_API int32_t STOPSOUNDPREVIEW(void) {
    SoundState& state = soundState();
    std::lock_guard lock(state.mutex);
    state.preview.release();
    return 1;
}

// One shared class type is enough: a wanted list "2,3" matches a record offering "3,4", while "5"
// does not. Any failure answers 0, the same as a record that does not support the classes.
RUNGCORESE_API int32_t SOUNDSUPPORTSSYMBOLCLASS(const char* classList, const char* libraryPath,
                                                int32_t libraryType, int32_t record) {
    if (libraryType != sel::kLibraryType) return 0;
    auto library = openLibrary(libraryPath, false);
    if (!library.ok()) return 0;
    auto header = library.value().header(record);
    if (!header.ok()) return 0;
    const std::vector<int32_t> wanted = parseClassList(textArg(classList));
    // A list without class types asks for nothing in particular, so every record fits. The record
    // must still exist, because its header was read first.
    if (wanted.empty()) return 1;
    const std::vector<int32_t> offered = parseClassList(
        trimmedField(header.value().data() + sel::kClassListOffset, sel::kClassListBytes));
    return sharesClassType(wanted, offered) ? 1 : 0;
}

// The answer is the length of the full text even when the buffer is too small, so a call with a
// null buffer measures it. The buffer needs one byte more for the terminator.
RUNGCORESE_API int32_t GETSTRINGOFSYMBOLCLASSESTHATSUPPORTSOUND(char* buffer, int32_t bufferSize) {
    return giveText(std::string(kSymbolClassesWithSound), buffer, bufferSize);
}
