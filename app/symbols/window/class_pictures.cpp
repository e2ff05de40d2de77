/*
 * Turns the chooser's rows into pictures by going from picture number to class, and from class to
 * the first library symbol of that class. Each symbol is drawn through one shared device context
 * into a bitmap of its own, then copied back into the result.
 */
#include "app/symbols/window/class_pictures.h"

#include <memory>

#include "app/symbols/library/library_session.h"
#include "app/symbols/window/library_pictures.h"
#include "platform/gfx/gfx_handles.h"

namespace qv::app {

namespace {

// The symbol grid of 31 units drawn into 27 pixels.
constexpr float kPictureZoom = static_cast<float>(kClassPictureSize) / 31.0f;

// The class each picture stands for (0 none).
std::array<int32_t, kClassPictureCount + 1> PictureClasses(const std::vector<ClassChooserRow>& rows) {
    std::array<int32_t, kClassPictureCount + 1> classes{};
    for (size_t r = 0; r < rows.size(); ++r) {
        const int32_t picture = ClassPictureOfRow(static_cast<int32_t>(r));
        // The first row with a class wins a picture that several rows share. A heading has class
        // 0, so it leaves the place free for a later row.
        if (picture >= 1 && picture <= kClassPictureCount && classes[picture] == 0)
            classes[picture] = rows[r].Class;
    }
    return classes;
}

}  // namespace

std::array<QImage, kClassPictureCount + 1> DrawClassPictures(
    const std::vector<ClassChooserRow>& rows, const std::filesystem::path& standardLibrary) {
    // The white images are made before the library is opened, so each early return below still
    // gives a full set.
    std::array<QImage, kClassPictureCount + 1> pictures;
    for (int32_t p = 1; p <= kClassPictureCount; ++p) {
        pictures[p] = QImage(kClassPictureSize, kClassPictureSize, QImage::Format_ARGB32);
        pictures[p].fill(Qt::white);
    }
    std::unique_ptr<LibrarySession> session;
    if (LibrarySession::OpenForReading(standardLibrary, session) != LibraryOpenStatus::Ok)
        return pictures;
    std::vector<LibraryIndexEntry> index;
    int32_t count = 0, error = 0;
    ReadLibraryIndex(session->file(), index, count, error);
    LibraryPictures library;
    if (error != 0 || !LoadLibraryPictures(session->file(), index, count, library, -1, 0)) return pictures;

    const auto classes = PictureClasses(rows);
    const int32_t dc = gfx::createDc();
    for (int32_t p = 1; p <= kClassPictureCount; ++p) {
        int32_t symbol = 0;
        // Index entries count from 1, which lets symbol 0 mean that none was found; the search
        // stops at the first match.
        for (int32_t j = 1; j <= count && symbol == 0; ++j)
            if (classes[p] != 0 && index[static_cast<size_t>(j)].Class == classes[p]) symbol = j;
        if (symbol == 0) continue;
        const int32_t bitmap = gfx::createBitmapFrom(pictures[p]);
        gfx::selectBitmap(dc, bitmap);
        DrawLibraryPicture(dc, library.Items.data(), library.Symbols[static_cast<size_t>(symbol)], 0,
                           0, kPictureZoom);
        // The copy is taken while the bitmap still exists, as it is deleted just below. With no
        // image to copy, the picture stays white.
        if (const QImage* drawn = gfx::dcImage(dc)) pictures[p] = drawn->copy();
        // The bitmap is taken out of the context before it is deleted, so the context does not
        // keep a deleted object for the next round.
        gfx::selectBitmap(dc, 0);
        gfx::deleteObject(bitmap);
    }
    gfx::deleteObject(dc);
    return pictures;
}

}  // namespace qv::app
