#pragma once

#include <cstddef>
#include <cstdint>

// Sound-effect library file (.sel). Numbers are int32 little-endian; texts
// are fixed 8-bit (Windows-1252) fields, blank padded. The program reads the
// type, the count and the record headers itself; everything from offset D on
// is this library's own layout.
//
//   offset        size      field
//   0             4         library type: 1
//   4             4         record count N, at least 1
//   8             404 x N   record headers (records numbered from 1):
//                             sound name 52, class list 100, description 100,
//                             notes 100, reserved 52
//   D = 8 + 404N  4         "QVSD", marks sound data of this layout
//   D + 4         4         layout version: 1
//   D + 8         ...       for each record 1..N in order:
//                             sound count S, 0..7
//                             S times: flags (bit 0: the sound loops)
//                                      length L of the wave image in bytes
//                                      L bytes: a RIFF WAVE file, PCM 8- or
//                                      16-bit, mono or stereo
//   The file ends right after the last record's last sound.
//
// sel_reader.cpp and sel_writer.cpp are the two sides of this layout.
namespace rungcorese::sel {

inline constexpr int32_t kLibraryType = 1;
inline constexpr std::size_t kFileHeaderBytes = 8;
inline constexpr std::size_t kRecordHeaderBytes = 404;
inline constexpr std::size_t kSoundNameBytes = 52;
inline constexpr std::size_t kClassListBytes = 100;
inline constexpr std::size_t kClassListOffset = 52;
inline constexpr std::size_t kDescriptionBytes = 100;
inline constexpr std::size_t kDescriptionOffset = 152;
inline constexpr std::size_t kNotesBytes = 100;
inline constexpr std::size_t kNotesOffset = 252;
inline constexpr char kDataTag[4] = {'Q', 'V', 'S', 'D'};
inline constexpr int32_t kDataVersion = 1;
inline constexpr std::size_t kDataHeaderBytes = 8;
inline constexpr int32_t kMaxSoundsPerRecord = 7;
inline constexpr uint32_t kFlagLoops = 1;
inline constexpr std::size_t kSoundEntryBytes = 8;  // flags, length

// Larger files are refused before anything is read from them.
inline constexpr uint64_t kMaxLibraryBytes = uint64_t{1} << 30;

}  // namespace rungcorese::sel
