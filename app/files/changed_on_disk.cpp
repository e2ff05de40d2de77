/*
 * Keeps a record in DiagramFileState of how the document's file stood when it was last read or
 * written, and decides from it whether a save may go ahead unasked. RememberDocumentFile fills the
 * record from a FileLook, which has to be taken before the read. ReplaceableStamp and
 * HoldsTheDocumentsBytes compare a file with that record, and AskBeforeReplacing words its
 * question from it.
 */
#include "app/files/changed_on_disk.h"

#include "app/core/util/messages.h"
#include "platform/files/file_digest.h"
#include "platform/files/known_bytes.h"

namespace qv::app {

namespace {

constexpr const char* kChoices = "\r\rYes: replace the file.\rNo: save under another name.\rCancel: do not save.";

}  // namespace

FileLook LookAtFile(const std::string& path) { return LookAtFileAsRead(path, fileStampOf(path)); }

FileLook LookAtFileAsRead(const std::string& path, const FileStamp& before) {
    return {before, knownDigestOf(path, before)};
}

void RememberDocumentFile(DiagramFileState& file, const std::string& path, const FileLook& look) {
    file.DiskPath = path;
    file.DiskStamp = look.Stamp;
    // If the stamp has moved since the look, the digest may belong to other bytes. It is left
    // empty, which makes HoldsTheDocumentsBytes answer false.
    file.DiskDigest = fileStampOf(path) == look.Stamp ? look.Digest : std::string{};
    file.DiskHoldsDocument = true;
}

void ForgetDocumentFile(DiagramFileState& file) { file.DiskHoldsDocument = false; }

FileStamp ReplaceableStamp(const DiagramFileState& file, const std::string& path) {
    return file.DiskPath == path && file.DiskHoldsDocument ? file.DiskStamp : FileStamp{};
}

bool HoldsTheDocumentsBytes(const DiagramFileState& file, const std::string& path, const FileStamp& now) {
    // The digest comes last, so the file is examined only once the cheaper tests have passed.
    return file.DiskHoldsDocument && file.DiskPath == path && !file.DiskDigest.empty() &&
           onlyChangeTimeMoved(file.DiskStamp, now) && fileDigestOf(path) == file.DiskDigest;
}

ChangedFileAnswer AskBeforeReplacing(const DiagramFileState& file, const std::string& path) {
    const bool changed = file.DiskPath == path && fileStampOf(path) != file.DiskStamp;
    const std::string text =
        changed ? "The file '" + path +
                      "' has been changed by another program since you opened or last saved it. "
                      "Saving now would replace those changes with yours." + kChoices
                : "Saving now would replace the file '" + path + "', which holds another document than this one." +
                      kChoices;
    // The third button, Cancel, is the default, so a hasty Enter overwrites nothing.
    switch (ShowMessage(text, mb::kYesNoCancel | mb::kIconExclamation | mb::kDefaultButton3)) {
    case mb::kIdYes: return ChangedFileAnswer::Overwrite;
    case mb::kIdNo: return ChangedFileAnswer::SaveUnderAnotherName;
    default: return ChangedFileAnswer::Cancel;
    }
}

}  // namespace qv::app
