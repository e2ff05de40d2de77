#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace rungcore::store {

// The boxes that diagram save and load show. File names appear as the file
// system spells them.

// The open of `fileName` failed with `error`: Retry/Cancel. True for Retry.
// Saving, no room for the file or a read-only file system is told in the
// words every writer gives them (platform/files/write_problem.h). Loading,
// a file that cannot be read is named with its reason, and a name that
// holds no regular file gets OK alone.
bool askRetryOpen(const std::string& fileName, int32_t error, bool loading);
// A failure after the file was open while saving; one for want of room
// (a full disk, a quota, the file size limit) is told as a full disk that
// names the file (platform/files/write_problem.h).
void reportSaveFailure(const std::string& fileName, int32_t error);
// A failure after the file was open while loading, with the error's text.
void reportLoadFailure(const std::string& fileName, int32_t error);
// The same for the read of the whole file, with the reason it cannot be
// read where there is one (too large to be a diagram).
void reportReadFailure(const std::string& fileName, int32_t error);
// The bytes do not make a whole diagram: the file is damaged.
void reportDamagedDiagram(const std::string& fileName);
// A save refused because the diagram does not fit the file's fields.
void reportSaveTooLarge(const std::string& fileName, const std::string& what);
// "The picture file '<file>' cannot be read: <reason>." for the run-time
// error a read of a picture slot's file gave.
std::string pictureReadProblem(const std::filesystem::path& file, int32_t error);
// A save refused because a picture the diagram shows could not be read,
// told in the words of pictureReadProblem.
void reportSaveUnreadPicture(const std::string& fileName, const std::string& problem);
// One or more legend pictures could not be written back; the write of
// `pictureFile` gave run-time error `error`, told with its reason where it
// found no room or a read-only file system.
void reportPictureFailure(const std::string& pictureFile, int32_t error);
// Repairs of a loaded diagram.
void reportMultiCellRepair();
void reportFontRepair();

}  // namespace rungcore::store
