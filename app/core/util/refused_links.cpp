#include "app/core/util/refused_links.h"

#include <sys/stat.h>
#include <unistd.h>

#include "app/core/util/file_problems.h"
#include "app/core/util/messages.h"

namespace qv::app {

bool OfferAnotherName(const std::string& text) {
    return ShowMessage(text + "\r\rYes: save under another name.\rNo: do not save.",
                       mb::kYesNo | mb::kIconExclamation) == mb::kIdYes;
}

std::string LinkRefusalMessage(const std::filesystem::path& link) {
    struct stat info {};
    const bool usersOwn = ::lstat(link.c_str(), &info) == 0 && info.st_uid == ::geteuid();
    return usersOwn ? LinkNotFolderMessage(link.string()) : PlantedLinkMessage(link.string());
}

std::string RefusedLinkMessage(const std::filesystem::path& path, qv::NameLinks links) {
    qv::SavePlace place;
    if (place.open(path, links) == 0 || !place.refusedLink()) return {};
    return LinkRefusalMessage(place.refusedLinkPath());
}

std::string ChooseFileBesideRefusedLinks(const std::function<std::string()>& choose) {
    for (;;) {
        const std::string path = choose();
        if (path.empty()) return path;
        const std::string refused = RefusedLinkMessage(path);
        if (refused.empty()) return path;
        if (!OfferAnotherName(refused)) return {};
    }
}

}  // namespace qv::app
