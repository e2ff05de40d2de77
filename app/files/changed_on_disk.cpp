#include "app/files/changed_on_disk.h"

#include "app/core/util/messages.h"

namespace qv::app {

void RememberDocumentFile(DiagramFileState& file, const std::string& path) {
    file.DiskPath = path;
    file.DiskStamp = fileStampOf(path);
}

void ForgetDocumentFile(DiagramFileState& file) {
    file.DiskPath.clear();
    file.DiskStamp = {};
}

ChangedFileAnswer AskWhenChangedOnDisk(const DiagramFileState& file, const std::string& path) {
    if (file.DiskPath != path) return ChangedFileAnswer::Overwrite;
    const FileStamp now = fileStampOf(path);
    // A file that is gone holds nobody's work.
    if (!now.exists || now == file.DiskStamp) return ChangedFileAnswer::Overwrite;
    const std::string text = "The file '" + path +
                             "' has been changed by another program since you opened or last saved it. "
                             "Saving now would replace those changes with yours.\r\r"
                             "Yes: replace the file.\r"
                             "No: save under another name.\r"
                             "Cancel: do not save.";
    switch (ShowMessage(text, mb::kYesNoCancel | mb::kIconExclamation | mb::kDefaultButton3)) {
    case mb::kIdYes: return ChangedFileAnswer::Overwrite;
    case mb::kIdNo: return ChangedFileAnswer::SaveUnderAnotherName;
    default: return ChangedFileAnswer::Cancel;
    }
}

}  // namespace qv::app
