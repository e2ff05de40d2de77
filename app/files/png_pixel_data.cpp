#include "app/files/png_pixel_data.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace qv::app {

namespace {

constexpr std::array<uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr size_t kChunkFrame = 12;  // length, type, and the check value after the data
constexpr size_t kHeaderChunkSize = 13;
// Data past what the picture needs is tolerated up to this many times the
// need: decoders skip a little of it; only far more is a hostile file.
constexpr uint64_t kToleratedFactor = 2;

uint32_t be32(std::span<const uint8_t> bytes, size_t at) {
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
           uint32_t{bytes[at + 3]};
}

uint32_t le32(std::span<const uint8_t> bytes, size_t at) {
    return uint32_t{bytes[at]} | (uint32_t{bytes[at + 1]} << 8) | (uint32_t{bytes[at + 2]} << 16) |
           (uint32_t{bytes[at + 3]} << 24);
}

bool isPng(std::span<const uint8_t> bytes) {
    return bytes.size() >= kPngSignature.size() &&
           std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin());
}

// Bits of one pixel for a colour type and bit depth the format allows; 0
// for any other pair.
uint32_t bitsPerPixel(uint8_t colourType, uint8_t depth) {
    const bool anyDepth = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    switch (colourType) {
    case 0: return anyDepth ? depth : 0;                       // grey
    case 2: return depth == 8 || depth == 16 ? 3u * depth : 0;  // RGB
    case 3: return anyDepth && depth != 16 ? depth : 0;        // palette
    case 4: return depth == 8 || depth == 16 ? 2u * depth : 0;  // grey and alpha
    case 6: return depth == 8 || depth == 16 ? 4u * depth : 0;  // RGBA
    default: return 0;
    }
}

// The bytes the inflated stream holds for the picture: each row with its
// filter byte, for the interlaced form pass by pass (an empty pass has no
// rows).
uint64_t neededBytes(uint32_t width, uint32_t height, uint32_t bits, bool interlaced) {
    const auto rowsOf = [bits](uint64_t w, uint64_t h) { return w == 0 ? 0 : h * (1 + (w * bits + 7) / 8); };
    if (!interlaced) return rowsOf(width, height);
    constexpr std::array<uint32_t, 7> x0 = {0, 4, 0, 2, 0, 1, 0}, y0 = {0, 0, 4, 0, 2, 0, 1};
    constexpr std::array<uint32_t, 7> dx = {8, 8, 4, 4, 2, 2, 1}, dy = {8, 8, 8, 4, 4, 2, 2};
    uint64_t total = 0;
    for (size_t pass = 0; pass < 7; ++pass) {
        const uint64_t w = width > x0[pass] ? (width - x0[pass] + dx[pass] - 1) / dx[pass] : 0;
        const uint64_t h = height > y0[pass] ? (height - y0[pass] + dy[pass] - 1) / dy[pass] : 0;
        total += rowsOf(w, h);
    }
    return total;
}

// Inflates the pixel data chunk by chunk into a scratch buffer, counting;
// false as soon as the count passes `limit`.
class BoundedInflate {
public:
    explicit BoundedInflate(uint64_t limit) : limit_(limit) { ready_ = inflateInit(&stream_) == Z_OK; }
    ~BoundedInflate() {
        if (ready_) inflateEnd(&stream_);
    }
    BoundedInflate(const BoundedInflate&) = delete;
    BoundedInflate& operator=(const BoundedInflate&) = delete;

    // Feeds one chunk's data; false when the output went past the limit.
    bool feed(std::span<const uint8_t> data) {
        if (!ready_ || ended_) return true;
        stream_.next_in = const_cast<Bytef*>(data.data());
        stream_.avail_in = static_cast<uInt>(data.size());
        while (stream_.avail_in > 0) {
            stream_.next_out = scratch_.data();
            stream_.avail_out = static_cast<uInt>(scratch_.size());
            const int result = inflate(&stream_, Z_NO_FLUSH);
            if (stream_.total_out > limit_) return false;
            // The end, or a broken stream that the decoder refuses itself.
            if (result != Z_OK) {
                ended_ = true;
                return true;
            }
        }
        return true;
    }

private:
    z_stream stream_{};
    uint64_t limit_;
    bool ready_ = false;
    bool ended_ = false;
    std::array<Bytef, 64 * 1024> scratch_{};
};

}  // namespace

PictureResult CheckPngPixelData(std::span<const uint8_t> png) {
    size_t at = kPngSignature.size();
    if (!isPng(png) || png.size() < at + kChunkFrame + kHeaderChunkSize) return kPictureLoaded;
    if (be32(png, at) != kHeaderChunkSize || std::memcmp(&png[at + 4], "IHDR", 4) != 0) return kPictureLoaded;
    const uint32_t width = be32(png, at + 8), height = be32(png, at + 12);
    const uint8_t depth = png[at + 16], colourType = png[at + 17], interlace = png[at + 20];
    if (width > static_cast<uint32_t>(kMaxPicturePixels) || height > static_cast<uint32_t>(kMaxPicturePixels))
        return kPictureTooLarge;
    const uint32_t bits = bitsPerPixel(colourType, depth);
    if (width == 0 || height == 0 || bits == 0 || interlace > 1) return kPictureLoaded;

    BoundedInflate pixels(kToleratedFactor * neededBytes(width, height, bits, interlace == 1));
    at += kChunkFrame + kHeaderChunkSize;
    // A chunk whose check sum the file cuts short leaves `at` past the end.
    while (at <= png.size() && png.size() - at >= kChunkFrame) {
        const uint32_t length = be32(png, at);
        const bool last = std::memcmp(&png[at + 4], "IEND", 4) == 0;
        // A chunk cut short gives what the file holds of it.
        const size_t held = std::min<size_t>(length, png.size() - at - 8);
        if (std::memcmp(&png[at + 4], "IDAT", 4) == 0 && !pixels.feed(png.subspan(at + 8, held)))
            return kPictureDamaged;
        if (last || held < length) break;
        at += kChunkFrame + length;
    }
    return kPictureLoaded;
}

PictureResult CheckIconPngPixelData(std::span<const uint8_t> icon) {
    constexpr size_t kDirectory = 6, kEntry = 16;
    if (icon.size() < kDirectory + kEntry || icon[0] != 0 || icon[1] != 0 || icon[4] + icon[5] == 0)
        return kPictureLoaded;
    const uint32_t size = le32(icon, kDirectory + 8), offset = le32(icon, kDirectory + 12);
    if (offset >= icon.size()) return kPictureLoaded;
    const std::span<const uint8_t> image = icon.subspan(offset, std::min<size_t>(size, icon.size() - offset));
    return isPng(image) ? CheckPngPixelData(image) : kPictureLoaded;
}

}  // namespace qv::app
