#pragma once

// What keeps a change of a shipped library out of the user's folder
// "Symbol Libraries": the folder cannot be made (a file stands in its place,
// the home is read-only) or cannot be written. The user is told the folder
// and the system's reason, not that the library is in use.

#include <filesystem>
#include <string>

namespace qv::app {

struct UserFolderProblem {
    // The folder, or the file that stands where a folder should be.
    std::filesystem::path Folder;
    // The system's error number.
    int Error = 0;
    // True when the folder could not be made, false when it could not be
    // written.
    bool Making = false;
    // The link on the way that the rule of links refuses (link_rule.h),
    // where that is why: nothing is made through it, and it is told as a
    // save tells it.
    std::filesystem::path RefusedLink;
};

// Makes the folder that holds `place`, a path below the user's library
// folder, by the rule of links. False, with `problem`, when it cannot be
// made.
bool MakeUserPlaceFolder(const std::filesystem::path& place, UserFolderProblem& problem);

// "An error has occured while trying to create the folder <folder>. <the
// reason>. The Quellorvane keeps your own copies of the shipped symbol
// libraries there. Unable to change the library [<description>]." ("write
// into the folder" when it could not be written).
std::string UserFolderProblemText(const UserFolderProblem& problem, const std::string& description);

// Shows that text (warning, Ok, titled as an error).
void ReportUserFolderProblem(const UserFolderProblem& problem, const std::string& description);

}  // namespace qv::app
