/*
 * Builds the list of symbol libraries that a folder offers and the texts that show it.
 * ReadLibraryFolder goes through the places belonging to the folder, keeps the files whose header
 * can be read, and notes those left out with a reason. The list texts and the search by
 * description both start from that listing, so they follow its order and its hiding of files. A
 * separate check refuses the editing of system symbols.
 */
#include "app/symbols/library/library_list.h"

#include <set>

#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/core/util/refused_links.h"
#include "app/symbols/library/library_places.h"
#include "app/symbols/library/library_reads.h"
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
    // The order of the places decides which file is kept: a name met in an earlier place hides the
    // same name, in whatever case, in the later ones.
    for (const std::filesystem::path& place : LibraryFoldersOf(folder)) {
        std::filesystem::path refusedLink;
        const std::vector<std::string> names = NamesInLibraryFolder(place, &refusedLink);
        // A folder the rule of links keeps the program out of: none of its
        // files is read, and none hides a shipped one.
        if (!refusedLink.empty()) listing.LeftOut.push_back({refusedLink, LinkRefusalMessage(refusedLink)});
        // Names of this place are held apart and merged only after its loop, so two files here
        // that differ only in case, such as A.SLB and a.slb, are both listed.
        std::set<std::string> namedHere;
        for (const std::string& name : names) {
            if (UpperAscii(std::filesystem::path(name).extension().string()) != ".SLB") continue;
            if (named.count(UpperAscii(name)) != 0) continue;
            // Noted before the header is read: a file that then proves unreadable still hides its
            // namesake in a later place.
            namedHere.insert(UpperAscii(name));
            const std::filesystem::path path = place / name;
            std::string description, why;
            // Here -1 is the result for a library that was read; anything else skips the file.
            if (ReadLibraryHeader(path, description, why) != -1) {
                // What cannot be read is told; a file that is no library is
                // not listed, unsaid.
                if (!why.empty()) listing.LeftOut.push_back({path, std::move(why)});
                continue;
            }
            // insert gives false for a description already met, in this place or an earlier one.
            // Three libraries with one description thus bring two messages. Without warnDuplicates
            // the set is not filled at all.
            if (warnDuplicates && !seen.insert(description).second) {
                ShowMessage("There are two or more libraries being loaded that have the same name of " +
                                cp1252ToUtf8(UpperAscii(description)) +
                                ". Having the same name may cause the symbols to be displayed "
                                "incorrectly. Use the RENAME LIBRARY feature in the FILE menu of the "
                                "symbol library to rename one or more of the libraries.",
                            mb::kOk | mb::kIconExclamation);
            }
            listing.Items.push_back({name, description});
        }
        named.insert(namedHere.begin(), namedHere.end());
    }
    return listing;
}

std::string FitTextWithEllipsis(const std::string& text, int32_t widthTwips,
                                const TextWidth& width) {
    // Without a measuring function the text is returned whole.
    if (!width || width(text) <= widthTwips) return text;
    std::string kept = text;
    while (!kept.empty()) {
        // A whole character goes: its continuation bytes with its lead.
        while (!kept.empty() && (static_cast<unsigned char>(kept.back()) & 0xC0) == 0x80) kept.pop_back();
        // The loop above has removed the UTF-8 continuation bytes, and this takes the lead byte or
        // a plain ASCII character. For a two-byte character such as C3 A9, A9 goes there and C3
        // here; stopping between them would leave a broken character. If nothing fits, the result
        // is the bare "...".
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
    // Each part gets about half the width, less an allowance: a list of 4000 twips leaves 1760 for
    // the file name and 1850 for the description. The brackets are not measured.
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
        // Only trailing blanks are ignored, since stored descriptions are padded; case counts. The
        // first match in listing order wins, and an empty string means none was found.
        if (TrimRightBlanks(item.Description) == wanted) return item.FileName;
    }
    return {};
}

int32_t CheckSymbolEditable(int32_t classType) {
    // The user has been told by the time 0 is returned, so a caller only needs to stop.
    if (classType == 12 || classType == 13) {
        ShowMessage("This is a system symbol and cannot be edited.", mb::kOk | mb::kIconInformation);
        return 0;
    }
    return 1;
}

}  // namespace qv::app
