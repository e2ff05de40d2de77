/*
 * Holds separate helpers that share no state of their own: a block copy between two open files, a
 * resize of a text array that preserves its texts, and a sweep that clears crossovers whose lines
 * do not fit. The copy works on file numbers looked up in the file table and reports a failure
 * only on screen. The sweep reads cells and crossovers from the diagram store.
 */
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "convert/rungcoreconvert.h"
#include "engine/rungcore/enums.h"
#include "engine/rungcore/store_utilities.h"
#include "engine/store/diagram_store.h"
#include "platform/files/file_table.h"
#include "platform/files/runtime_errors.h"
#include "platform/host/host_callbacks.h"
#include "platform/host/message_box.h"

using rungcore::store::diagram;

namespace {

constexpr size_t kCopyBlock = 10000;

void reportCopyError(int32_t error) {
    char text[256];
    GETERRMESSAGE(error, text, static_cast<int32_t>(sizeof text));
    qvHostMessageBox(text, RUNGCORE_ERROR_CAPTION, qv::mb::kOk | qv::mb::kIconExclamation);
}

// True when the chosen side of the cell has bit 0x01 set and bit 0x08 clear; a missing cell counts
// as no line.
bool lineCrossesStraight(const LADINDEX_PACKED* cell, bool rightOrBottom) {
    if (!cell) return false;
    const uint8_t line = rightOrBottom ? cell->RbLine : cell->LtLine;
    return (line & 0x01) != 0 && (line & 0x08) == 0;
}

}  // namespace

RUNGCORE_API void COPYFILEDATADLL(int32_t /*unused*/, int32_t sourceFile, int32_t destinationFile,
                                  int32_t count, int32_t showErrors) {
    std::FILE* source = qv::FileTable::get(sourceFile);
    std::FILE* destination = qv::FileTable::get(destinationFile);
    int32_t error = qv::kErrNone;
    if (!source || !destination) {
        error = qv::kErrBadFileNameOrNumber;
    } else {
        int64_t remaining = count;
        // A count below 1 means everything from the current position to the end. With 25000 bytes
        // and the position at 5000, remaining becomes 20000, two full blocks; the second seek
        // restores the position the copy starts from.
        if (remaining < 1) {
            const long here = std::ftell(source);
            std::fseek(source, 0, SEEK_END);
            remaining = std::ftell(source) - here;
            std::fseek(source, here, SEEK_SET);
        }
        std::vector<char> block(kCopyBlock);
        while (remaining > 0 && error == qv::kErrNone) {
            const size_t want = static_cast<size_t>(std::min<int64_t>(remaining, kCopyBlock));
            const size_t got = std::fread(block.data(), 1, want, source);
            // A short read ends the copy before this block is written, but earlier blocks stay.
            // Asking for 15000 of 12000 bytes writes 10000 and ends in kErrInputPastEnd.
            if (got != want) {
                error = std::ferror(source) ? qv::kErrDeviceIo : qv::kErrInputPastEnd;
            } else {
                // What left no room (the disk, the file size limit, the
                // quota) is the system's to say, this write's own.
                errno = 0;
                if (std::fwrite(block.data(), 1, want, destination) != want)
                    error = errno != 0 ? qv::runtimeErrorFromErrno(errno) : qv::kErrDiskFull;
            }
            remaining -= static_cast<int64_t>(want);
        }
    }
    if (error != qv::kErrNone && showErrors) reportCopyError(error);
}

// Sets aside texts 1 to the smaller of n and the old upper bound, then puts them back after
// sizing; element 0 is not among those saved.
RUNGCORE_API void RESIZESTRINGARRAYKEEP(RUNGCORE_TEXTARRAY* texts, int32_t n) {
    if (!texts) return;
    std::vector<std::string> kept;
    for (int32_t i = 1; i <= std::min(n, texts->upperBound()); ++i) kept.push_back(*texts->at(i));
    texts->size(n);
    for (int32_t i = 1; i <= static_cast<int32_t>(kept.size()); ++i)
        texts->set(i, kept[static_cast<size_t>(i - 1)]);
}

// A crossover only makes sense where four present, unjoined lines meet at
// the right end of a horizontal cell.
RUNGCORE_API void RESETINVALIDXOVERS(void) {
    auto& store = diagram();
    const RUNGUSAGE area = store.rungUsage.get(0);
    const int32_t bottomRung = area.End[0];
    const int32_t rightColumn = area.End[1];
    // Both loops stop one short of the area's edge because the test reads column c + 1 and rung r
    // + 1.
    for (int32_t r = 1; r <= bottomRung - 1; ++r) {
        for (int32_t c = 1; c <= rightColumn - 1; ++c) {
            if (store.crossovers.get(r, c) == 0) continue;
            const bool valid = lineCrossesStraight(store.cells.at(r, LAYER_HORIZONTAL, c), true) &&
                               lineCrossesStraight(store.cells.at(r, LAYER_VERTICAL, c + 1), true) &&
                               lineCrossesStraight(store.cells.at(r, LAYER_HORIZONTAL, c + 1), false) &&
                               lineCrossesStraight(store.cells.at(r + 1, LAYER_VERTICAL, c + 1), false);
            if (!valid) store.crossovers.set(r, c, 0);
        }
    }
}
