#pragma once

// How the sound windows name the twenty channels and read what their sounds
// are: the names and class lists of library records, and the class filters
// of the channels.

#include <QString>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/util/fixed_text.h"
#include "sound/rungcorese.h"

namespace qv::app {

inline constexpr const char* kNoneText = "<None>";

// Library and sound names are kept in their 8-bit form, as records store
// them: shown on screen, and made into paths, through these.
QString ShownText(const std::string& text);
std::filesystem::path LibraryFilePath(const std::filesystem::path& folder, const std::string& libraryFile);

// "Main Breaker Sound", "Background Sound", "Channel # 1" .. "Channel # 18".
std::string ChannelDescription(int32_t channel);

// The class filter of the sounds a channel may take: "-1" for the main
// breaker, "-2" for the background, the symbol classes with sounds for the
// others.
std::string ChannelClassFilter(int32_t channel);

// The channel's library file name, trimmed (a zeroed record names none).
std::string ChannelLibraryName(const SOUNDEFFECTCHANNEL& record);
// The sound name the library gave the channel when it loaded it, trimmed.
std::string ChannelLoadedSoundName(const SOUNDEFFECTCHANNEL& record);

// What a record header says of its sound, both texts trimmed.
struct SoundRecordInfo {
    std::string SoundName;
    std::string ClassList;
};

// Reads the header of record `record` of the library file `libraryFile` in
// the folder through the sound library; nullopt when it reports an error.
std::optional<SoundRecordInfo> ReadSoundRecordInfo(const std::filesystem::path& folder,
                                                   const std::string& libraryFile, int32_t record);

// The texts between the commas of a class list, once the list is trimmed;
// none for an empty list.
std::vector<std::string> SplitClassList(std::string_view list);
// Two class lists are the same when both have elements, as many, and equal
// texts in order.
bool SameClassLists(std::string_view a, std::string_view b);
// True when an element of the list, read as a number, equals `value`.
bool ClassListHas(std::string_view list, double value);
// True when a value of the filter equals, as a number, an element of the
// list; an empty filter takes every list.
bool ClassListPassesFilter(std::string_view list, const std::vector<double>& filter);
// The filter's values, split at commas and read as numbers.
std::vector<double> ParseClassFilter(std::string_view filter);

}  // namespace qv::app
