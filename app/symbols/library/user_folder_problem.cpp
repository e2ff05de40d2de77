#include "app/symbols/library/user_folder_problem.h"

#include <cctype>
#include <cerrno>
#include <system_error>

#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/core/util/others_files.h"
#include "app/symbols/library/library_places.h"
#include "platform/files/app_folders.h"
#include "platform/files/made_owner.h"
#include "platform/files/write_problem.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

namespace fs = std::filesystem;

// The nearest of the folder and the folders above it that is there but is
// no folder; empty when there is none.
fs::path fileInPlaceOf(const fs::path& folder) {
    for (fs::path at = folder; !at.empty(); at = at.parent_path()) {
        std::error_code error;
        const fs::file_status status = fs::status(at, error);
        if (fs::exists(status)) return fs::is_directory(status) ? fs::path() : at;
        if (at == at.parent_path()) break;
    }
    return {};
}

std::string reasonOf(const UserFolderProblem& problem) {
    if (problem.Making && (problem.Error == EEXIST || problem.Error == ENOTDIR))
        return "A file of that name stands in its place";
    // No room, by what left none, in the words every writer gives it.
    if (problem.Error == ENOSPC) return "Disk full";
    std::string reason = qv::isNoRoomError(problem.Error) ? qv::noRoomReason(problem.Error)
                                                          : WriteRefusalReason(problem.Folder, problem.Error);
    reason.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(reason.front())));
    return reason;
}

}  // namespace

bool MakeUserPlaceFolder(const fs::path& place, UserFolderProblem& problem) {
    workFolder();  // made private first, as the user's own files need
    // Where a link of the user's may keep it, still the user's folder.
    keepUsersDataIn(UserLibraryFolder());
    const fs::path folder = place.parent_path();
    const int error = makeFolders(folder, 0777, &problem.RefusedLink);
    if (error == 0) return true;
    const fs::path file = fileInPlaceOf(folder);
    problem.Folder = file.empty() ? folder : file;
    problem.Error = !file.empty() ? EEXIST : error;
    problem.Making = true;
    return false;
}

std::string UserFolderProblemText(const UserFolderProblem& problem, const std::string& description) {
    return std::string("An error has occured while trying to ") +
           (problem.Making ? "create the folder " : "write into the folder ") + problem.Folder.string() + ". " +
           reasonOf(problem) +
           ". The Quellorvane keeps your own copies of the shipped symbol libraries there. Unable to change the "
           "library [" +
           cp1252ToUtf8(TrimRightBlanks(description)) + "]." + GiveBackParagraphs(problem.Folder, problem.Error);
}

void ReportUserFolderProblem(const UserFolderProblem& problem, const std::string& description) {
    ShowMessage(UserFolderProblemText(problem, description), mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
}

}  // namespace qv::app
