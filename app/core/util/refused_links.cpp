/*
 * Finds out, before a save, whether a link or the rights stand in its way, and words the reason
 * for the user. SavePlaceProblem makes the checks in order and gives an empty text when it finds
 * nothing to tell; the functions that show messages act on that text. ChooseFileThatCanBeWritten
 * repeats the check for each name the user picks.
 */
#include "app/core/util/refused_links.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "app/core/util/file_problems.h"
#include "app/core/util/messages.h"
#include "platform/files/read_problem.h"
#include "platform/files/write_rights.h"

namespace qv::app {

bool OfferAnotherName(const std::string& text) {
    return ShowMessage(text + "\r\rYes: save under another name.\rNo: do not save.",
                       mb::kYesNo | mb::kIconExclamation) == mb::kIdYes;
}

std::string LinkRefusalMessage(const std::filesystem::path& link) {
    struct stat info {};
    // lstat looks at the link itself, where stat would give the owner of what it leads to. If it
    // fails, the link is worded as another user's.
    const bool usersOwn = ::lstat(link.c_str(), &info) == 0 && info.st_uid == ::geteuid();
    return usersOwn ? LinkNotFolderMessage(link.string()) : PlantedLinkMessage(link.string());
}

std::string RefusedLinkMessage(const std::filesystem::path& path, qv::NameLinks links) {
    qv::SavePlace place;
    if (place.open(path, links) == 0 || !place.refusedLink()) return {};
    return LinkRefusalMessage(place.refusedLinkPath());
}

std::string BrokenLinkMessage(const std::filesystem::path& path, int openError) {
    // Other errors are not put down to a broken link, so the way is not searched for one.
    if (openError != ELOOP && openError != ENOENT && openError != ENOTDIR) return {};
    const qv::BrokenLink broken = qv::brokenLinkOnTheWay(path);
    if (broken.link.empty()) return {};
    return "The file '" + broken.link.string() + "' cannot be written: " + broken.reason + ".";
}

std::string SavePlaceProblem(const std::filesystem::path& path, qv::NameLinks links) {
    qv::SavePlace place;
    const int unplaced = place.open(path, links);
    // Asked before the error code, so that a refused link gets its own message and not the
    // broken-link one.
    if (place.refusedLink()) return LinkRefusalMessage(place.refusedLinkPath());
    if (unplaced != 0) return BrokenLinkMessage(path, unplaced);
    const int refused = qv::writeRefusal(place);
    // Any other refusal falls through to the empty text and is left to the writer.
    if (refused == EACCES || refused == EPERM || refused == EROFS)
        return CannotWriteMessage(path.string(), refused, links);
    return {};
}

bool TellSavePlaceProblem(const std::filesystem::path& path, qv::NameLinks links) {
    const std::string problem = SavePlaceProblem(path, links);
    if (problem.empty()) return false;
    ShowMessage(problem, mb::kOk | mb::kIconExclamation);
    return true;
}

std::string ChooseFileThatCanBeWritten(const std::function<std::string()>& choose) {
    for (;;) {
        const std::string path = choose();
        if (path.empty()) return path;
        const std::string refused = SavePlaceProblem(path);
        if (refused.empty()) return path;
        // Empty also means that the user declined another name, so callers cannot tell this from
        // giving up in `choose`.
        if (!OfferAnotherName(refused)) return {};
    }
}

}  // namespace qv::app
