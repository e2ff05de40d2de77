#include "app/symbols/library/symbol_extract.h"

#include <cstring>
#include <memory>
#include <vector>

#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/core/util/record_converters.h"
#include "app/symbols/library/library_edits.h"
#include "app/symbols/library/library_index.h"
#include "app/symbols/library/library_places.h"
#include "app/symbols/library/library_reads.h"
#include "app/symbols/library/library_session.h"
#include "app/symbols/library/library_validation.h"
#include "app/symbols/library/symbol_record.h"
#include "engine/rungcore.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

struct Range {
    int32_t start = 0;
    int32_t end = -1;
    int32_t next = 0;  // where the next object of the range goes
};

// `why`, when given, says what is wrong with the library's file.
void reportExtractError(const std::string& shownDescription, const std::string& why = {}) {
    ShowMessage("An unknown error has occured while extracting a symbol from the library [" +
                    cp1252ToUtf8(shownDescription) + "]." + (why.empty() ? "" : "\r\r" + why),
                mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
}

}  // namespace

int32_t ExtractLibrarySymbol(const std::filesystem::path& path, int32_t n, int32_t& newIndex,
                             const std::string& shownDescription) {
    newIndex = GETUBLADSYMBOL() + 1;
    RESIZELADSYMBOLARRAY(newIndex);

    // A name that holds no library to read (a folder, a pipe, a file too
    // large or not to be read) is told so, not as a damaged library or one
    // in use.
    const std::filesystem::path inUse = LibraryInUse(path);
    std::string why, checked;
    LibraryReadProblem(inUse, why);
    if (!why.empty()) {
        reportExtractError(shownDescription, why);
        return -1;
    }
    if (ReadLibraryHeader(inUse, checked, why) != -1) {
        ReportInvalidLibrary(inUse);
        return -1;
    }
    std::unique_ptr<LibrarySession> library;
    LibraryReadRefusal refusal;
    const LibraryOpenStatus status = LibrarySession::OpenForReading(path, library, &refusal);
    if (status == LibraryOpenStatus::Invalid) {
        ReportInvalidLibrary(path);
        return -1;
    }
    // No room for its lock is no library in use.
    if (!refusal.Why.empty()) {
        reportExtractError(shownDescription, refusal.Why);
        return -1;
    }
    if (status != LibraryOpenStatus::Ok) {
        ShowLibraryInUse(shownDescription, mb::kRetryCancel);
        return -1;
    }

    const LibraryFile& file = library->file();
    char description[kLibraryDescriptionSize];
    int32_t error = 0;
    const int32_t count = CountLibrarySymbols(file, error);
    if (!file.read(kLibraryDescriptionOffset, description, sizeof description) || error != 0 ||
        n < 1 || n > count) {
        reportExtractError(shownDescription);
        return -1;
    }
    LibraryIndexEntry entry;
    SymbolRecord record;
    const int64_t entryAt = IndexEntryPosition(file, n, error);
    if (error != 0 || ReadIndexEntry(file, entryAt, entry) != 0 ||
        !ReadSymbolRecord(file, entry, record)) {
        reportExtractError(shownDescription);
        return -1;
    }
    library.reset();

    const int32_t frames = GETCLASSMAXFRAMES(entry.Class);
    const int32_t firstPointer = GETUBLADDRAWPTRS() + 1;
    RESIZELADDRAWPTRSARRAY(firstPointer - 1 + 2 * frames);

    LADSYMBOL symbol{};
    StoreFixedText(symbol.LibraryName, sizeof symbol.LibraryName,
                   TrimRightBlanks(FixedText(description, sizeof description)));
    StoreFixedText(symbol.SymbolName, sizeof symbol.SymbolName, TrimRightBlanks(entry.Name));
    symbol.ClassType = entry.ClassType;
    symbol.Class = entry.Class;
    symbol.DrawPtr = firstPointer;
    symbol.Properties = UnpackSymbolProperties(record.Properties);
    symbol.MapValue = record.MapValue;
    SETLADSYMBOLSTRUCTURE(newIndex, &symbol);

    // One range per (frame, view), frame 1 view 0 first; objects that name
    // no frame of the class belong to no range and are left out.
    std::vector<Range> ranges(static_cast<size_t>(2 * frames));
    const auto rangeOf = [&](const SYMBOLDRAWEDIT_PACKED& object) -> Range* {
        if (object.Group < 1 || object.Group > frames || object.Flags < 0 || object.Flags > 1)
            return nullptr;
        return &ranges[static_cast<size_t>(2 * (object.Group - 1) + object.Flags)];
    };
    for (int32_t k = 0; k < 2 * frames; ++k) {
        Range& range = ranges[static_cast<size_t>(k)];
        int32_t inRange = 0;
        for (size_t i = 1; i < record.Objects.size(); ++i)
            if (rangeOf(record.Objects[i]) == &range) ++inRange;
        if (inRange > 0) {
            const int32_t top = GETUBLADDRAW();
            range.start = top + 1;
            range.end = top + inRange;
            range.next = range.start;
            RESIZELADDRAWARRAY(range.end);
        }
        SETLADDRAWPTRSSTART(firstPointer + k, range.start);
        SETLADDRAWPTRSEND(firstPointer + k, range.end);
    }
    for (size_t i = 1; i < record.Objects.size(); ++i) {
        Range* range = rangeOf(record.Objects[i]);
        if (range == nullptr) continue;
        const SYMBOLDRAW step = UnpackSymbolDrawRecord(SymbolDrawEditToSymbolDraw(record.Objects[i]));
        SETLADDRAWSTRUCTURE(range->next++, &step);
    }
    return 0;
}

}  // namespace qv::app

namespace qv::app {

void ReloadSymbolDefinition(int32_t k, const std::filesystem::path& path, int32_t n,
                            const std::string& shownDescription) {
    if (k < 1 || k > GETUBLADSYMBOL()) return;
    int32_t slot = 0;
    const int32_t extracted = ExtractLibrarySymbol(path, n, slot, shownDescription);
    if (extracted == 0) {
        // k takes the new definition and the slot the old one, which then
        // goes with its drawing data (no cell uses the slot).
        LADSYMBOL fresh{}, old{};
        GETLADSYMBOLSTRUCTURE(slot, &fresh);
        GETLADSYMBOLSTRUCTURE(k, &old);
        SETLADSYMBOLSTRUCTURE(k, &fresh);
        SETLADSYMBOLSTRUCTURE(slot, &old);
        DELETEDATAINLADARRAYS(slot);
        return;
    }
    if (slot == GETUBLADSYMBOL()) RESIZELADSYMBOLARRAY(slot - 1);
}

}  // namespace qv::app
