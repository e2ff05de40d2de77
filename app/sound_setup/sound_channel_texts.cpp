/*
 * Turns channel numbers and sound records into the texts the sound dialogs show, and tells by
 * class lists which sounds suit a channel or a symbol. Fixed-width record fields come out trimmed
 * and keep their 8-bit form until ShownText or LibraryFilePath converts them. The class tests rest
 * on SplitClassList: SameClassLists compares its parts as texts, the other tests compare them as
 * numbers.
 */
#include "app/sound_setup/sound_channel_texts.h"

#include <algorithm>
#include <cstring>

#include "app/core/util/fixed_text.h"
#include "app/files/settings_values.h"
#include "platform/text/cp1252.h"

namespace qv::app {

QString ShownText(const std::string& text) { return QString::fromStdString(cp1252ToUtf8(text)); }

std::filesystem::path LibraryFilePath(const std::filesystem::path& folder, const std::string& libraryFile) {
    return folder / cp1252ToUtf8(libraryFile);
}

std::string ChannelDescription(int32_t channel) {
    if (channel == SOUND_CHANNEL_MAIN_BREAKER) return "Main Breaker Sound";
    if (channel == SOUND_CHANNEL_BACKGROUND) return "Background Sound";
    // The number shown runs two behind the channel: channel 3 reads "Channel # 1".
    return "Channel # " + std::to_string(channel - 2);
}

std::string ChannelClassFilter(int32_t channel) {
    if (channel == SOUND_CHANNEL_MAIN_BREAKER) return "-1";
    if (channel == SOUND_CHANNEL_BACKGROUND) return "-2";
    return "2,3,4,7,9,14,18,19,20";
}

std::string ChannelLibraryName(const SOUNDEFFECTCHANNEL& record) {
    return TrimmedField(record.LibraryName, sizeof record.LibraryName);
}

std::string ChannelLoadedSoundName(const SOUNDEFFECTCHANNEL& record) {
    return TrimmedField(record.LoadedSoundName, sizeof record.LoadedSoundName);
}

std::optional<SoundRecordInfo> ReadSoundRecordInfo(const std::filesystem::path& folder,
                                                   const std::string& libraryFile, int32_t record) {
    const std::string path = LibraryFilePath(folder, libraryFile).string();
    SOUNDLIBRARYRECORDHEADER header{};
    char error[256] = {};
    if (GETLIBRARYRECORDHEADER(path.c_str(), 1, record, &header, error, sizeof error) != 0) return std::nullopt;
    return SoundRecordInfo{TrimmedField(header.SoundName, sizeof header.SoundName),
                           TrimmedField(header.ClassList, sizeof header.ClassList)};
}

std::vector<std::string> SplitClassList(std::string_view list) {
    std::vector<std::string> parts;
    const std::string trimmed = TrimBlanks(list);
    size_t start = 0;
    // Empty parts are kept: "2,,7" gives "2", "" and "7". The last part ends at the text's size,
    // which moves start one past it and ends the loop.
    while (start <= trimmed.size()) {
        const size_t comma = std::min(trimmed.find(',', start), trimmed.size());
        parts.emplace_back(std::string_view(trimmed).substr(start, comma - start));
        start = comma + 1;
    }
    // An empty text still goes through the loop once and leaves one empty part, which is dropped
    // here.
    if (trimmed.empty()) parts.clear();
    return parts;
}

bool SameClassLists(std::string_view a, std::string_view b) {
    const std::vector<std::string> first = SplitClassList(a), second = SplitClassList(b);
    // Two empty lists do not count as the same, so two unreadable records are not taken for a
    // match. Order matters too: "2,3" differs from "3,2".
    return !first.empty() && first == second;
}

bool ClassListHas(std::string_view list, double value) {
    const std::vector<std::string> parts = SplitClassList(list);
    return std::any_of(parts.begin(), parts.end(), [value](const std::string& part) { return LeadingNumber(part) == value; });
}

std::vector<double> ParseClassFilter(std::string_view filter) {
    std::vector<double> values;
    for (const std::string& part : SplitClassList(filter)) values.push_back(LeadingNumber(part));
    return values;
}

bool ClassListPassesFilter(std::string_view list, const std::vector<double>& filter) {
    if (filter.empty()) return true;
    // One shared number is enough: the filter 2,3 passes the list "3,9".
    return std::any_of(filter.begin(), filter.end(), [list](double value) { return ClassListHas(list, value); });
}

}  // namespace qv::app
