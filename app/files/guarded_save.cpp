#include "app/files/guarded_save.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include "app/core/util/file_problems.h"
#include "app/core/util/messages.h"
#include "app/files/changed_on_disk.h"
#include "platform/files/file_lock.h"
#include "platform/files/write_rights.h"

namespace qv::app {

namespace {

// Another save holds the lock for the few milliseconds a save takes; one
// that holds it longer waits on a question of its own.
constexpr auto kLockWait = std::chrono::seconds(2);
constexpr auto kLockPoll = std::chrono::milliseconds(5);

bool isRightsRefusal(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// True when the user takes the offer of another name.
bool offerAnotherName(const std::string& path, int error) {
    const std::string text = CannotWriteMessage(path, error) + "\r\rYes: save under another name.\rNo: do not save.";
    return ShowMessage(text, mb::kYesNo | mb::kIconExclamation) == mb::kIdYes;
}

// The file's lock, waited for; false when the user gave up. A folder where
// no lock file can be made goes without: the writer then tells what stands
// in its way.
bool waitForLock(const std::string& path, qv::FileLock& lock) {
    for (;;) {
        const auto until = std::chrono::steady_clock::now() + kLockWait;
        int error = 0;
        while ((error = lock.tryLock(path, true)) == EWOULDBLOCK && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(kLockPoll);
        if (error != EWOULDBLOCK) return true;
        if (ShowMessage("The file " + path + " is in use by another user or is locked.",
                        mb::kRetryCancel | mb::kIconExclamation) != mb::kIdRetry)
            return false;
    }
}

GuardedSaveResult writeAndRemember(DiagramFileState& file, const std::string& path, const GuardedSave& save) {
    if (!save.write()) return GuardedSaveResult::NotWritten;
    RememberDocumentFile(file, path);
    return GuardedSaveResult::Written;
}

}  // namespace

GuardedSaveResult SaveGuarded(DiagramFileState& file, const std::string& path, const GuardedSave& save) {
    const int refused = writeRefusal(path);
    if (isRightsRefusal(refused)) {
        return offerAnotherName(path, refused) ? GuardedSaveResult::SaveUnderAnotherName
                                               : GuardedSaveResult::Cancelled;
    }
    // A missing folder, a folder under the name: the writer's own report.
    std::error_code ignored;
    if (refused != 0 || std::filesystem::is_directory(path, ignored)) {
        if (save.confirm && !save.confirm()) return GuardedSaveResult::Cancelled;
        return writeAndRemember(file, path, save);
    }

    FileStamp agreed = ReplaceableStamp(file, path);
    bool confirmed = false;
    for (;;) {
        // Questions are asked outside the lock: no other save waits on them.
        const FileStamp now = fileStampOf(path);
        if (save.checkFile && now.exists && now != agreed) {
            switch (AskBeforeReplacing(file, path)) {
            case ChangedFileAnswer::Overwrite: break;
            case ChangedFileAnswer::SaveUnderAnotherName: return GuardedSaveResult::SaveUnderAnotherName;
            case ChangedFileAnswer::Cancel: return GuardedSaveResult::Cancelled;
            }
        }
        agreed = now;
        if (!confirmed && save.confirm && !save.confirm()) return GuardedSaveResult::Cancelled;
        confirmed = true;

        qv::FileLock lock;
        if (!waitForLock(path, lock)) return GuardedSaveResult::Cancelled;
        // Another save may have come between the look and the lock: then
        // look again.
        const bool asAgreed = fileStampOf(path) == agreed;
        const GuardedSaveResult result =
            asAgreed ? writeAndRemember(file, path, save) : GuardedSaveResult::NotWritten;
        // The lock file removed while we wrote (by hand, by a cleaner) held
        // the write back (kSaveLockLost): another save may have come in
        // beside us; take the lock again and look again.
        const bool lockLost = result == GuardedSaveResult::NotWritten && lock.held() && !lock.stillHeld();
        lock.removeAndRelease();
        if (asAgreed && !lockLost) return result;
    }
}

}  // namespace qv::app
