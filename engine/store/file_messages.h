#pragma once

#include <cstdint>
#include <string>

namespace rungcore::store {

// The boxes that diagram save and load show. File names appear as the file
// system spells them.

// The open of `fileName` failed with `error`: Retry/Cancel. True for Retry.
// Loading, a file that cannot be read is named with its reason, and a name
// that holds no regular file gets OK alone.
bool askRetryOpen(const std::string& fileName, int32_t error, bool loading);
// A failure after the file was open while saving; one for want of room
// (a full disk, the file size limit) is told as a full disk.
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
// One or more legend pictures could not be written back.
void reportPictureFailure();
// Repairs of a loaded diagram.
void reportMultiCellRepair();
void reportFontRepair();

}  // namespace rungcore::store
