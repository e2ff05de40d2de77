/*
 * Turns names and paths from callers into files found in the known library folders. foldersFor
 * matches a given folder against libraryFolders() and puts it first, and lookUp checks the file
 * name and tries the folders in that order. A folder that matches none of them is an error, not a
 * further place to search. isInsideFolder is separate: it compares two locations on disk and uses
 * no list.
 */
#include "sound/library/library_paths.h"

#include <algorithm>
#include <system_error>

#include "platform/files/app_folders.h"
#include "platform/files/file_names.h"
#include "platform/text/cp1252.h"
#include "sound/format/error_texts.h"
#include "sound/format/fixed_text.h"

namespace rungcorese {

namespace {

namespace fs = std::filesystem;

std::string withSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Looks at whole parts between slashes, so "a..b/c" passes and "a/../b" does not.
bool hasDotParts(const std::string& path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        // For the last part find gives npos, which min turns into the end of the text.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part(path.data() + start, end - start);
        if (part == "." || part == "..") return true;
        start = end + 1;
    }
    return false;
}

bool endsWithSel(const std::string& name) {
    // A bare ".sel" has nothing before the extension and is refused.
    if (name.size() <= 4) return false;
    std::string extension = name.substr(name.size() - 4);
    // The lambda takes unsigned char because tolower is undefined for negative values, which the
    // bytes of non-ASCII letters can be.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".sel";
}

// "a/b/" becomes "a/b", while a root such as "/" has no relative part and stays as it is.
fs::path withoutTrailingSlash(const fs::path& path) {
    return !path.has_filename() && path.has_relative_path() ? path.parent_path() : path;
}

// The comparison by text also works for folders that do not exist. Only then is the file system
// asked, which matches links to the same folder; an error there counts as no match.
bool sameFolder(const fs::path& given, const fs::path& known) {
    if (withoutTrailingSlash(given.lexically_normal()) ==
        withoutTrailingSlash(known.lexically_normal())) {
        return true;
    }
    std::error_code ec;
    return fs::equivalent(given, known, ec);
}

Result<fs::path> lookUp(const std::vector<fs::path>& folders, const std::string& name) {
    // For resolveLibraryPath this is the only check of the file name.
    if (!isSafeLibraryName(name)) return Result<fs::path>::failure(text::kBadLibraryName);
    for (const fs::path& folder : folders) {
        if (auto found = qv::findFileNoCase(folder, name)) return Result<fs::path>::success(*found);
    }
    return Result<fs::path>::failure(text::kFileNotFound);
}

// The known folders with the one matching `folder` moved to the front;
// empty when `folder` is none of them.
std::vector<fs::path> foldersFor(const std::string& folder) {
    std::string cleaned = withSlashes(folder);
    while (cleaned.size() > 1 && cleaned.back() == '/') cleaned.pop_back();
    // Dot parts are refused here, before lexically_normal in sameFolder could fold them away.
    if (cleaned.empty() || hasDotParts(cleaned)) return {};
    std::vector<fs::path> folders = libraryFolders();
    const auto match = std::find_if(folders.begin(), folders.end(), [&](const fs::path& known) {
        return sameFolder(cleaned, known);
    });
    if (match == folders.end()) return {};
    // The other folders keep their order: matching the data folder turns work, data into data,
    // work.
    std::rotate(folders.begin(), match, match + 1);
    return folders;
}

}  // namespace

std::vector<fs::path> libraryFolders() {
    return {qv::workFolder() / kLibraryFolderName, qv::dataFolder() / kLibraryFolderName};
}

bool isSafeLibraryName(const std::string& name) {
    return qv::isBareFileName(name) && endsWithSel(name);
}

Result<fs::path> resolveLibraryName(const std::string& folder, const std::string& storedName) {
    // The padding has to go before the check, since a name followed by blanks does not end in
    // ".sel".
    const std::string name = qv::cp1252ToUtf8(trimmedField(storedName.data(), storedName.size()));
    if (!isSafeLibraryName(name)) return Result<fs::path>::failure(text::kBadLibraryName);
    const std::vector<fs::path> folders = foldersFor(folder);
    if (folders.empty()) return Result<fs::path>::failure(text::kBadLibraryName);
    return lookUp(folders, name);
}

Result<fs::path> resolveLibraryPath(const std::string& path) {
    const std::string cleaned = withSlashes(path);
    const std::size_t slash = cleaned.rfind('/');
    if (slash == std::string::npos) return lookUp(libraryFolders(), cleaned);
    // A slash at position 0 is kept as the folder "/", because an empty folder would be refused as
    // no folder at all.
    const std::vector<fs::path> folders = foldersFor(cleaned.substr(0, slash == 0 ? 1 : slash));
    if (folders.empty()) return Result<fs::path>::failure(text::kBadLibraryName);
    return lookUp(folders, cleaned.substr(slash + 1));
}

bool isInsideFolder(const std::string& folder, const fs::path& base) {
    const std::string cleaned = withSlashes(folder);
    if (cleaned.empty() || hasDotParts(cleaned)) return false;
    std::error_code ec;
    // weakly_canonical follows links in the part that exists, so the folder itself need not exist
    // yet.
    const fs::path real = withoutTrailingSlash(fs::weakly_canonical(cleaned, ec));
    if (ec) return false;
    const fs::path realBase = withoutTrailingSlash(fs::weakly_canonical(base, ec));
    if (ec) return false;
    // Compares path elements and not characters, so "/data/lib2" does not count as inside
    // "/data/lib".
    const auto mismatch = std::mismatch(realBase.begin(), realBase.end(), real.begin(), real.end());
    return mismatch.first == realBase.end();
}

}  // namespace rungcorese
