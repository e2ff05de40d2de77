#include "app/core/util/refused_links.h"

#include "app/core/util/file_problems.h"
#include "app/core/util/messages.h"
#include "platform/files/save_place.h"

namespace qv::app {

bool OfferAnotherName(const std::string& text) {
    return ShowMessage(text + "\r\rYes: save under another name.\rNo: do not save.",
                       mb::kYesNo | mb::kIconExclamation) == mb::kIdYes;
}

std::string RefusedLinkMessage(const std::filesystem::path& path) {
    qv::SavePlace place;
    if (place.open(path) == 0 || !place.refusedLink()) return {};
    return PlantedLinkMessage(place.refusedLinkPath().string());
}

RefusedLinkAnswer AskAboutRefusedLink(const std::filesystem::path& path) {
    const std::string refused = RefusedLinkMessage(path);
    if (refused.empty()) return RefusedLinkAnswer::NoneRefused;
    return OfferAnotherName(refused) ? RefusedLinkAnswer::AnotherName : RefusedLinkAnswer::DoNotSave;
}

}  // namespace qv::app
