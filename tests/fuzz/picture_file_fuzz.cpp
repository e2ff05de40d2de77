// Feeds arbitrary bytes as a picture file: the kind, size and length checks
// and the decoding behind them. A picture taken must be within the size
// limit; a refused one must leave no image behind.

#include <QImage>
#include <cstdint>

#include "app/files/picture_files.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qv::app;
    QImage picture;
    const PictureResult result = DecodePicture({data, size}, picture);
    if (result == kPictureLoaded) {
        if (picture.isNull()) qv::fuzz::finding("a picture taken without an image");
        if (picture.width() > kMaxPicturePixels || picture.height() > kMaxPicturePixels)
            qv::fuzz::finding("a picture over the size limit taken");
    } else if (!picture.isNull()) {
        qv::fuzz::finding("a refused picture left an image");
    }
    return 0;
}
