/*
 * Keeps the settings text as plain lines in lines_ and edits it there. load turns the file's bytes
 * into UTF-8 and hands them to setText, which splits them; save joins them again through text and
 * converts them back. There is no index: value and setValue scan the lines through findSection and
 * findKey, so a position these return holds only until lines_ changes. A line that is neither
 * header nor key is skipped by the searches and written back unchanged.
 */
#include "app/files/ini_file.h"

#include "platform/files/atomic_save.h"
#include "platform/files/runtime_errors.h"
#include "platform/files/side_files.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

// Larger settings files are not ours.
constexpr size_t kMaxIniBytes = 16 * 1024 * 1024;

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Folds only the letters A to Z, so the bytes of an accented letter must match exactly: "Ä" and
// "ä" name different keys.
bool sameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The section a header line names, or nothing for another line.
std::optional<std::string_view> sectionName(std::string_view line) {
    // Text behind the closing bracket is ignored: " [ Wires ] x" names "Wires". A "[" without "]"
    // is no header and so does not end the section it stands in.
    const std::string_view t = trim(line);
    if (t.size() < 2 || t.front() != '[') return std::nullopt;
    const size_t close = t.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return trim(t.substr(1, close - 1));
}

// A value must stay on its line: a line break in it would make new keys.
std::string oneLine(std::string_view value) {
    std::string out(value);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

}  // namespace

int32_t IniFile::load(const std::filesystem::path& path) {
    lines_.clear();
    std::vector<uint8_t> bytes;
    // Read where its save would write: nothing through a link the save
    // refuses.
    const int32_t error = readPlacedFile(path, kMaxIniBytes, bytes, NameLinks::Follow);
    // A missing folder counts as a missing file: both give success with no lines.
    if (error == kErrFileNotFound || error == kErrPathNotFound) return 0;
    if (error) return error;
    setText(cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    return 0;
}

void IniFile::setText(std::string_view text) {
    lines_.clear();
    size_t start = 0;
    // A line break at the very end starts no further line: "a\r\nb\r\n" gives two lines, while an
    // empty line in between is kept as an empty string.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines_.emplace_back(line);
        start = end + 1;
    }
}

std::string IniFile::text() const {
    std::string out;
    for (const std::string& line : lines_) out += line + "\r\n";
    return out;
}

int32_t IniFile::save(const std::filesystem::path& path) const {
    const std::string bytes = utf8ToCp1252(text());
    return saveAtomically(path, [&](std::FILE* out) -> int32_t {
        // A short write must come back as an error, or saveAtomically would take the cut text for
        // a complete file.
        return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() ? 0 : kErrDeviceIo;
    });
}

std::optional<size_t> IniFile::findSection(std::string_view section) const {
    const std::string_view wanted = trim(section);
    for (size_t i = 0; i < lines_.size(); ++i) {
        const auto name = sectionName(lines_[i]);
        if (name && sameNoCase(*name, wanted)) return i;
    }
    return std::nullopt;
}

std::optional<IniFile::Found> IniFile::findKey(std::string_view section, std::string_view key) const {
    const auto header = findSection(section);
    if (!header) return std::nullopt;
    const std::string_view wanted = trim(key);
    // Stops at the next header whatever its name, so keys under a second header of the same
    // section are not found.
    for (size_t i = *header + 1; i < lines_.size() && !sectionName(lines_[i]); ++i) {
        const std::string& line = lines_[i];
        // The first "=" divides the line: "a=b=c" is key "a" with value "b=c". Blanks around the
        // key are dropped for the comparison, those behind the "=" belong to the value.
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        if (sameNoCase(trim(std::string_view(line).substr(0, equals)), wanted)) return Found{i, equals + 1};
    }
    return std::nullopt;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    const auto found = findKey(section, key);
    if (!found) return std::nullopt;
    // The limit counts characters, not the bytes of their UTF-8 form.
    const std::string& line = lines_[found->line];
    size_t end = found->valueStart;
    // Each round steps over one lead byte and then its continuation bytes, so the cut cannot split
    // a character: "é" is two bytes but counts once.
    for (size_t characters = 0; end < line.size() && characters < kIniValueReadLimit; ++characters) {
        ++end;
        while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) ++end;
    }
    return line.substr(found->valueStart, end - found->valueStart);
}

std::optional<std::string> IniFile::nonEmptyValue(std::string_view section, std::string_view key) const {
    auto text = value(section, key);
    // A value of blanks alone is not empty here and is returned.
    if (text && text->empty()) return std::nullopt;
    return text;
}

void IniFile::setValue(std::string_view section, std::string_view key, std::string_view value) {
    const std::string line = std::string(trim(key)) + "=" + oneLine(value);
    if (const auto found = findKey(section, key)) {
        std::string& existing = lines_[found->line];
        // Everything up to and including the "=" stays, so the key keeps the spelling and blanks
        // the file gave it.
        existing = existing.substr(0, found->valueStart) + oneLine(value);
        return;
    }
    if (const auto header = findSection(section)) {
        // After the section's last non-blank line.
        size_t end = *header + 1;
        while (end < lines_.size() && !sectionName(lines_[end])) ++end;
        // Steps back over blank lines so that they stay between this section and the next. With
        // the header at 0, a key at 1, a blank at 2 and the next header at 3, the new line goes in
        // at 2. In a section without keys it goes right below the header.
        size_t insert = end;
        while (insert > *header + 1 && trim(lines_[insert - 1]).empty()) --insert;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert), line);
        return;
    }
    lines_.push_back("[" + std::string(trim(section)) + "]");
    lines_.push_back(line);
}

}  // namespace qv::app
