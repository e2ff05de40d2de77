#include "app/files/changed_on_disk.h"

#include "app/core/util/messages.h"

namespace qv::app {

namespace {

constexpr const char* kChoices = "\r\rYes: replace the file.\rNo: save under another name.\rCancel: do not save.";

}  // namespace

void RememberDocumentFile(DiagramFileState& file, const std::string& path) {
    file.DiskPath = path;
    file.DiskStamp = fileStampOf(path);
    file.DiskHoldsDocument = true;
}

void ForgetDocumentFile(DiagramFileState& file) { file.DiskHoldsDocument = false; }

FileStamp ReplaceableStamp(const DiagramFileState& file, const std::string& path) {
    return file.DiskPath == path && file.DiskHoldsDocument ? file.DiskStamp : FileStamp{};
}

ChangedFileAnswer AskBeforeReplacing(const DiagramFileState& file, const std::string& path) {
    const bool changed = file.DiskPath == path && fileStampOf(path) != file.DiskStamp;
    const std::string text =
        changed ? "The file '" + path +
                      "' has been changed by another program since you opened or last saved it. "
                      "Saving now would replace those changes with yours." + kChoices
                : "Saving now would replace the file '" + path + "', which holds another document than this one." +
                      kChoices;
    switch (ShowMessage(text, mb::kYesNoCancel | mb::kIconExclamation | mb::kDefaultButton3)) {
    case mb::kIdYes: return ChangedFileAnswer::Overwrite;
    case mb::kIdNo: return ChangedFileAnswer::SaveUnderAnotherName;
    default: return ChangedFileAnswer::Cancel;
    }
}

}  // namespace qv::app
