#include <cstdio>
#include <string>
#include <vector>

#include "engine/rungcore/diagram_file.h"
#include "engine/rungcore/edit_drawing.h"
#include "engine/rungcore/store_arrays.h"
#include "engine/rungcore/text_lists.h"
#include "engine/store/diagram_file_io.h"
#include "engine/store/diagram_writer.h"
#include "engine/store/file_messages.h"
#include "engine/store/picture_files.h"
#include "engine/store/window_state.h"
#include "platform/files/atomic_save.h"
#include "platform/files/known_bytes.h"
#include "platform/files/runtime_errors.h"

using namespace rungcore::store;

namespace {

// Window 2 is the unzoomed reference: its geometry is what a file keeps.
DiagramFileParts partsToSave(const char* text1, const char* text2, const char* text3) {
    const WindowState& state = windows();
    DiagramFileParts parts;
    parts.texts = {text1 ? text1 : "", text2 ? text2 : "", text3 ? text3 : ""};
    parts.display = {state.display[2], state.display[2], state.display[2]};
    parts.symbolSize = {state.symbolSize[2], state.symbolSize[2], state.symbolSize[2]};
    parts.formats100 = state.textFormats100;
    parts.size = state.diagramSize;
    parts.connection = state.xover.Connection;
    parts.noConnection = state.xover.NoConnection;
    parts.channels = readSoundChannels();
    // Pictures of the drawing layer share the slots; they travel too.
    parts.pictureObjects = GETTOTALLEGENDBITMAPOBJECTSWITHPICTURES() + GETTOTALBITMAPOBJECTSWITHPICTURES(0);
    return parts;
}

// The open is the check of the target and the creation of the temporary
// file beside it; only a failure there may be retried.
int32_t writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    for (;;) {
        int32_t error = checkSaveTarget(name);
        bool opened = false;
        if (error == 0) {
            // Kept as the file's known bytes: the program's look after the
            // save need not read them back.
            error = qv::saveBytesAtomically(name, bytes, &opened);
        }
        if (error == 0) return 0;
        if (error == qv::kSaveLockLost) return error;  // the lock's holder writes anew
        if (opened) {
            reportSaveFailure(name, error);
            return error;
        }
        if (!askRetryOpen(name, error, false)) return error;
    }
}

}  // namespace

RUNGCORE_API void SAVEDIAGRAM(int32_t* errorCode, const char* fileName, const char* text1,
                              const char* text2, const char* text3) {
    const std::string name = fileName ? fileName : "";
    auto fail = [&](int32_t error) {
        if (errorCode) *errorCode = error;
    };

    // Tidy first; these changes stay with the diagram, the drawing layer's
    // corners left in window 2's geometry.
    UPDATEFONTTABLE();
    REMOVEINVALIDDRAWINGOBJECTS();
    REMOVEINVALIDDRAWINGTEXTPROCEDURE(0);
    SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(2);

    DiagramFileParts parts = partsToSave(text1, text2, text3);
    if (const int32_t error = readShownPictures(parts.pictures)) {
        reportSaveFailure(name, error);
        return fail(error);
    }
    std::vector<uint8_t> bytes;
    if (const std::string tooLarge = writeDiagramFile(diagram(), parts, bytes); !tooLarge.empty()) {
        reportSaveTooLarge(name, tooLarge);
        return fail(qv::kErrOverflow);
    }
    if (const int32_t error = writeFile(name, bytes)) fail(error);
}
