/*
 * Copies out of the engine what the options dialog changes at once, and writes it back when the
 * changes are dropped. The engine's lists count from 1 and the vectors here from 0, so both
 * directions shift by one. A picture slot has two halves, a file in the work folder and a bitmap
 * in the engine, which are compared and restored separately. RestoreLegendSnapshot handles the
 * legend and the slots; RestoreDocumentSnapshot calls it, then adds the diagram's font table and
 * the modified flags.
 */
#include "app/options/document_snapshot.h"

#include <algorithm>
#include <cstdio>

#include "app/core/context/app_context.h"
#include "app/core/widgets/diagram_window.h"
#include "app/files/file_utilities.h"
#include "engine/rungcore.h"
#include "platform/files/atomic_save.h"
#include "platform/files/side_files.h"
#include "platform/gfx/gfx_handles.h"

namespace qv::app {

namespace {

// A picture file is no larger than a legend file may be.
constexpr size_t kLargestPictureFile = 64u * 1024u * 1024u;

template <class Length, class Get>
std::string engineText(int32_t n, Length length, Get get) {
    // The length leaves out the closing null: for 5 characters the buffer and the size passed are
    // 6, and the resize drops the extra one. A negative length counts as 0 and gives an empty
    // text.
    const int32_t size = std::max(length(n), 0);
    std::string text(static_cast<size_t>(size) + 1, '\0');
    get(n, text.data(), size + 1);
    text.resize(static_cast<size_t>(size));
    return text;
}

std::vector<std::string> legendTexts() {
    std::vector<std::string> texts;
    for (int32_t n = 1; n <= GETUBLEGENDTEXT(); ++n) texts.push_back(LegendText(n));
    return texts;
}

std::vector<std::string> legendTextsAsLoaded() {
    std::vector<std::string> texts;
    for (int32_t n = 1; n <= GETUBLEGENDPRETEXT(); ++n)
        texts.push_back(engineText(n, GETLEGENDPRETEXTLENGTH, GETLEGENDPRETEXT));
    return texts;
}

std::vector<std::string> legendFonts() {
    std::vector<std::string> fonts;
    for (int32_t n = 1; n <= GETUBLEGENDFONTTABLE(); ++n) fonts.push_back(LegendFontName(n));
    return fonts;
}

std::vector<std::string> diagramFonts() {
    std::vector<std::string> fonts;
    for (int32_t n = 1; n <= GETUBFONTTABLE(); ++n) fonts.push_back(engineText(n, GETFONTNAMELENGTH, GETFONTNAME));
    return fonts;
}

// A slot's file, the program's own: read where it is, never through a link.
std::optional<std::vector<uint8_t>> fileBytes(const std::filesystem::path& path) {
    std::vector<uint8_t> bytes;
    // nullopt, for a file that could not be read, differs from an empty vector, so restoreSlot can
    // tell a missing file from an empty one.
    if (qv::readSideFile(path, kLargestPictureFile, bytes) != 0) return std::nullopt;
    return bytes;
}

int32_t slotBitmap(int32_t slot) {
    BITMAPOBJECT record{};
    GETDLLBITMAPOBJECTARRAY(slot, &record);
    return record.hBitmap;
}

void restoreSlot(const std::filesystem::path& workFolder, int32_t slot, const DocumentSnapshot::Slot& saved) {
    const std::filesystem::path path = workFolder / BitmapTempFileName(slot);
    if (fileBytes(path) != saved.File) {
        if (saved.File) {
            const std::vector<uint8_t>& bytes = *saved.File;
            qv::saveAtomically(path, [&](std::FILE* file) -> int32_t {
                // An empty picture file skips fwrite, since data() may be null then; a short write
                // is reported as nonzero.
                return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() ? 0 : 61;
            }, nullptr, qv::NameLinks::Never);
        } else {
            // No file was read at the snapshot, so one made since is removed.
            DeleteBitmapTempFile(workFolder, slot);
        }
    }
    // An equal handle is taken to mean the same picture. Otherwise the present bitmap is deleted
    // and a new one is built from the saved pixels; with none saved the slot stays empty.
    if (slotBitmap(slot) == saved.Bitmap) return;
    DELETEBITMAPOBJECTBITMAP(slot);
    if (!saved.Picture.isNull()) CreateObjectBitmapBuffer(slot, saved.Picture);
}

}  // namespace

std::string LegendText(int32_t n) { return engineText(n, GETLEGENDTEXTLENGTH, GETLEGENDTEXT); }
std::string LegendFontName(int32_t n) { return engineText(n, GETLEGENDFONTNAMELENGTH, GETLEGENDFONTNAME); }

DocumentSnapshot TakeDocumentSnapshot(const AppContext& app) {
    DocumentSnapshot s;
    s.Flags = CurrentModifiedFlags();
    s.LegendFlag = app.document.File.LegendFlag;
    for (int32_t n = 1; n <= GETUBLEGENDOBJECTS(); ++n) {
        SYMBOLDRAWEDIT object{};
        GETLEGENDOBJECTSTRUCTURE(n, &object);
        s.Objects.push_back(object);
    }
    s.Texts = legendTexts();
    s.TextsAsLoaded = legendTextsAsLoaded();
    s.Fonts = legendFonts();
    s.Width = GETLEGENDWIDTH();
    s.Height = GETLEGENDHEIGHT();
    s.XOffset = GETLEGENDXOFS();
    s.YOffset = GETLEGENDYOFS();
    s.DiagramFonts = diagramFonts();
    for (int32_t slot = 1; slot <= kPictureSlotCount; ++slot) {
        // Slots is indexed by the slot number itself, so element 0 goes unused.
        DocumentSnapshot::Slot& saved = s.Slots[static_cast<size_t>(slot)];
        saved.File = fileBytes(app.shell.WorkFolder / BitmapTempFileName(slot));
        saved.Bitmap = slotBitmap(slot);
        // copy gives the snapshot its own pixels, which must outlast the engine's bitmap.
        if (const QImage* picture = gfx::bitmapImage(saved.Bitmap)) saved.Picture = picture->copy();
    }
    return s;
}

void RestoreLegendSnapshot(AppContext& app, const DocumentSnapshot& s) {
    app.document.File.LegendFlag = s.LegendFlag;
    const auto count = [](const auto& list) { return static_cast<int32_t>(list.size()); };
    // The list may have grown or shrunk since, so it gets its saved length before the entries are
    // set; the lists below follow the same order.
    SIZELEGENDOBJECTARRAY(count(s.Objects));
    for (int32_t n = 1; n <= count(s.Objects); ++n) SETLEGENDOBJECTSTRUCTURE(n, &s.Objects[static_cast<size_t>(n - 1)]);
    SIZELEGENDTEXTARRAY(count(s.Texts));
    for (int32_t n = 1; n <= count(s.Texts); ++n) SETLEGENDTEXT(n, s.Texts[static_cast<size_t>(n - 1)].c_str());
    SIZELEGENDPRETEXTARRAY(count(s.TextsAsLoaded));
    for (int32_t n = 1; n <= count(s.TextsAsLoaded); ++n)
        SETLEGENDPRETEXT(n, s.TextsAsLoaded[static_cast<size_t>(n - 1)].c_str());
    SIZELEGENDFONTTABLEARRAY(count(s.Fonts));
    for (int32_t n = 1; n <= count(s.Fonts); ++n) SETLEGENDFONTNAME(n, s.Fonts[static_cast<size_t>(n - 1)].c_str());
    SETLEGENDWIDTH(s.Width);
    SETLEGENDHEIGHT(s.Height);
    SETLEGENDXOFS(s.XOffset);
    SETLEGENDYOFS(s.YOffset);
    for (int32_t slot = 1; slot <= kPictureSlotCount; ++slot)
        restoreSlot(app.shell.WorkFolder, slot, s.Slots[static_cast<size_t>(slot)]);
}

void RestoreDocumentSnapshot(AppContext& app, const DocumentSnapshot& s) {
    RestoreLegendSnapshot(app, s);
    if (diagramFonts() != s.DiagramFonts) {
        SIZEFONTTABLEARRAY(static_cast<int32_t>(s.DiagramFonts.size()));
        for (size_t n = 0; n < s.DiagramFonts.size(); ++n)
            SETFONTNAME(static_cast<int32_t>(n + 1), s.DiagramFonts[n].c_str());
    }
    // Last, so that the flags end as saved whatever the calls above did to them.
    PutBackModifiedFlags(s.Flags);
}

}  // namespace qv::app
