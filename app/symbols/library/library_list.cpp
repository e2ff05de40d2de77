#include "app/symbols/library/library_list.h"

#include <set>
#include <system_error>

#include "app/core/util/check_file_header.h"
#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/symbols/library/library_places.h"
#include "app/symbols/library/library_validation.h"
#include "platform/files/read_problem.h"
#include "platform/files/runtime_errors.h"
#include "platform/text/cp1252.h"

namespace qv::app {

std::vector<LibraryListItem> ListLibraryFiles(const std::filesystem::path& folder,
                                              bool warnDuplicates) {
    return ReadLibraryFolder(folder, warnDuplicates).Items;
}

LibraryFolderListing ReadLibraryFolder(const std::filesystem::path& folder, bool warnDuplicates) {
    LibraryFolderListing listing;
    std::set<std::string> seen;
    // The user's copy of a shipped library hides the shipped file.
    std::set<std::string> named;
    for (const std::filesystem::path& place : LibraryFoldersOf(folder)) {
        std::set<std::string> namedHere;
        std::error_code error;
        for (std::filesystem::directory_iterator it(place, error), end; !error && it != end; it.increment(error)) {
            const std::filesystem::path& path = it->path();
            if (UpperAscii(path.extension().string()) != ".SLB") continue;
            if (named.count(UpperAscii(path.filename().string())) != 0) continue;
            namedHere.insert(UpperAscii(path.filename().string()));
            std::string description;
            if (CheckFileHeader(path, 3, description) != -1) {
                // What stands there instead of a file; a file the user may
                // not read has been asked about already.
                const int32_t problem = readProblemOf(path, kLargestLibraryFile);
                if (problem != kErrPermissionDenied)
                    if (std::string why = cannotReadMessage(path, problem, "symbol library"); !why.empty())
                        listing.LeftOut.push_back({path, std::move(why)});
                continue;
            }
            if (warnDuplicates && !seen.insert(description).second) {
                ShowMessage("There are two or more libraries being loaded that have the same name of " +
                                cp1252ToUtf8(UpperAscii(description)) +
                                ". Having the same name may cause the symbols to be displayed "
                                "incorrectly. Use the RENAME LIBRARY feature in the FILE menu of the "
                                "symbol library to rename one or more of the libraries.",
                            mb::kOk | mb::kIconExclamation);
            }
            listing.Items.push_back({path.filename().string(), description});
        }
        named.insert(namedHere.begin(), namedHere.end());
    }
    return listing;
}

std::string FitTextWithEllipsis(const std::string& text, int32_t widthTwips,
                                const TextWidth& width) {
    if (!width || width(text) <= widthTwips) return text;
    std::string kept = text;
    while (!kept.empty()) {
        // A whole character goes: its continuation bytes with its lead.
        while (!kept.empty() && (static_cast<unsigned char>(kept.back()) & 0xC0) == 0x80) kept.pop_back();
        if (!kept.empty()) kept.pop_back();
        if (width(kept + "...") <= widthTwips) break;
    }
    return kept + "...";
}

std::string FormatLibraryListItem(const LibraryListItem& item, int32_t mode,
                                  int32_t listWidthTwips, const TextWidth& width) {
    const std::string description = cp1252ToUtf8(item.Description);
    if (mode == 1) return item.FileName;
    if (mode == 2) return description;
    return FitTextWithEllipsis(item.FileName, listWidthTwips / 2 - 240, width) + " [" +
           FitTextWithEllipsis(description, listWidthTwips / 2 - 150, width) + "]";
}

std::vector<std::string> FillLibraryList(const std::filesystem::path& folder, int32_t mode,
                                         bool warnDuplicates, int32_t listWidthTwips,
                                         const TextWidth& width) {
    std::vector<std::string> texts;
    for (const LibraryListItem& item : ListLibraryFiles(folder, warnDuplicates))
        texts.push_back(FormatLibraryListItem(item, mode, listWidthTwips, width));
    return texts;
}

std::string FindLibraryFileByDescription(const std::string& description,
                                         const std::filesystem::path& folder) {
    const std::string wanted = TrimRightBlanks(description);
    for (const LibraryListItem& item : ListLibraryFiles(folder, false)) {
        if (TrimRightBlanks(item.Description) == wanted) return item.FileName;
    }
    return {};
}

int32_t CheckSymbolEditable(int32_t classType) {
    if (classType == 12 || classType == 13) {
        ShowMessage("This is a system symbol and cannot be edited.", mb::kOk | mb::kIconInformation);
        return 0;
    }
    return 1;
}

}  // namespace qv::app
