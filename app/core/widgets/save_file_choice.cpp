/*
 * Passes the joined path of each choice to ChooseFileThatCanBeWritten, or an empty one on cancel;
 * an empty path back gives a default result, otherwise the latest choice.
 */
#include "app/core/widgets/save_file_choice.h"

#include "app/core/util/path_text.h"
#include "app/core/util/refused_links.h"

namespace qv::app {

FileDialogResult ChooseFileToSave(const std::function<FileDialogResult()>& choose) {
    FileDialogResult chosen;
    const std::string path = ChooseFileThatCanBeWritten([&] {
        chosen = choose();
        return chosen.Cancel != 0 ? std::string() : CombinePath(chosen.RetPath, chosen.RetName);
    });
    return path.empty() ? FileDialogResult{} : chosen;
}

}  // namespace qv::app
