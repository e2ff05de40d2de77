#pragma once

// The library files that the library window's list leaves out because they
// cannot be read (library_list.h), told to the user once: a fill that
// leaves out only files told before tells nothing, so the list filled again
// (after a load, a new library, a change of folder) does not say it again;
// a file that comes to be left out anew tells the whole set. A file that
// was told and then listed again is told again when it is left out once
// more.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/symbols/library/library_list.h"

namespace qv::app {

class LeftOutLibraries {
public:
    // What the last fill of the list left out.
    void listed(const std::vector<LeftOutLibrary>& leftOut);
    // A file the window has told the user of in its own words (a library
    // it could not load), which the list then leaves out unsaid.
    void toldElsewhere(const std::filesystem::path& file);
    bool hasNews() const { return news_; }
    // The text to show for the set the last fill left out, which then
    // counts as told; empty when there is nothing new to tell.
    std::string takeNews();

private:
    std::vector<LeftOutLibrary> leftOut_;
    std::set<std::filesystem::path> told_;
    bool news_ = false;
};

// "The file '<path>' cannot be read: it is a loop of symbolic links.\r\r
// It is left out of the list of libraries." (for several, each on a line of
// its own, then "They are left out of the list of libraries.").
std::string LeftOutLibrariesMessage(const std::vector<LeftOutLibrary>& leftOut);

}  // namespace qv::app
