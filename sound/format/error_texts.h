/*
 * Holds the wording of the library's failures in one place, so that readers and exports can return
 * the same text for the same problem.
 */
#pragma once

// Error texts of the library, shown to the user after the program's own
// lead-in ("The following error occurred ...").
namespace rungcorese::text {

inline constexpr const char* kBadLibraryName = "The sound effect library name is not valid.";
// Used only when the system says the path does not exist; other failures to open a file give the
// system's own text.
inline constexpr const char* kFileNotFound = "File not found";
// Also the answer when the opened file's details cannot be read.
inline constexpr const char* kNotAFile = "The sound effect library is not a file.";
// The limit is sel::kMaxLibraryBytes, 1 GiB; a file of exactly that size is still accepted.
inline constexpr const char* kTooLarge = "The sound effect library file is too large.";
inline constexpr const char* kNotALibrary = "The file is not a sound effect library.";
inline constexpr const char* kBadLibraryType = "The library type is not supported.";
inline constexpr const char* kEmpty = "The library is empty.";
inline constexpr const char* kHeadersPastEnd =
    "The library's record headers run past the end of the file.";
inline constexpr const char* kNoSoundData = "The library holds no sound data.";
inline constexpr const char* kUnknownSoundData =
    "The library's sound data is in a form this program does not read.";
// Also reported when a file gets shorter while it is being read.
inline constexpr const char* kSoundDataPastEnd =
    "The library's sound data runs past the end of the file.";
// The 7 repeats sel::kMaxSoundsPerRecord as plain text, so a change to that limit must be made
// here too.
inline constexpr const char* kTooManySounds = "A sound effect record holds more than 7 sounds.";
inline constexpr const char* kBadSoundCount = "A sound effect record has a negative sound count.";
inline constexpr const char* kTrailingBytes =
    "The library's sound data does not end where the file ends.";
inline constexpr const char* kNoSuchRecord =
    "The sound effect record does not exist in the library.";
inline constexpr const char* kNoSuchSound = "The sound does not exist in the sound effect record.";
inline constexpr const char* kBadWave = "A sound in the library is not a PCM wave sound.";
// Loading a channel gives this while no output is open.
inline constexpr const char* kNotInitialized = "The sound effects have not been initialized.";
inline constexpr const char* kBadChannel = "The sound channel number is not valid.";
inline constexpr const char* kNoSoundAssigned = "The channel has no sound effect assigned.";
inline constexpr const char* kNoSoundsInRecord = "The sound effect record holds no sounds.";
inline constexpr const char* kPlaybackFailed = "The sound could not be prepared for playing.";

}  // namespace rungcorese::text
