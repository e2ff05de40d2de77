/*
 * Turns stored symbol records into flat arrays of drawing steps and passes those to the engine. A
 * symbol or frame is not a container of its own but a PictureRange into the shared array, whose
 * element 0 is a filler, so real indexes start at 1. One loader takes the first frame of many
 * symbols from an already open library; the other opens a library itself and takes all frames of
 * one symbol. A range is meaningful only together with the array it was built with.
 */
#include "app/symbols/window/library_pictures.h"

#include <memory>

#include "app/core/util/messages.h"
#include "app/core/util/record_converters.h"
#include "app/symbols/library/library_session.h"
#include "app/symbols/library/symbol_record.h"
#include "engine/rungcore.h"

namespace qv::app {

// The result is emptied first, so a failed load leaves at most the symbols read before the bad
// record. A count of zero or less succeeds with no pictures, while an index without an entry for
// each symbol up to count fails.
bool LoadLibraryPictures(const LibraryFile& file, const std::vector<LibraryIndexEntry>& index,
                         int32_t count, LibraryPictures& pictures, int32_t progressBase,
                         int32_t progressSpan, const ProgressReport& progress) {
    pictures = LibraryPictures{};
    if (count <= 0 || static_cast<int32_t>(index.size()) <= count) return count <= 0;
    pictures.Symbols.resize(static_cast<size_t>(count) + 1);
    for (int32_t j = 1; j <= count; ++j) {
        if (progressBase >= 0 && progress)
            progress(ProgressPercent(progressBase, progressSpan, j, count));
        SymbolRecord record;
        if (!ReadSymbolRecord(file, index[static_cast<size_t>(j)], record)) return false;
        PictureRange range;
        for (size_t i = 1; i < record.Objects.size(); ++i) {
            const SYMBOLDRAWEDIT_PACKED& object = record.Objects[i];
            // Keeps the objects of frame 1 whose flags are zero; other objects get no drawing
            // step.
            if (object.Group != 1 || object.Flags != 0) continue;
            pictures.Items.push_back(SymbolDrawEditToSymbolDraw(object));
            // The default range {0, -1} is empty, so First is set by the first kept object alone.
            // If symbol 1 keeps 3 objects, symbol 2 none and symbol 3 two, their ranges are {1,
            // 3}, {0, -1} and {4, 5}.
            if (range.empty()) range.First = static_cast<int32_t>(pictures.Items.size()) - 1;
            range.Last = static_cast<int32_t>(pictures.Items.size()) - 1;
        }
        pictures.Symbols[static_cast<size_t>(j)] = range;
    }
    return true;
}

// Each failure goes through `fail`, which shows the message and supplies the -1, so a caller need
// not report it again.
int32_t LoadSymbolFramesInAnimationArray(const std::filesystem::path& path, int32_t number,
                                         SymbolFrames& frames) {
    frames = SymbolFrames{};
    const auto fail = [](const std::string& description) {
        ShowMessage("error " + description, mb::kOk);
        return -1;
    };
    std::unique_ptr<LibrarySession> session;
    LibraryReadRefusal refusal;
    const LibraryOpenStatus status = LibrarySession::OpenForReading(path, session, &refusal);
    if (status != LibraryOpenStatus::Ok) {
        // Which file, and why, where the file cannot be read or its lock
        // finds no room.
        const std::string description = status == LibraryOpenStatus::InUse ? "Permission denied" : "";
        return fail(refusal.Why.empty() ? description : description + "\r\r" + refusal.Why);
    }
    std::vector<LibraryIndexEntry> index;
    int32_t count = 0, error = 0;
    ReadLibraryIndex(session->file(), index, count, error);
    // The number is checked against the count just read, before it is used as an index.
    if (error != 0 || number < 1 || number > count) return fail("");
    const LibraryIndexEntry& entry = index[static_cast<size_t>(number)];
    SymbolRecord record;
    if (!ReadSymbolRecord(session->file(), entry, record)) return fail("");
    // The record and the index are in memory by now, so the file need not stay open while the
    // frames are built.
    session.reset();

    // At least one frame is made, even for a class whose frame maximum is zero or less.
    const int32_t frameCount = std::max(1, GETCLASSMAXFRAMES(entry.Class));
    frames.Frames.resize(static_cast<size_t>(frameCount) + 1);
    SYMBOLDRAWEDITARRAY objects;
    objects.size(record.objectCount());
    for (int32_t i = 1; i <= record.objectCount(); ++i)
        *objects.at(i) = record.Objects[static_cast<size_t>(i)];
    for (int32_t f = 1; f <= frameCount; ++f) {
        PictureRange range;
        // A skipped frame keeps the empty range it got from the resize, so the frame numbers do
        // not shift.
        if (GETTOTALOBJECTSINFRAME(&objects, record.objectCount(), f, 0) == 0) continue;
        for (size_t i = 1; i < record.Objects.size(); ++i) {
            const SYMBOLDRAWEDIT_PACKED& object = record.Objects[i];
            if (object.Group != f || object.Flags != 0) continue;
            frames.Items.push_back(UnpackSymbolDrawRecord(SymbolDrawEditToSymbolDraw(object)));
            if (range.empty()) range.First = static_cast<int32_t>(frames.Items.size()) - 1;
            range.Last = static_cast<int32_t>(frames.Items.size()) - 1;
        }
        frames.Frames[static_cast<size_t>(f)] = range;
    }
    return 0;
}

// The engine's array is sized before it is filled. Element 0 is not counted, so a library without
// pictures passes a size of 0 and sets nothing.
void StoreLibraryPicturesInEngine(const LibraryPictures& pictures) {
    const auto total = static_cast<int32_t>(pictures.Items.size()) - 1;
    SIZELIBPICDATAARRAY(total);
    for (int32_t k = 1; k <= total; ++k) {
        const SYMBOLDRAW item = UnpackSymbolDrawRecord(pictures.Items[static_cast<size_t>(k)]);
        SETLIBPICDATASTRUCTURE(k, &item);
    }
}

void DrawLibraryPicture(int32_t dc, const SYMBOLDRAW_PACKED* items, PictureRange range, int32_t x,
                        int32_t y, float zoom) {
    // An empty range would otherwise reach the engine as items 0 to -1.
    if (range.empty()) return;
    DRAWSYMBOLFROMDATA(dc, 1, items, range.First, range.Last, x, y, 0, 1, -1, 0, zoom);
}

}  // namespace qv::app
