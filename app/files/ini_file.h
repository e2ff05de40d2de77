#pragma once

// The settings file's text: "[Section]" lines followed by "key=value"
// lines. Sections and keys are found without regard to letter case, the
// first occurrence winning. Writing replaces a value in place, adds a
// missing key at the end of its section and a missing section at the end of
// the file, and keeps every other line as it was. Lines end in CR LF when
// written; LF or CR LF are read. The file is Windows-1252; in memory the
// text is UTF-8 (every byte of the file survives the round trip; a
// character with no 8-bit form is written as '?').

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::app {

// At most this many characters of a value are seen by a read.
inline constexpr size_t kIniValueReadLimit = 254;

class IniFile {
public:
    IniFile() = default;

    // Reads the file; a missing file is an empty one. 0, or the run-time
    // error number when the file exists but cannot be read (the lines then
    // stay empty). It is read where its save writes: a link on its way that
    // the save refuses (platform/files/link_rule.h) is not read through (70).
    int32_t load(const std::filesystem::path& path);

    // Writes the lines through a temporary file renamed over the target;
    // 0 or the run-time error number. The old file stays whole on failure.
    int32_t save(const std::filesystem::path& path) const;

    // The value of the key, cut to kIniValueReadLimit characters; nullopt
    // when the section or key is absent. An empty value is returned as "".
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // The value, or nullopt when absent or empty: what most keys treat as
    // missing.
    std::optional<std::string> nonEmptyValue(std::string_view section, std::string_view key) const;

    void setValue(std::string_view section, std::string_view key, std::string_view value);

    // The whole text as it would be written.
    std::string text() const;
    void setText(std::string_view text);

private:
    struct Found {
        size_t line;
        size_t valueStart;
    };
    std::optional<size_t> findSection(std::string_view section) const;
    std::optional<Found> findKey(std::string_view section, std::string_view key) const;

    std::vector<std::string> lines_;
};

}  // namespace qv::app
