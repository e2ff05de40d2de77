// Pictures whose compressed pixel data unpacks to far more than their size
// needs are refused before the decoder sees them; every picture the checks
// let through is decoded at once.

#include <gtest/gtest.h>
#include <zlib.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/files/picture_files.h"
#include "app/files/png_pixel_data.h"
#include "tests/app/files/picture_bytes.h"
#include "tests/app/files/widget_test_app.h"

namespace {

using namespace qv::app;
using Bytes = std::vector<uint8_t>;

void appendBe32(Bytes& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

void appendLe(Bytes& bytes, uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void appendChunk(Bytes& png, const char* type, const Bytes& data) {
    appendBe32(png, static_cast<uint32_t>(data.size()));
    const size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    appendBe32(png, static_cast<uint32_t>(crc32(0, png.data() + typeAt, static_cast<uInt>(png.size() - typeAt))));
}

// A PNG of the given header whose one IDAT chunk holds `stream`.
Bytes pngOf(uint32_t width, uint32_t height, uint8_t depth, uint8_t colourType, uint8_t interlace,
            const Bytes& stream) {
    Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes header;
    appendBe32(header, width);
    appendBe32(header, height);
    header.insert(header.end(), {depth, colourType, 0, 0, interlace});
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", stream);
    appendChunk(png, "IEND", {});
    return png;
}

// A zlib stream of `mebibytes` MiB of zero bytes, made of one flushed block
// of 1 MiB repeated: after a full flush the compressor starts afresh, so
// every further MiB compresses to the same bytes. It ends with an empty last
// block and the check value of all those zeros, as a whole stream does.
Bytes zerosDeflated(uint32_t mebibytes) {
    std::vector<Bytef> zeros(size_t{1} << 20), out(size_t{1} << 20);
    z_stream z{};
    EXPECT_EQ(deflateInit(&z, 9), Z_OK);
    const auto flushed = [&] {
        z.next_in = zeros.data();
        z.avail_in = static_cast<uInt>(zeros.size());
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        EXPECT_EQ(deflate(&z, Z_FULL_FLUSH), Z_OK);
        return Bytes(out.data(), z.next_out);
    };
    Bytes stream = flushed();  // with the stream's own header
    const Bytes block = flushed();
    EXPECT_EQ(flushed(), block) << "a flushed MiB compresses alike every time";
    deflateEnd(&z);
    uLong check = adler32(0, nullptr, 0);
    for (uint32_t n = 1; n <= mebibytes; ++n) {
        if (n > 1) stream.insert(stream.end(), block.begin(), block.end());
        check = adler32(check, zeros.data(), static_cast<uInt>(zeros.size()));
    }
    stream.insert(stream.end(), {0x03, 0x00});
    appendBe32(stream, static_cast<uint32_t>(check));
    return stream;
}

// Exactly `size` zero bytes compressed: the rows of an all-black picture.
Bytes deflated(size_t size) {
    const Bytes raw(size, 0);
    uLongf length = compressBound(static_cast<uLong>(size));
    Bytes out(length);
    EXPECT_EQ(compress(out.data(), &length, raw.data(), static_cast<uLong>(size)), Z_OK);
    out.resize(length);
    return out;
}

// An icon file whose one image is the given PNG.
Bytes iconHolding(const Bytes& png) {
    Bytes icon = {0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 32, 0};
    appendLe(icon, static_cast<uint32_t>(png.size()), 4);
    appendLe(icon, 22, 4);
    icon.insert(icon.end(), png.begin(), png.end());
    return icon;
}

Bytes encoded(const QImage& image, const char* format) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return Bytes(data.begin(), data.end());
}

// The smallest GIF: one white pixel.
Bytes tinyGif() {
    return {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF,
            0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
}

TEST(PngPixelData, ThePixelDataAPictureNeedsIsMeasuredByItsHeader) {
    // 384 x 384 RGB needs 384 rows of 1 + 1152 bytes; interlaced, the seven
    // passes need 384 * 384 * 3 bytes and one filter byte for each of their
    // rows (48 + 48 + 48 + 96 + 96 + 192 + 192).
    const size_t plain = 384 * (1 + 384 * 3), interlaced = 384 * 384 * 3 + 720;
    struct Case {
        const char* what;
        Bytes png;
        PictureResult expected;
    } cases[] = {
        {"exactly what it needs", pngOf(384, 384, 8, 2, 0, deflated(plain)), kPictureLoaded},
        {"interlaced, exactly what it needs", pngOf(384, 384, 8, 2, 1, deflated(interlaced)), kPictureLoaded},
        {"a little more", pngOf(384, 384, 8, 2, 0, deflated(plain + 100)), kPictureLoaded},
        {"more than twice", pngOf(384, 384, 8, 2, 0, deflated(2 * plain + 1)), kPictureDamaged},
        {"interlaced, more than twice", pngOf(384, 384, 8, 2, 1, deflated(2 * interlaced + 1)), kPictureDamaged},
        {"1 x 1 grey of one bit, 64 KiB", pngOf(1, 1, 1, 0, 0, deflated(65536)), kPictureDamaged},
        {"a header over the size limit", pngOf(385, 1, 8, 2, 0, deflated(2)), kPictureTooLarge},
        {"a colour type the format has not", pngOf(4, 4, 8, 5, 0, deflated(1 << 20)), kPictureLoaded},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckPngPixelData(c.png), c.expected) << c.what;
    // Not a PNG, or an icon whose image is none: nothing to measure.
    EXPECT_EQ(CheckPngPixelData(qv::test::tinyBitmap()), kPictureLoaded);
    EXPECT_EQ(CheckIconPngPixelData(qv::test::tinyIcon()), kPictureLoaded);
    EXPECT_EQ(CheckIconPngPixelData(iconHolding(cases[3].png)), kPictureDamaged);
}

// A file that ends inside a chunk's check sum ends the chunks there: the
// measure reads nothing past the file. Here the bytes after it in memory hold
// a hostile IDAT chunk, which would be measured if the walk went on.
TEST(PngPixelData, AFileEndingInsideAChecksumEndsTheChunks) {
    const size_t plain = 384 * (1 + 384 * 3);
    Bytes memory = pngOf(384, 384, 8, 2, 0, {});
    memory.resize(8 + 12 + 13);  // the signature and the header chunk
    appendChunk(memory, "tEXt", {'a', 'b', 'c', 'd'});
    const size_t fileSize = memory.size() - 1;  // the file ends a byte short
    appendChunk(memory, "IDAT", deflated(2 * plain + 1));
    const std::span<const uint8_t> file(memory.data(), fileSize);
    EXPECT_EQ(CheckPngPixelData(file), kPictureLoaded);
    EXPECT_EQ(CheckPngPixelData(memory), kPictureDamaged) << "the whole of it, as a file, is refused";
}

// A 1 MB file whose 384 x 384 pixels inflate to 1 GiB kept the program busy
// for seconds; refused now, while every kind of picture that is taken or
// refused otherwise is decided as quickly as before.
TEST(PngPixelData, APictureIsDecidedWithinASecond) {
    qv::test::ensureWidgetApplication();
    const Bytes endless = pngOf(384, 384, 8, 2, 0, zerosDeflated(1024));
    ASSERT_LT(endless.size(), size_t{2} << 20);
    QImage black(384, 384, QImage::Format_RGB32);
    black.fill(Qt::black);
    const QImage icon = black.scaled(256, 256);
    struct Case {
        const char* what;
        Bytes bytes;
        PictureResult expected;
    } cases[] = {
        {"a PNG inflating to 1 GiB", endless, kPictureDamaged},
        {"an icon holding that PNG", iconHolding(endless), kPictureDamaged},
        {"a PNG of 384 x 384", encoded(black, "png"), kPictureLoaded},
        {"a bitmap of 384 x 384", encoded(black, "bmp"), kPictureLoaded},
        {"an icon holding a PNG of 256 x 256", iconHolding(encoded(icon, "png")), kPictureLoaded},
        {"a JPEG", encoded(black, "jpg"), kNotAPicture},
        {"a GIF", tinyGif(), kNotAPicture},
    };
    for (const Case& c : cases) {
        QElapsedTimer clock;
        clock.start();
        QImage picture;
        EXPECT_EQ(DecodePicture(c.bytes, picture), c.expected) << c.what;
        EXPECT_EQ(picture.isNull(), c.expected != kPictureLoaded) << c.what;
        EXPECT_LT(clock.elapsed(), 1000) << c.what;
    }
}

}  // namespace
