#include "engine/store/picture_files.h"

#include <cstdio>
#include <limits>
#include <string>
#include <system_error>

#include "engine/rungcore/edit_drawing.h"
#include "engine/rungcore/store_arrays.h"
#include "engine/store/diagram_format.h"
#include "engine/store/file_messages.h"
#include "engine/store/window_state.h"
#include "platform/files/atomic_save.h"
#include "platform/files/runtime_errors.h"
#include "platform/files/side_files.h"

namespace rungcore::store {

std::filesystem::path pictureFilePath(int32_t slot) {
    const std::string name = "bitmap_" + std::to_string(slot) + ".tmp";
    const std::string& folder = windows().workPath;
    return folder.empty() ? std::filesystem::path(name) : std::filesystem::path(folder) / name;
}

namespace {

// Each shown slot's picture read in turn; `failed` decides, for a file that
// cannot be read, whether the reading goes on (true) or stops.
template <class Failed>
int32_t readShown(std::vector<SlotPicture>& pictures, Failed failed) {
    for (int32_t slot = 1; slot <= diagram_file::kPictureSlots; ++slot) {
        if (GETTOTALLEGENDBITMAPOBJECTPTR(slot) <= 0 && GETTOTALBITMAPOBJECTPTRPROCEDURE(0, slot) <= 0)
            continue;
        SlotPicture picture{slot, {}};
        // The slot's file is the program's own: never read through a link.
        const int32_t error = qv::readSideFile(pictureFilePath(slot),
                                               static_cast<size_t>(std::numeric_limits<int32_t>::max()),
                                               picture.bytes);
        // A slot whose picture was never made keeps an empty entry.
        if (error == qv::kErrFileNotFound) continue;
        if (error && !failed(slot, error, picture)) return error;
        pictures.push_back(std::move(picture));
    }
    return 0;
}

}  // namespace

int32_t readShownPictures(std::vector<SlotPicture>& pictures, UnreadPicture* unread) {
    return readShown(pictures, [&](int32_t slot, int32_t error, SlotPicture&) {
        if (unread) *unread = {error, pictureFilePath(slot)};
        return false;
    });
}

void readShownPicturesForJudging(std::vector<SlotPicture>& pictures, UnreadPicture& unread) {
    readShown(pictures, [&](int32_t slot, int32_t error, SlotPicture& picture) {
        if (unread.error == 0) unread = {error, pictureFilePath(slot)};
        const std::string stand = "unread " + std::to_string(error);
        picture.bytes.assign(stand.begin(), stand.end());
        return true;
    });
}

void writeLoadedPictures(const std::vector<SlotPicture>& pictures) {
    // A slot the file holds no picture for (a legend picture saved before
    // its file was made) must not show what another diagram left there.
    for (int32_t slot = 1; slot <= diagram_file::kPictureSlots; ++slot) {
        bool held = false;
        for (const SlotPicture& picture : pictures) held = held || picture.slot == slot;
        std::error_code ignored;
        if (!held) std::filesystem::remove(pictureFilePath(slot), ignored);
    }
    for (const SlotPicture& picture : pictures) {
        const std::filesystem::path path = pictureFilePath(picture.slot);
        // A slot's file is the program's own: never written through a link.
        const int32_t error = qv::saveAtomically(path, [&](std::FILE* file) -> int32_t {
            if (picture.bytes.empty()) return 0;
            return std::fwrite(picture.bytes.data(), 1, picture.bytes.size(), file) == picture.bytes.size()
                       ? 0
                       : qv::kErrDiskFull;
        }, nullptr, qv::NameLinks::Never);
        if (error == 0) continue;
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        reportPictureFailure(path.string(), error);
        SETALLBITMAPOBJECTSWITHPTRVALUETOVALUE(picture.slot, 0);
    }
}

}  // namespace rungcore::store
