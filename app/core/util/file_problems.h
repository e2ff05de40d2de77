#pragma once

// What the program says of a file it cannot read: one that is damaged and
// one that is there but empty; and of a file it may not write, or whose
// write failed for want of room or on a read-only file system. Paths are
// shown as the file system has them.

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/files/save_place.h"

namespace qv::app {

// A file whose bytes do not make what it should hold; `kind` names it
// ("ladder diagram", "legend", "template").
std::string DamagedFileMessage(const std::string& path, const std::string& kind);

// A file that is there but holds nothing.
std::string EmptyFileMessage(const std::string& path);

// "The file '<path>' cannot be written: <the system's reason>." A save
// refused by the rights of a file or its folder (errno `error`); where
// another user's file or folder in the user's own is in the way, or behind
// the user's own link that the save (taking links as `links` says)
// follows, whose it is and how to have it back (others_files.h); one that
// finds no room or a read-only file system in the words every writer gives
// them (platform/files/write_problem.h).
// What the caller adds (`then`) comes before the command that gives a
// file of root's back, which ends the message.
std::string CannotWriteMessage(const std::string& path, int error, NameLinks links = NameLinks::Follow,
                               const std::string& then = "");

// For a writer whose write to `path` failed with run-time error `error`:
// where that is no room for the file or a read-only file system
// (platform/files/write_problem.h), tells it (OK alone) and gives true;
// false, with nothing shown, for the writer's own words.
bool TellWriteProblem(const std::filesystem::path& path, int32_t error);

// What a reader answers to a read it was refused.
enum class UnreadableAnswer { NotTold, Retry, GiveUp };

// For a reader whose read of `path` failed with run-time error `error`
// (openRegularFile, readWholeFile): where the read's own reason is known
// (platform/files/read_problem.h: no permission, not a regular file, a
// link that leads to none, too large to be a `kind`), tells it, with Retry
// where asking again can help, and gives the answer; NotTold, with nothing
// shown, for the reader's own words. No reader here locks another out, so
// a refused read is never told as a file in use.
UnreadableAnswer TellUnreadableFile(const std::filesystem::path& path, int32_t error, const std::string& kind);

// "The file '<path>' is a symbolic link that another user made: it is not
// followed." A link on a save's way that the rule of links refuses
// (platform/files/link_rule.h), at the name saved or at a folder on the way.
std::string PlantedLinkMessage(const std::string& path);

// "'<path>' is a symbolic link, not a folder. Remove it and try again." A
// link that the user running the program made, which is refused only on
// the way of the program's own files (the auto save, a library's backup,
// the usage log) through the program's own folders (the work folder, its
// "Temp" and "ModifiedLibrary"), where they follow no link.
std::string LinkNotFolderMessage(const std::string& path);

// Why a lock cannot be had, for what stands at the lock file's name (errno
// `error` of qv::FileLock::tryLock: a link, a folder, anything but a file)
// or for the system's reason, and what to do: "'<lock file>' is a symbolic
// link, not a lock file. Remove it and try again."
std::string LockFileProblem(const std::string& lockFile, int error);

// "The file <path> cannot be locked for saving: " + LockFileProblem.
std::string CannotLockMessage(const std::string& path, const std::string& lockFile, int error);

// "'<path>' is a folder, not a file. Remove it and try again." where a
// folder (not a link to one) stands at the name of a file to be written;
// empty otherwise.
std::string FolderInTheWayMessage(const std::filesystem::path& path);

// True when the path names a regular file of length 0.
bool IsEmptyFile(const std::string& path);

}  // namespace qv::app
