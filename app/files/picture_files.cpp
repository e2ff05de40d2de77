#include "app/files/picture_files.h"

#include <QBuffer>
#include <QImageReader>
#include <array>
#include <cstdio>
#include <cstring>

#include "app/core/util/messages.h"
#include "app/core/widgets/diagram_window.h"
#include "app/files/file_utilities.h"
#include "app/files/png_pixel_data.h"
#include "engine/rungcore.h"
#include "platform/files/atomic_save.h"
#include "platform/files/read_problem.h"
#include "platform/files/runtime_errors.h"
#include "platform/files/whole_file.h"
#include "platform/files/write_problem.h"

namespace qv::app {

namespace {

constexpr int32_t kPictureType = 13;
constexpr int32_t kPictureSlots = 9;
// Decoded pictures stay far below this; a file asking for more is refused.
constexpr int kAllocationLimitMegabytes = 16;

bool startsWith(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// A placeable metafile's key, or the header of a memory or disk metafile.
bool isMetafile(std::span<const uint8_t> bytes) {
    return startsWith(bytes, {0xD7, 0xCD, 0xC6, 0x9A}) || startsWith(bytes, {0x01, 0x00, 0x09, 0x00}) ||
           startsWith(bytes, {0x02, 0x00, 0x09, 0x00});
}

int64_t le(std::span<const uint8_t> bytes, size_t at, size_t width, bool isSigned) {
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i) value |= uint64_t{bytes[at + i]} << (8 * i);
    if (isSigned && width == 4) return static_cast<int32_t>(static_cast<uint32_t>(value));
    return static_cast<int64_t>(value);
}

// An uncompressed bitmap must hold every row its header asks for: a reader
// would otherwise show what the missing bytes never said.
bool bitmapHoldsItsPixels(std::span<const uint8_t> bytes) {
    // A header cut short, or the old core header, is left to the reader.
    constexpr size_t kHeaders = 14 + 40;
    if (!startsWith(bytes, {'B', 'M'}) || bytes.size() < kHeaders || le(bytes, 14, 4, false) < 40) return true;
    const int64_t pixelsAt = le(bytes, 10, 4, false);
    const int64_t width = le(bytes, 18, 4, true);
    const int64_t height = le(bytes, 22, 4, true);
    const int64_t bitsPerPixel = le(bytes, 28, 2, false);
    const int64_t compression = le(bytes, 30, 4, false);
    if (compression != 0 && compression != 3) return true;  // run-length data says its own length
    const int64_t rows = height < 0 ? -height : height;
    if (width <= 0 || rows == 0 || width > 65535 || rows > 65535 || bitsPerPixel == 0 || bitsPerPixel > 64)
        return false;
    const int64_t stride = (width * bitsPerPixel + 31) / 32 * 4;
    return pixelsAt + stride * rows <= static_cast<int64_t>(bytes.size());
}

constexpr const char* kCannotLoad = "There was an error while loading the picture file. The file cannot be loaded.";

// `path` the file read: one that holds no picture file to read is named,
// with what stands there.
void tell(PictureResult result, const std::filesystem::path& path) {
    switch (result) {
    case kPictureTooLarge:
        ShowMessage("The picture being loaded is too large. Picture sizes cannot exceed 4 x 4 inches. ",
                    mb::kOk | mb::kIconInformation, kProgramCaption);
        break;
    case kNotAPicture:
        ShowMessage("Not a valid picture type. Supported picture types are BITMAP(.BMP), PNG(.PNG) and ICON(.ICO) "
                    "types.",
                    mb::kOk | mb::kIconInformation, kProgramCaption);
        break;
    case kMetafilePicture:
        ShowMessage("Windows METAFILE(.WMF) pictures cannot be loaded. Save the picture as a BITMAP(.BMP), "
                    "PNG(.PNG) or ICON(.ICO) file and load that file instead.",
                    mb::kOk | mb::kIconInformation, kProgramCaption);
        break;
    case kPictureDamaged:
        ShowMessage("The picture file is damaged: it does not hold what its own header says. The file cannot be "
                    "loaded.",
                    mb::kOk | mb::kIconExclamation, kProgramCaption);
        break;
    default: {
        std::string text = kCannotLoad;
        if (const std::string why = cannotReadMessage(path, readProblemOf(path, kMaxPictureFileBytes), "picture");
            !why.empty())
            text += "\r\r" + why;
        ShowMessage(text, mb::kOk | mb::kIconExclamation, kProgramCaption);
        break;
    }
    }
}

}  // namespace

PictureResult DecodePicture(std::span<const uint8_t> bytes, QImage& picture) {
    picture = QImage();
    if (bytes.size() > kMaxPictureFileBytes) return kPictureTooLarge;
    if (isMetafile(bytes)) return kMetafilePicture;
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(kAllocationLimitMegabytes);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format().toLower();
    if (!reader.canRead() || (format != "bmp" && format != "png" && format != "ico")) return kNotAPicture;
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kMaxPicturePixels || size.height() > kMaxPicturePixels))
        return kPictureTooLarge;
    if (format == "bmp" && !bitmapHoldsItsPixels(bytes)) return kPictureDamaged;
    // The decoder would unpack every byte of a stream that never ends.
    const PictureResult pixels = format == "png"   ? CheckPngPixelData(bytes)
                                 : format == "ico" ? CheckIconPngPixelData(bytes)
                                                   : kPictureLoaded;
    if (pixels != kPictureLoaded) return pixels;
    if (!reader.read(&picture) || picture.isNull()) {
        picture = QImage();
        return kNotAPicture;
    }
    if (picture.width() > kMaxPicturePixels || picture.height() > kMaxPicturePixels) {
        picture = QImage();
        return kPictureTooLarge;
    }
    return kPictureLoaded;
}

PictureResult ReadPictureFile(const std::filesystem::path& path, QImage& picture, std::vector<uint8_t>* bytes) {
    picture = QImage();
    std::vector<uint8_t> read;
    const int32_t error = readWholeFile(path, kMaxPictureFileBytes, read);
    if (error == kErrOutOfMemory) return kPictureTooLarge;
    if (error != 0) return kPictureUnreadable;
    const PictureResult result = DecodePicture(read, picture);
    if (bytes) *bytes = std::move(read);
    return result;
}

PictureResult LoadPictureFile(const std::filesystem::path& workFolder, const std::string& path, int32_t object) {
    const int32_t slot = GETNEXTAVAILABLEBITMAPOBJECTPTR(0);
    if (slot == 0) return kNoPictureSlot;
    if (object < 1 || object > GETUBDRAWINGOBJECTS(0) || GETDRAWINGOBJECTTYPE(0, object) != kPictureType)
        return kPictureUnreadable;
    QImage picture;
    std::vector<uint8_t> bytes;
    PictureResult result = ReadPictureFile(path, picture, &bytes);
    if (result == kPictureLoaded) {
        // The slot is free, so its file belongs to nobody; the copy is whole
        // or not there.
        const std::filesystem::path copy = workFolder / BitmapTempFileName(slot);
        const int32_t error = saveAtomically(copy, [&](std::FILE* file) -> int32_t {
            return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() ? 0 : kErrDiskFull;
        }, nullptr, NameLinks::Never);
        // No room for the program's copy, or a read-only file system, is
        // told as such: the picture itself is good.
        if (const std::string problem = writeProblemMessageFor(copy, error); !problem.empty()) {
            ShowMessage(std::string(kCannotLoad) + "\r\r" + problem, mb::kOk | mb::kIconExclamation, kProgramCaption);
            return kPictureUnreadable;
        }
        if (error != 0) result = kPictureUnreadable;
    }
    if (result != kPictureLoaded) {
        tell(result, path);
        return result;
    }
    // The picture is good: the slot it showed before goes now.
    const int32_t window = GETLASTWINDOWUSEDINDEX();
    SETDRAWINGOBJECTVALUESFROMGRIDREFERENCE(window, object);
    SYMBOLDRAWEDIT o{};
    GETDRAWINGOBJECTSTRUCTURE(0, object, &o);
    if (o.TextIndex > 0) DELETEBITMAPOBJECTPTRPROCEDURE(0, object);
    DELETEBITMAPOBJECTBITMAP(slot);
    CreateObjectBitmapBuffer(slot, picture);
    GETDRAWINGOBJECTSTRUCTURE(0, object, &o);
    o.X2 = o.X1 + picture.width() - 1;
    o.Y2 = o.Y1 + picture.height() - 1;
    o.TextIndex = slot;
    SETDRAWINGOBJECTSTRUCTURE(0, object, &o);
    SETDRAWINGOBJECTGRIDREFERENCEVALUESBYOBJECTNUM(window, window, object);
    return kPictureLoaded;
}

void LoadBitmapIntoSlot(const std::string& path, int32_t slot) {
    if (slot < 1 || slot > kPictureSlots) return;
    QImage picture;
    if (ReadPictureFile(path, picture) != kPictureLoaded) return;
    DELETEBITMAPOBJECTBITMAP(slot);
    CreateObjectBitmapBuffer(slot, picture);
}

}  // namespace qv::app
