#pragma once

// The compressed pixel data of PNG pictures, measured before they are
// decoded: a small header may come with a stream that inflates to
// gigabytes, which the decoder would unpack to the end with no way to stop
// it. Inflating stops as soon as the stream gives more than its picture can
// need.

#include <cstdint>
#include <span>

#include "app/files/picture_files.h"

namespace qv::app {

// A PNG file: kPictureTooLarge when its header asks for more than 4 x 4
// inches, kPictureDamaged when its pixel data inflates to far more than its
// size needs, else kPictureLoaded (also for anything the decoder refuses on
// its own: a header it cannot read, a broken stream).
PictureResult CheckPngPixelData(std::span<const uint8_t> png);

// The same for the PNG picture that an icon file holds as its first image
// (the one that is decoded); kPictureLoaded when that image is no PNG.
PictureResult CheckIconPngPixelData(std::span<const uint8_t> icon);

}  // namespace qv::app
