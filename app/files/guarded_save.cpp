#include "app/files/guarded_save.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "app/core/util/file_problems.h"
#include "app/core/util/messages.h"
#include "app/core/util/refused_links.h"
#include "app/files/changed_on_disk.h"
#include "platform/files/file_lock.h"
#include "platform/files/file_stamp.h"
#include "platform/files/save_place.h"
#include "platform/files/write_problem.h"
#include "platform/files/write_rights.h"

namespace qv::app {

namespace {

// Another save holds the lock for the few milliseconds a save takes; one
// that holds it longer waits on a question of its own.
constexpr auto kLockWait = std::chrono::seconds(2);
constexpr auto kLockPoll = std::chrono::milliseconds(5);

bool isRightsRefusal(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// The file's lock, waited for; false when the user gave up. A folder where
// no lock file can be made for the rights goes without: the writer then
// tells what stands in its way. Anything else at the lock file's name (a
// link, a folder) is no lock: the save waits for it to go, as told.
bool waitForLock(const std::string& path, const qv::SavePlace& place, qv::FileLock& lock) {
    for (;;) {
        const auto until = std::chrono::steady_clock::now() + kLockWait;
        int error = 0;
        while ((error = lock.tryLock(place, true)) == EWOULDBLOCK && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(kLockPoll);
        if (error == 0 || isRightsRefusal(error)) return true;
        // No room for the lock file is no room for the file saved: the lock
        // is a side file of it, as the temporary file is, in its folder.
        std::string text = qv::writeProblemMessage(path, error);
        if (text.empty())
            text = error == EWOULDBLOCK ? "The file " + path + " is in use by another user or is locked."
                                        : CannotLockMessage(path, qv::lockFileOf(place).string(), error);
        if (ShowMessage(text, mb::kRetryCancel | mb::kIconExclamation) != mb::kIdRetry) return false;
    }
}

// The file written is remembered as it stands in the place written, which
// the name may no longer lead to (a folder exchanged meanwhile): a later
// save of that name asks before it replaces another file there.
GuardedSaveResult writeAndRemember(DiagramFileState& file, const std::string& path, const GuardedSave& save,
                                   const qv::SavePlace& place) {
    if (!save.write()) return GuardedSaveResult::NotWritten;
    RememberDocumentFile(file, path, place.isOpen() ? LookAtFileAsRead(path, fileStampAt(place)) : LookAtFile(path));
    return GuardedSaveResult::Written;
}

GuardedSaveResult refused(bool anotherName) {
    return anotherName ? GuardedSaveResult::SaveUnderAnotherName : GuardedSaveResult::Cancelled;
}

}  // namespace

GuardedSaveResult SaveGuarded(DiagramFileState& file, const std::string& path, const GuardedSave& save) {
    // The name is resolved once: the look, the lock and the write all work
    // in the folder found now (a link of the user's own leads to the file
    // it points to), whatever becomes of the path meanwhile.
    qv::SavePlace place;
    const int unplaced = place.open(path);
    if (place.refusedLink()) return refused(OfferAnotherName(LinkRefusalMessage(place.refusedLinkPath())));
    // A link on the way that leads to no file (a loop, a link to a file
    // that does not exist) is told as what it is.
    if (const std::string broken = BrokenLinkMessage(path, unplaced); !broken.empty())
        return refused(OfferAnotherName(broken));
    const int refusedWrite = unplaced != 0 ? unplaced : writeRefusal(place);
    if (isRightsRefusal(refusedWrite)) return refused(OfferAnotherName(CannotWriteMessage(path, refusedWrite)));
    // A missing folder, a folder under the name: the writer's own report.
    struct stat there {};
    if (refusedWrite != 0 || (place.look(there) == 0 && S_ISDIR(there.st_mode))) {
        if (save.confirm && !save.confirm()) return GuardedSaveResult::Cancelled;
        return writeAndRemember(file, path, save, place);
    }

    FileStamp agreed = ReplaceableStamp(file, path);
    bool confirmed = false;
    for (;;) {
        // Questions are asked outside the lock: no other save waits on them.
        const FileStamp now = fileStampAt(place);
        if (save.checkFile && now.exists && now != agreed && !HoldsTheDocumentsBytes(file, path, now)) {
            switch (AskBeforeReplacing(file, path)) {
            case ChangedFileAnswer::Overwrite: break;
            case ChangedFileAnswer::SaveUnderAnotherName: return GuardedSaveResult::SaveUnderAnotherName;
            case ChangedFileAnswer::Cancel: return GuardedSaveResult::Cancelled;
            }
        }
        agreed = now;
        if (!confirmed && save.confirm && !save.confirm()) return GuardedSaveResult::Cancelled;
        confirmed = true;

        // Under the lock the writer saves into the place the lock was taken
        // in (qv::heldPlaceOf).
        qv::FileLock lock;
        if (!waitForLock(path, place, lock)) return GuardedSaveResult::Cancelled;
        // Another save may have come between the look and the lock: then
        // look again.
        const bool asAgreed = fileStampAt(place) == agreed;
        const GuardedSaveResult result =
            asAgreed ? writeAndRemember(file, path, save, place) : GuardedSaveResult::NotWritten;
        // The lock file removed while we wrote (by hand, by a cleaner) held
        // the write back (kSaveLockLost): another save may have come in
        // beside us; take the lock again and look again.
        const bool lockLost = result == GuardedSaveResult::NotWritten && lock.held() && !lock.stillHeld();
        lock.removeAndRelease();
        if (asAgreed && !lockLost) return result;
    }
}

}  // namespace qv::app
