#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/store/diagram_image.h"

namespace rungcore::store {

// Picture slot n (1..9) of the legend lives in "bitmap_<n>.tmp" in the
// engine's work folder while a diagram is open.
std::filesystem::path pictureFilePath(int32_t slot);

// The pictures a save carries: every slot shown by a legend picture or a
// picture of the drawing layer, when its file exists. 0, or the run-time
// error number of a picture file that exists but cannot be read, that
// file named in `unread`.
struct UnreadPicture {
    int32_t error = 0;
    std::filesystem::path file;
};
int32_t readShownPictures(std::vector<SlotPicture>& pictures, UnreadPicture* unread = nullptr);

// The same for an edit's judge, which needs bytes whatever it finds: a
// picture that cannot be read stands in as its slot's error, and the
// first such file is named in `unread`.
void readShownPicturesForJudging(std::vector<SlotPicture>& pictures, UnreadPicture& unread);

// Writes the pictures of a loaded diagram back into their files and removes
// the files of the slots it holds none for. A picture that cannot be
// written is reported, its file removed and the drawing layer's pictures of
// that slot emptied; the others go on.
void writeLoadedPictures(const std::vector<SlotPicture>& pictures);

}  // namespace rungcore::store
