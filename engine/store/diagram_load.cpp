#include <string>
#include <vector>

#include "engine/rungcore/diagram_file.h"
#include "engine/rungcore/edit_drawing.h"
#include "engine/rungcore/edit_multicell.h"
#include "engine/store/diagram_file_io.h"
#include "engine/store/diagram_format.h"
#include "engine/store/diagram_install.h"
#include "engine/store/diagram_reader.h"
#include "engine/store/file_messages.h"
#include "engine/store/load_repairs.h"
#include "engine/store/picture_files.h"
#include "engine/store/text_array.h"
#include "platform/files/known_bytes.h"

using namespace rungcore::store;

namespace {

// Outcomes of a load as the program reads them.
enum LoadError : int32_t {
    kLoadFailed = 1,
    kNotADiagram = 2,
    kNoDiagramSize = 3,
    kMissingOrEmpty = 4,
    kNewerVersion = 5,
    kBetaVersion = 6,
};

constexpr int32_t kTextBufferSize = 51;

// The load; `asWritten` keeps the anchors a file of this version holds.
float loadDiagram(int32_t* errorCode, char* fileName, char* text1, char* text2, char* text3, bool asWritten) {
    const std::string name = fileName ? fileName : "";
    auto fail = [&](int32_t code) {
        if (errorCode) *errorCode = code;
        return 0.0f;
    };

    ReadOnlyFile file;
    for (;;) {
        file = openReadOnly(name);
        if (file.missing) return fail(kMissingOrEmpty);
        if (!file.error) break;
        if (!askRetryOpen(name, file.error, true)) return fail(kLoadFailed);
    }
    if (file.length == 0) return fail(kMissingOrEmpty);
    std::vector<uint8_t> bytes;
    if (const int32_t error = readAll(file, bytes)) {
        reportReadFailure(name, error);
        return fail(kLoadFailed);
    }
    file.file.reset();

    DiagramImage image;
    const ReadResult read = readDiagramFile(bytes, image);
    // A file the program goes on with: its bytes are known as the file
    // stood when it was opened, so the program's look need not read them
    // again.
    if (read.outcome == ReadOutcome::Diagram || read.outcome == ReadOutcome::DosFile ||
        read.outcome == ReadOutcome::ConvertedByProgram)
        qv::rememberFileBytes(name, file.stamp, bytes);
    switch (read.outcome) {
    case ReadOutcome::DosFile:
    case ReadOutcome::ConvertedByProgram: return read.version;
    case ReadOutcome::BetaVersion: fail(kBetaVersion); return read.version;
    case ReadOutcome::NotADiagram: return fail(kNotADiagram);
    case ReadOutcome::NoSize: return fail(kNoDiagramSize);
    case ReadOutcome::TooNew: return fail(kNewerVersion);
    case ReadOutcome::Damaged:
        reportDamagedDiagram(name);
        return fail(kLoadFailed);
    case ReadOutcome::Diagram: break;
    }

    // Repairs that can still refuse the file run on the staged image, so the
    // open diagram stays as it was until nothing can fail.
    int32_t error = image.version < diagram_file::kVersionSoundChannels ? setUpOlderSounds(image) : 0;
    if (!error) error = repairFonts(image);
    if (error) {
        reportLoadFailure(name, error);
        return fail(kLoadFailed);
    }

    installDiagram(image);
    // The corners are what a file keeps of the drawing layer (in window 2's
    // geometry); the anchors are worked out again from them, but for a
    // snapshot the program wrote, which comes back as it was.
    const bool anchorsKept = asWritten && image.version >= diagram_file::kVersionSwitchGroups;
    if (!anchorsKept) SETALLDRAWINGOBJECTGRIDREFERENCEVALUES(2);
    writeLoadedPictures(image.parts.pictures);
    if (image.multiCellRepaired) reportMultiCellRepair();
    installSoundChannels(image.parts.channels);
    char* buffers[] = {text1, text2, text3};
    for (size_t i = 0; i < 3; ++i) copyTextOut(image.parts.texts[i], buffers[i], kTextBufferSize);

    REMOVEINVALIDDRAWINGOBJECTS();
    REMOVEINVALIDDRAWINGTEXTPROCEDURE(0);
    if (image.fontsRepaired) reportFontRepair();
    SETALLMULTICELLSYMBOLOBJECTVALUES();
    SETALLMULTICELLSYMBOLOUTLINERECTS();
    SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
    if (!anchorsKept && image.version < diagram_file::kVersionSwitchGroups) SETALLDRAWINGOBJECTGRIDREFERENCEVALUES(2);
    return image.version;
}

}  // namespace

RUNGCORE_API float LOADDIAGRAM(int32_t* errorCode, char* fileName, char* text1, char* text2, char* text3) {
    return loadDiagram(errorCode, fileName, text1, text2, text3, false);
}

RUNGCORE_API float LOADDIAGRAMASWRITTEN(int32_t* errorCode, char* fileName, char* text1, char* text2,
                                        char* text3) {
    return loadDiagram(errorCode, fileName, text1, text2, text3, true);
}
