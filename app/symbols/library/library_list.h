#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qv::app {

struct LibraryListItem {
    std::string FileName;
    std::string Description;  // trimmed, 8-bit as stored
};

// A file of a library folder with a library's name that cannot be read (a
// loop of symbolic links, a link to a file that does not exist, a folder, a
// file the user may not read), and so is left out of the list; `Reason`
// says which and why in the words every reader shares (read_problem.h):
// "The file '<path>' cannot be read: it is a loop of symbolic links.". A
// link that the rule of links does not follow (library_reads.h), at a
// library's name or at the folder, is left out with its own words
// (refused_links.h), the folder's files with it.
struct LeftOutLibrary {
    std::filesystem::path File;
    std::string Reason;
};

struct LibraryFolderListing {
    std::vector<LibraryListItem> Items;
    std::vector<LeftOutLibrary> LeftOut;
};

// Width of a UTF-8 text in twips in the list's font.
using TextWidth = std::function<int32_t(const std::string& text)>;

// The symbol libraries of a folder: every "*.slb" file (extension in any
// case) whose header is a library header, in the order the folder lists
// them, each folder and file read by the rule of links (library_reads.h). A folder of the shipped data shows the user's place of it first
// (library_places.h), whose files hide shipped ones of the same name. With
// `warnDuplicates`, a description met twice (case included) is reported
// once per repeat.
std::vector<LibraryListItem> ListLibraryFiles(const std::filesystem::path& folder,
                                              bool warnDuplicates);

// ListLibraryFiles, with the files it left out for what stands at their
// names (one that is no library is not listed, unsaid). Nothing is asked:
// every list of the folder gives the same verdict.
LibraryFolderListing ReadLibraryFolder(const std::filesystem::path& folder, bool warnDuplicates);

// The text of a library in a list, as shown (UTF-8): mode 1 the file name,
// mode 2 the description, any other mode the file name and the description
// in square brackets, each shortened with "..." to about half the list's
// width.
std::string FormatLibraryListItem(const LibraryListItem& item, int32_t mode,
                                  int32_t listWidthTwips, const TextWidth& width);

// The texts for the library list of a window: ListLibraryFiles, formatted.
std::vector<std::string> FillLibraryList(const std::filesystem::path& folder, int32_t mode,
                                         bool warnDuplicates, int32_t listWidthTwips,
                                         const TextWidth& width);

// The file name (without folder) of the first library of the folder whose
// description, trimmed on the right, equals the given one (8-bit, as
// stored); "" when none.
std::string FindLibraryFileByDescription(const std::string& description,
                                         const std::filesystem::path& folder);

// Drops characters (whole UTF-8 sequences) from the end and appends "..."
// until the text fits.
std::string FitTextWithEllipsis(const std::string& text, int32_t widthTwips,
                                const TextWidth& width);

// 1 when symbols of the class type may be edited; 0 for the system symbols
// (class types 12 and 13), after saying so.
int32_t CheckSymbolEditable(int32_t classType);

}  // namespace qv::app
