/*
 * Words the messages for files that cannot be read, written or locked. Most functions here return
 * text and show nothing; TellWriteProblem and TellUnreadableFile also put up the message box. Both
 * first ask a platform helper for the reason, and an empty text from it means the caller must find
 * its own words.
 */
#include "app/core/util/file_problems.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "app/core/util/messages.h"
#include "app/core/util/others_files.h"
#include "platform/files/read_problem.h"
#include "platform/files/write_problem.h"

namespace qv::app {

namespace {

// "'<path>' is <what>, not <wanted>. Remove it and try again."
std::string standsInTheWay(const std::string& path, const char* what, const char* wanted) {
    return "'" + path + "' is " + what + ", not " + wanted + ". Remove it and try again.";
}

}  // namespace

std::string DamagedFileMessage(const std::string& path, const std::string& kind) {
    return "The file '" + path + "' is either not a valid " + kind + " file or the file is corrupted.";
}

std::string EmptyFileMessage(const std::string& path) {
    return "The file '" + path + "' is empty and cannot be loaded.";
}

std::string CannotWriteMessage(const std::string& path, int error, NameLinks links, const std::string& then) {
    // A text from the helper replaces the whole sentence, so the refusal reason and the closing
    // paragraphs are sought only when it is empty. `then` is appended either way.
    if (std::string told = qv::writeProblemMessage(path, error); !told.empty()) return told + then;
    return "The file '" + path + "' cannot be written: " + WriteRefusalReason(path, error, links) + "." + then +
           GiveBackParagraphs(path, error, links);
}

bool TellWriteProblem(const std::filesystem::path& path, int32_t error) {
    const std::string told = qv::writeProblemMessageFor(path, error);
    // False tells the caller that nothing was shown, so it must report the failure itself.
    if (told.empty()) return false;
    ShowMessage(told, mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
    return true;
}

UnreadableAnswer TellUnreadableFile(const std::filesystem::path& path, int32_t error, const std::string& kind) {
    const std::string why = qv::cannotReadMessage(path, error, kind);
    if (why.empty()) return UnreadableAnswer::NotTold;
    // Retry is offered only where repeating the read can help; otherwise the box has OK alone.
    const int32_t buttons = qv::retryCanHelp(path, error) ? mb::kRetryCancel : mb::kOk;
    // Whatever is answered other than Retry counts as giving up, so a caller that loops on Retry
    // ends on OK or Cancel.
    return ShowMessage(why, buttons | mb::kIconExclamation, kProgramErrorCaption) == mb::kIdRetry
               ? UnreadableAnswer::Retry
               : UnreadableAnswer::GiveUp;
}

std::string PlantedLinkMessage(const std::string& path) {
    return "The file '" + path + "' is a symbolic link that another user made: it is not followed.";
}

std::string LinkNotFolderMessage(const std::string& path) {
    return standsInTheWay(path, "a symbolic link", "a folder");
}

std::string LockFileProblem(const std::string& lockFile, int error) {
    const std::string named = "'" + lockFile + "' ";
    // The three named errors mean that something stands at the lock file's name, so removing it is
    // the advice. Other errors give the system's text without that advice, and begin in lower case
    // because CannotLockMessage puts them after a colon.
    switch (error) {
    case ELOOP: return standsInTheWay(lockFile, "a symbolic link", "a lock file");
    case EISDIR: return standsInTheWay(lockFile, "a folder", "a lock file");
    case ENXIO: return named + "is not a file. Remove it and try again.";
    default: return "the lock file " + named + "cannot be made: " + std::system_category().message(error) + ".";
    }
}

std::string CannotLockMessage(const std::string& path, const std::string& lockFile, int error) {
    return "The file " + path + " cannot be locked for saving: " + LockFileProblem(lockFile, error);
}

std::string FolderInTheWayMessage(const std::filesystem::path& path) {
    std::error_code error;
    // symlink_status examines the name itself, where status would follow a link and take its
    // target for the folder. A missing name is no directory either and gives the empty text.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, error))) return {};
    return standsInTheWay(path.string(), "a folder", "a file");
}

bool IsEmptyFile(const std::string& path) {
    std::error_code error;
    const std::filesystem::path file(path);
    // Folders, devices and missing files are turned away before the size is asked.
    if (!std::filesystem::is_regular_file(file, error)) return false;
    const auto size = std::filesystem::file_size(file, error);
    // The file may vanish between the two calls, so a failed size query counts as not empty.
    return !error && size == 0;
}

}  // namespace qv::app
