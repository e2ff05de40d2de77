/*
 * Prepares the constants and colour schemes the program works with, part kept in `ShellState` and
 * part handed to the engine. InitializeGlobalConstants fills the undo captions and sets the
 * engine's power switch and symbol size before it touches the data file, so those stay set even
 * when it returns false. The file's tables pass through a local GlobalData and reach the shell
 * after the last check. The scheme, sound and bitmap functions don't depend on that load; they
 * work on the records or window number their callers pass.
 */
#include "app/core/context/global_constants.h"

#include <array>
#include <cstring>

#include "app/core/util/color_schemes.h"
#include "app/core/util/file_header.h"
#include "app/core/util/file_problems.h"
#include "app/core/util/messages.h"
#include "app/core/util/qb_colors.h"
#include "engine/rungcore.h"
#include "platform/files/regular_file.h"
#include "platform/files/runtime_errors.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/gfx_handles.h"
#include "sound/rungcorese.h"

namespace qv::app {

namespace {

// The index is the undo code. SetUndoCaptions loops to the size of `undo.Captions`, so this table
// needs a name for each index there; entry 0 is not read.
constexpr const char* kUndoNames[18] = {"",
                                        "Delete",
                                        "Cut",
                                        "Paste",
                                        "Insert Rung",
                                        "Delete Rung",
                                        "Insert Column",
                                        "Delete Column",
                                        "Insert Template",
                                        "Fill With Rung Numbers",
                                        "Fill Line",
                                        "Move",
                                        "Renumber",
                                        "Insert Terminal Strip",
                                        "Insert PLC I/O",
                                        "Insert Variable Speed",
                                        "Insert Soft Starter",
                                        "Change Connecting Line Style"};

void finalFailure() {
    ShowMessage("Unable to continue loading The Quellorvane.", mb::kOk | mb::kIconStop,
                kProgramErrorCaption);
}

}  // namespace

void SetUndoCaptions(UndoState& undo) {
    undo.Captions[0] = {"Can't Undo", "Can't Redo"};
    for (size_t k = 1; k < undo.Captions.size(); ++k)
        undo.Captions[k] = {std::string("&Undo ") + kUndoNames[k], std::string("&Redo ") + kUndoNames[k]};
}

// False also when the file cannot be opened or holds fewer than four bytes. The comparison is
// exact, with no tolerance, so `version` must be the very single that was written.
bool CheckDataFileVersion(const std::filesystem::path& file, float version) {
    ReadFile in;
    float stored = 0;
    if (openRegularFileToRead(file, in) != 0 || std::fread(&stored, sizeof stored, 1, in.get()) != 1) return false;
    return stored == version;
}

bool InitializeGlobalConstants(ShellState& shell, const std::filesystem::path& dataFolder) {
    SetUndoCaptions(shell.Undo);
    SETGLBPOWERSWITCH(0);
    // The engine's current record is fetched first, so that fields other than the two set below go
    // back as they were.
    SYMBOLSIZE size{};
    GETDLLSYMBOLSIZESTRUCTURE(&size, 0);
    size.Size = 31;
    // 31 is odd and so has a true middle: offset 15, counted from 0, leaves 15 on either side.
    size.CenterOfs = 15;
    SETDLLSYMBOLSIZESTRUCTURE(&size, 0);

    const std::filesystem::path path = dataFolder / "TQXGLB.DAT";
    const std::string shown = path.string();
    GlobalData data;
    // Each turn opens the file anew. NotTold leaves the loop, GiveUp ends start-up, and any other
    // answer tries again.
    while (true) {
        ReadFile probe;
        // Told by the read's own reason; any other failure by the read below.
        const UnreadableAnswer answer = TellUnreadableFile(path, openRegularFileToRead(path, probe), "data file");
        if (answer == UnreadableAnswer::NotTold) break;
        if (answer == UnreadableAnswer::GiveUp) {
            finalFailure();
            return false;
        }
    }
    if (ReadGlobalDataFile(path, data) != kErrNone) {
        ShowMessage("An unknown error has occured while accessing the file '" + shown + "'.",
                    mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
        finalFailure();
        return false;
    }
    // The check value is the last field decoded, so a match also shows that the variable-length
    // texts before it were read in step.
    if (data.CheckValue != kFileCheckValue) {
        ShowMessage("Error reading file '" + shown + "'. Unable to continue without this file.",
                    mb::kOk | mb::kIconStop, kProgramErrorCaption);
        return false;
    }
    // Reached only with a complete file; on each failure above, `shell.Global` keeps what it held.
    shell.Global = std::move(data);
    return true;
}

void SetOriginalColorScheme(SCHEMEINFO& scheme) {
    SetSchemeName(scheme, "Original Colors");
    SetSchemeScale(scheme, 1.0f);
    for (int32_t i = 0; i < 16; ++i) scheme.Slot[kSchemePaletteWord + i] = QBColor(i);
    // Pairs of slot number and QB colour index: {37, 15} puts QBColor(15) into Slot[37]. Slots
    // that neither this function nor its helpers write keep the caller's values.
    constexpr std::array<std::pair<int, int>, 21> kWords = {{
        {29, 7}, {30, 10}, {31, 11}, {32, 12}, {35, 0}, {36, 0}, {37, 15},
        {40, 12}, {41, 6}, {42, 6}, {43, 8}, {44, 8}, {45, 0}, {46, 15},
        {47, 11}, {48, 8}, {49, 15}, {50, 0}, {51, 8}, {52, 0},
        // Left unset by the scheme as first made, these would draw black on
        // black; switch-group labels, outlines being drawn and page
        // outlines get colours that show on the grey background.
        {33, 14}}};
    for (const auto& [word, colour] : kWords) scheme.Slot[word] = QBColor(colour);
    scheme.Slot[38] = QBColor(0);
    scheme.Slot[21] = QBColor(8);
    scheme.Slot[28] = QBColor(9);
    SetSchemeCheckValue(scheme);
}

// Changes the caller's scheme in place, and does so before the engine is given it; slots not set
// here go along as they are.
void SetPrintColorScheme(SCHEMEINFO& scheme) {
    scheme.Slot[kSchemeBackgroundWord] = QBColor(15);
    scheme.Slot[45] = 0;
    for (int32_t i = 0; i < 16; ++i) scheme.Slot[kSchemePaletteWord + i] = QBColor(i);
    SETDLLSCHEMEINFO(1, &scheme);
}

void ApplySoundChannels(const std::array<SOUNDEFFECTCHANNEL, kSoundChannelCount + 1>& channels,
                        const std::filesystem::path& librariesFolder) {
    const std::string folder = librariesFolder.string();
    for (int32_t i = 1; i <= kSoundChannelCount; ++i) {
        // A copy, so clearing it and filling in its classes leaves the caller's table alone.
        // Element 0 is not used.
        SOUNDEFFECTCHANNEL record = channels[static_cast<size_t>(i)];
        // A channel without a sound is all zeros, as an opened diagram holds
        // it, whatever volume its default kept: save, open and save give the
        // same bytes.
        if (record.SoundIndex <= 0) record = SOUNDEFFECTCHANNEL{};
        // Must come before the record is handed over, since the classes are filled into this copy.
        READCHANNELSUPPORTEDCLASSES(folder.c_str(), &record);
        SETSOUNDEFFECTCHANNELSTRUCTURE(i, &record);
    }
}

// The returned record carries the bitmap, the context and the object selected before; none is
// released here, so the caller has to keep them for the clean-up.
BITMAPOBJECT CreateSnapGridBitmap(int32_t window) {
    BITMAPOBJECT record{};
    record.hBitmap = gfx::createBitmap(GETSNAPGRIDBITMAPWIDTH(window), GETSNAPGRIDBITMAPHEIGHT(window));
    record.hDC = gfx::createDc();
    // The bitmap has to be selected before the fill, which draws through the context.
    record.hOldObject = gfx::selectBitmap(record.hDC, record.hBitmap);
    const int32_t grey = QBColor(7);
    // The far corner is the last pixel, hence the -1: a width of 8 runs from 0 to 7.
    RECTANGLEFILLABS(record.hDC, 0, 0, GETSNAPGRIDBITMAPWIDTH(window) - 1,
                     GETSNAPGRIDBITMAPHEIGHT(window) - 1, grey, grey, 0, 1);
    if (gfx::DeviceContext* dc = gfx::deviceContext(record.hDC))
        dc->setBackgroundMode(gfx::BackgroundMode::Transparent);
    return record;
}

}  // namespace qv::app
