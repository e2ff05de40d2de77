#include "app/files/picture_files.h"

#include <QFile>
#include <QImageReader>
#include <array>
#include <cstring>

#include "app/core/util/messages.h"
#include "app/core/widgets/diagram_window.h"
#include "app/files/file_utilities.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

constexpr int32_t kPictureType = 13;
// Decoded pictures stay far below this; a file asking for more is refused.
constexpr int kAllocationLimitMegabytes = 16;

bool isMetafile(const std::filesystem::path& path) {
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(4);
    static constexpr std::array<unsigned char, 4> kPlaceable = {0xD7, 0xCD, 0xC6, 0x9A};
    static constexpr std::array<unsigned char, 4> kPlain = {0x01, 0x00, 0x09, 0x00};
    const auto starts = [&](const std::array<unsigned char, 4>& magic) {
        return head.size() == 4 && std::memcmp(head.constData(), magic.data(), 4) == 0;
    };
    return starts(kPlaceable) || starts(kPlain);
}

void tell(PictureResult result) {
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
    default:
        ShowMessage("There was an error while loading the picture file. The file cannot be loaded.",
                    mb::kOk | mb::kIconExclamation, kProgramCaption);
        break;
    }
}

}  // namespace

PictureResult ReadPictureFile(const std::filesystem::path& path, QImage& picture) {
    picture = QImage();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return kPictureUnreadable;
    if (isMetafile(path)) return kMetafilePicture;
    QImageReader reader(QString::fromStdString(path.string()));
    reader.setAllocationLimit(kAllocationLimitMegabytes);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format().toLower();
    if (!reader.canRead() || (format != "bmp" && format != "png" && format != "ico")) return kNotAPicture;
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kMaxPicturePixels || size.height() > kMaxPicturePixels))
        return kPictureTooLarge;
    if (!reader.read(&picture) || picture.isNull()) return kNotAPicture;
    if (picture.width() > kMaxPicturePixels || picture.height() > kMaxPicturePixels) {
        picture = QImage();
        return kPictureTooLarge;
    }
    return kPictureLoaded;
}

PictureResult LoadPictureFile(const std::filesystem::path& workFolder, const std::string& path, int32_t object) {
    const int32_t slot = GETNEXTAVAILABLEBITMAPOBJECTPTR(0);
    if (slot == 0) return kNoPictureSlot;
    if (object < 1 || object > GETUBDRAWINGOBJECTS(0) || GETDRAWINGOBJECTTYPE(0, object) != kPictureType)
        return kPictureUnreadable;
    QImage picture;
    PictureResult result = ReadPictureFile(path, picture);
    const std::filesystem::path slotFile = workFolder / BitmapTempFileName(slot);
    if (result == kPictureLoaded) {
        std::error_code error;
        std::filesystem::copy_file(path, slotFile, std::filesystem::copy_options::overwrite_existing, error);
        if (error) result = kPictureUnreadable;
    }
    if (result != kPictureLoaded) {
        tell(result);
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

}  // namespace qv::app
