/*
 * Checks which pictures the program takes and how it turns down the rest. Pictures are made byte
 * by byte or saved through Qt, then read from a file with ReadPictureFile or from memory with
 * DecodePicture. The result code tells the reasons for refusal apart, and the image must be null
 * where a picture is refused for its size or for damage.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <fstream>
#include <string>
#include <vector>

#include "app/files/picture_files.h"
#include "tests/app/files/picture_bytes.h"
#include "tests/app/files/widget_test_app.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace qv::app;
using qv::test::tinyBitmap;

// Binary mode matters: in text mode some platforms would turn a byte of value 10 into two,
// shifting what follows.
void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class PictureFiles : public ::testing::Test {
protected:
    void SetUp() override { qv::test::ensureWidgetApplication(); }
    // The format name serves both as the file extension and as the encoder Qt uses, so the two
    // agree.
    std::filesystem::path picture(int width, int height, const char* format) {
        const std::filesystem::path path = folder.file(std::string("picture.") + format);
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(QString::fromStdString(path.string()), format));
        return path;
    }
    qv::test::TempFolder folder;
};

// The hand-made pictures are 2 x 2: red, green over blue, white.
void expectTheFourPixels(const QImage& image) {
    // Stops this helper if the size is wrong, before pixels outside the image are asked for.
    ASSERT_EQ(image.size(), QSize(2, 2));
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(1, 0)), QColor(Qt::green));
    EXPECT_EQ(QColor(image.pixel(0, 1)), QColor(Qt::blue));
    EXPECT_EQ(QColor(image.pixel(1, 1)), QColor(Qt::white));
}

TEST_F(PictureFiles, AHandMadeBitmapIsReadPixelForPixel) {
    const std::filesystem::path path = folder.file("tiny.bmp");
    writeBytes(path, tinyBitmap());
    QImage image;
    ASSERT_EQ(ReadPictureFile(path, image), kPictureLoaded);
    expectTheFourPixels(image);
}

TEST_F(PictureFiles, HandMadePngAndIconPicturesAreReadPixelForPixel) {
    for (const std::vector<uint8_t>& bytes : {qv::test::tinyPng(), qv::test::tinyIcon()}) {
        QImage image;
        ASSERT_EQ(DecodePicture(bytes, image), kPictureLoaded);
        expectTheFourPixels(image);
    }
}

// The limit of 384 pixels is four inches at 96 to the inch, and it applies to width and height
// separately: 384 by 384 passes, while 385 by 10 and 10 by 385 do not.
TEST_F(PictureFiles, PicturesOfFourInchesAreTakenAndLargerOnesRefused) {
    QImage image;
    EXPECT_EQ(ReadPictureFile(picture(384, 384, "png"), image), kPictureLoaded);
    EXPECT_EQ(image.size(), QSize(384, 384));
    EXPECT_EQ(ReadPictureFile(picture(385, 10, "png"), image), kPictureTooLarge);
    // The same image held the 384 by 384 picture a moment ago, so this proves that a refusal
    // empties it.
    EXPECT_TRUE(image.isNull());
    EXPECT_EQ(ReadPictureFile(picture(10, 385, "bmp"), image), kPictureTooLarge);
}

// The contents decide, not the extension: text named notes.bmp is no picture. Metafiles have a
// result of their own, and a file that does not exist is unreadable rather than not a picture.
TEST_F(PictureFiles, OtherFilesAreNoPictures) {
    QImage image;
    const std::filesystem::path text = folder.file("notes.bmp");
    writeBytes(text, {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'});
    EXPECT_EQ(ReadPictureFile(text, image), kNotAPicture);
    // A placeable metafile's key, and a plain metafile's header.
    const std::filesystem::path placeable = folder.file("drawing.wmf");
    writeBytes(placeable, {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(ReadPictureFile(placeable, image), kMetafilePicture);
    const std::filesystem::path plain = folder.file("plain.wmf");
    writeBytes(plain, {0x01, 0x00, 0x09, 0x00, 0x00, 0x03});
    EXPECT_EQ(ReadPictureFile(plain, image), kMetafilePicture);
    // A picture of a kind the program does not take.
    EXPECT_EQ(ReadPictureFile(picture(20, 20, "jpg"), image), kNotAPicture);
    // A bitmap cut short.
    std::vector<uint8_t> cut = tinyBitmap();
    // A bitmap's headers take 14 + 40 = 54 bytes, so 40 bytes end inside the second one.
    cut.resize(40);
    const std::filesystem::path shortFile = folder.file("short.bmp");
    writeBytes(shortFile, cut);
    EXPECT_EQ(ReadPictureFile(shortFile, image), kNotAPicture);
    EXPECT_EQ(ReadPictureFile(folder.file("missing.bmp"), image), kPictureUnreadable);
}

// Bitmaps whose header promises more than the file holds, or more than
// the limit: each is refused before any pixel is made up.
TEST_F(PictureFiles, PicturesThatLieAboutTheirSizeAreRefused) {
    // Patches bytes at an offset, then sets the length. The default 70 is the whole bitmap: 54
    // bytes of headers and two rows of 8. Cutting to 62 drops the last row stored, which is the
    // top one, since rows run from the bottom up.
    const auto with = [](size_t at, std::initializer_list<uint8_t> bytes, size_t length = 70) {
        std::vector<uint8_t> b = tinyBitmap();
        std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        b.resize(length);
        return b;
    };
    // Numbers are stored low byte first. Offset 10 holds where the pixels start, 18 the width and
    // 22 the height. A height of 3 needs 24 pixel bytes where 16 exist; A0 86 01 00 is 0x186A0, or
    // 100000; 81 01 is 0x181, or 385.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        PictureResult expected;
    } cases[] = {
        {"whole", tinyBitmap(), kPictureLoaded},
        {"the top row missing", with(0, {}, 62), kPictureDamaged},
        {"three rows promised, two there", with(22, {3, 0, 0, 0}), kPictureDamaged},
        {"pixels said to start past the end", with(10, {200, 0, 0, 0}), kPictureDamaged},
        {"a width of 100000", with(18, {0xA0, 0x86, 0x01, 0x00}), kPictureTooLarge},
        {"a height of 385", with(22, {0x81, 0x01, 0, 0}), kPictureTooLarge},
    };
    for (const Case& c : cases) {
        QImage image;
        EXPECT_EQ(DecodePicture(c.bytes, image), c.expected) << c.what;
        EXPECT_EQ(image.isNull(), c.expected != kPictureLoaded) << c.what;
    }
    // A file far larger than any picture of 4 x 4 inches is not even read.
    const std::filesystem::path huge = folder.file("huge.bmp");
    std::vector<uint8_t> bytes = tinyBitmap();
    // One byte over the limit. The header still describes a 2 by 2 bitmap, so only the file's
    // length can cause the refusal.
    bytes.resize(kMaxPictureFileBytes + 1);
    writeBytes(huge, bytes);
    QImage image;
    EXPECT_EQ(ReadPictureFile(huge, image), kPictureTooLarge);
}

}  // namespace
