/*
 * Reads the DOS data files in the program folder, brings single symbols from the DOS library into
 * the diagram and appends a title block to the drawing layer. Both data-file readers go through
 * one routine that loads the bytes, reports trouble and runs a parser given by the caller; their
 * output is replaced only after the whole parse has succeeded. The symbol library has to be opened
 * before a symbol that is not yet loaded can be extracted. The title block starts from the legend
 * reader's template and appends it behind the existing drawing objects and texts.
 */
#include "app/files/dos_support_files.h"

#include <algorithm>
#include <functional>

#include "app/core/util/file_problems.h"
#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/core/util/path_text.h"
#include "app/core/util/record_converters.h"
#include "app/symbols/library/library_index.h"
#include "app/symbols/library/library_session.h"
#include "app/symbols/library/symbol_extract.h"
#include "engine/rungcore.h"
#include "platform/files/byte_reader.h"
#include "platform/files/runtime_errors.h"
#include "platform/files/whole_file.h"

namespace qv::app {

namespace {

// The size limit given to the whole-file read: 4 << 20 = 4,194,304 bytes.
constexpr size_t kMaxDataFileBytes = 4u << 20;
const char* const kDataFileKind = "data file";
constexpr int32_t kTitleFields = 6;
constexpr int32_t kTitleBlockX = 560;
// Added to the Y found for the rung, while kTitleBlockX is added to the template's X unchanged, so
// the block moves with the rung vertically only.
constexpr int32_t kTitleBlockY = -95;

// Reads a data file of the program folder with the messages both readers
// share. `shownPath` is the name the messages give.
bool readDataFile(const std::filesystem::path& path, const std::string& shownPath,
                  const std::function<bool(ByteReader&)>& parse) {
    // Only a Retry answer starts another round. The parser runs at most once, because a failed
    // parse ends in the message below.
    for (;;) {
        std::vector<uint8_t> bytes;
        const int32_t error = readWholeFile(path, kMaxDataFileBytes, bytes);
        // Any answer but NotTold means the user has already been told, so returning here avoids a
        // second message.
        if (const UnreadableAnswer answer = TellUnreadableFile(path, error, kDataFileKind);
            answer != UnreadableAnswer::NotTold) {
            if (answer == UnreadableAnswer::Retry) continue;
            return false;
        }
        ByteReader in(bytes);
        // The error can still be nonzero here, when it was not told above; it is tested first so
        // that the parser never sees the bytes of a failed read.
        if (error == 0 && parse(in)) return true;
        ShowMessage("An error has occured while accessing the file " + shownPath + ".",
                    mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
        return false;
    }
}

// An array of strings: each a 16-bit length and its characters.
bool readStrings(ByteReader& in, int16_t bound, std::vector<std::string>& out) {
    // `bound` is the highest index, not a count: 5 announces 6 strings, which need at least 6 * 2
    // = 12 bytes for their lengths alone. Checking this before the assign keeps a damaged bound
    // from allocating strings the file cannot hold.
    if (bound < 0 || !in.hasRoomFor(bound + 1, sizeof(int16_t))) return false;
    out.assign(static_cast<size_t>(bound) + 1, {});
    for (std::string& text : out) {
        int16_t length = 0;
        // A negative length must be refused before the cast, which would turn it into a huge
        // size_t.
        if (!in.i16(length) || length < 0 || !in.text(text, static_cast<size_t>(length))) return false;
    }
    return true;
}

std::string inProgramFolder(const std::filesystem::path& folder, const std::string& name) {
    return CombinePath(folder.string(), name);
}

}  // namespace

int32_t ReadDosSymbolNames(const std::filesystem::path& programFolder, std::vector<std::string>& names) {
    const std::string path = inProgramFolder(programFolder, kDosNamesFileName);
    std::vector<std::string> read;
    const bool ok = readDataFile(path, path, [&](ByteReader& in) {
        int16_t bound = 0;
        return in.i16(bound) && readStrings(in, bound, read);
    });
    if (!ok) return 1;
    // Reached only after a full read, so a failure leaves the caller's names as they were.
    names = std::move(read);
    return 0;
}

int32_t ReadDosLegendTemplate(const std::filesystem::path& programFolder, DosLegendTemplate& legend) {
    DosLegendTemplate read;
    const bool ok = readDataFile(inProgramFolder(programFolder, kDosLegendFileName),
                                 inProgramFolder(programFolder, "LEGEND.DAT"), [&](ByteReader& in) {
                                     int16_t objects = 0, texts = 0;
                                     // Both bounds stand ahead of the two arrays. A negative
                                     // object bound is refused here, the text bound further down.
                                     if (!in.i16(objects) || !in.i16(texts) || objects < 0) return false;
                                     if (!in.hasRoomFor(objects + 1, sizeof(SYMBOLDRAWEDIT_PACKED))) return false;
                                     read.objects.resize(static_cast<size_t>(objects) + 1);
                                     // Objects come before texts in the file, and the && keeps
                                     // that order. Requiring a text bound of at least 6 guarantees
                                     // elements 1 to 6, which AddDosTitleBlock overwrites without
                                     // checking.
                                     return in.bytes(read.objects.data(),
                                                     read.objects.size() * sizeof(SYMBOLDRAWEDIT_PACKED)) &&
                                            texts >= kTitleFields && readStrings(in, texts, read.texts);
                                 });
    if (!ok) return 1;
    legend = std::move(read);
    return 0;
}

DosSymbolLibrary::DosSymbolLibrary(std::filesystem::path programFolder)
    : path_(std::move(programFolder) / kDosLibraryFileName) {}

// Defined here because the header only forward-declares LibrarySession, and unique_ptr needs the
// complete type to delete it.
DosSymbolLibrary::~DosSymbolLibrary() = default;

bool DosSymbolLibrary::Open() {
    const std::string shown = UpperAscii(kDosLibraryName);
    const std::string unknownError =
        "An unknown error has occured while accessing the symbol library '" + shown + "'.";
    for (;;) {
        LibraryReadRefusal refusal;
        const LibraryOpenStatus status = LibrarySession::OpenForReading(path_, session_, &refusal);
        if (status == LibraryOpenStatus::Ok) return true;
        // Whatever a failed attempt left is dropped, so GetDosSymbol can take a non-null session
        // to mean an open library.
        session_.reset();
        // A file it may not read, or whose lock finds no room, is no library
        // in use: told why.
        if (!refusal.Why.empty()) {
            if (AskAgainAfterReadRefusal(refusal, unknownError)) continue;
            return false;
        }
        // Only a library in use offers Retry; any other status gets one message and ends the
        // attempt.
        if (status == LibraryOpenStatus::InUse &&
            ShowMessage("The library '" + shown + "' is in use by another user or is locked.",
                        mb::kRetryCancel | mb::kIconExclamation) == mb::kIdRetry)
            continue;
        if (status != LibraryOpenStatus::InUse)
            ShowMessage(unknownError, mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
        return false;
    }
}

int32_t DosSymbolLibrary::GetDosSymbol(const std::string& name) {
    // Searching the loaded symbols first keeps a DOS code used in many cells from being extracted
    // again, and it works without an open session. The library name must be the same one given to
    // the extraction below, or the earlier copy would not be found.
    if (const int32_t loaded = ISSYMBOLLOADEDINLADSYMBOLARRAY(kDosLibraryName, name.c_str()); loaded > 0)
        return loaded;
    if (!session_) return 0;
    int32_t error = 0;
    // The number is looked up through the open session, while the extraction below takes the
    // library's path. An error or a number of 0 or less both end as "no symbol".
    const int32_t number = FindSymbolNumberByName(error, session_->file(), name);
    if (error != 0 || number <= 0) return 0;
    int32_t slot = 0;
    if (ExtractLibrarySymbol(path_, number, slot, kDosLibraryName) != 0) return 0;
    return slot;
}

void AddDosTitleBlock(const std::filesystem::path& programFolder, const std::array<std::string, 6>& fields,
                      int32_t rung) {
    // One field with text is enough to add the whole block; the other fields then go in as they
    // are.
    if (std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return TrimBlanks(f).empty(); }))
        return;
    DosLegendTemplate legend;
    if (ReadDosLegendTemplate(programFolder, legend) != 0) {
        ShowMessage("Error adding legend to diagram. The file 'LEGEND.DAT' may be bad or missing.",
                    mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
        return;
    }
    DISPLAY display{};
    SYMBOLSIZE size{};
    GETDLLDISPLAYSTRUCTURE(&display, 0);
    GETDLLSYMBOLSIZESTRUCTURE(&size, 0);
    // If the rung's Y is 400, dy is 400 - 95 = 305, and a template Y of 10 lands at 315.
    const int32_t dy = GETSYMBOLUR(&display, &size, rung, 1) + kTitleBlockY;

    // Template texts 1..6 in the order the block shows the DOS fields.
    const int fieldOfText[kTitleFields] = {0, 2, 4, 1, 3, 5};
    // Text 1 takes field 0, text 2 field 2 and text 4 field 1. The + 1 skips the unused element 0.
    for (size_t k = 0; k < kTitleFields; ++k)
        legend.texts[k + 1] = fields[static_cast<size_t>(fieldOfText[k])];

    // Element 0 does not count, so a vector of 13 objects gives 12 to append.
    const int32_t objectCount = static_cast<int32_t>(legend.objects.size()) - 1;
    const int32_t textCount = static_cast<int32_t>(legend.texts.size()) - 1;
    // The old upper bounds are read before resizing because they are the offsets for everything
    // appended: with 10 objects present and 4 in the template, the array grows to 14 and template
    // object 1 becomes number 11.
    const int32_t oldObjects = GETUBDRAWINGOBJECTS(0);
    const int32_t oldTexts = GETUBDRAWINGTEXT(0);
    RESIZEDRAWINGOBJECTARRAYPROCEDURE(0, oldObjects + objectCount);
    RESIZEDRAWINGTEXTARRAY(0, oldTexts + textCount);
    for (int32_t i = 1; i <= objectCount; ++i) {
        SYMBOLDRAWEDIT object = UnpackSymbolDrawEditRecord(legend.objects[static_cast<size_t>(i)]);
        object.X1 += kTitleBlockX;
        object.X2 += kTitleBlockX;
        object.Y1 += dy;
        object.Y2 += dy;
        // Template text numbers start at 1, so they shift by the texts already there: with 7 old
        // texts, index 2 becomes 9, the place where the loop below stores template text 2. This
        // offset and that loop must stay in step.
        if (object.TextIndex > 0) object.TextIndex += oldTexts;  // 0: the object has no text
        SETDRAWINGOBJECTSTRUCTURE(0, oldObjects + i, &object);
    }
    // Texts beyond the sixth are copied too, with the wording the template file gives them.
    for (int32_t i = 1; i <= textCount; ++i)
        SETDRAWINGTEXT(0, oldTexts + i, legend.texts[static_cast<size_t>(i)].c_str());
}

}  // namespace qv::app
