#include "app/core/widgets/save_file_choice.h"

#include "app/core/util/path_text.h"
#include "app/core/util/refused_links.h"

namespace qv::app {

FileDialogResult ChooseFileToSave(const std::function<FileDialogResult()>& choose) {
    for (;;) {
        const FileDialogResult chosen = choose();
        if (chosen.Cancel != 0) return chosen;
        switch (AskAboutRefusedLink(CombinePath(chosen.RetPath, chosen.RetName))) {
        case RefusedLinkAnswer::NoneRefused: return chosen;
        case RefusedLinkAnswer::AnotherName: break;
        case RefusedLinkAnswer::DoNotSave: return {};
        }
    }
}

}  // namespace qv::app
