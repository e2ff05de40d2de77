#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/file_bytes.h"

namespace rungcore::store {

// The bytes a save of the diagram as it stands writes, or why it writes
// none: a picture file that could not be read (its run-time error), or a
// diagram that does not fit the file's fields (kErrOverflow, `tooLarge`
// naming what).
struct ComposedDiagramFile {
    int32_t error = 0;
    std::string tooLarge;
    std::filesystem::path unreadPicture;  // the picture file behind `error`, if one
    FileBytes bytes;
    // Composed for an edit's judge: `bytes` tell the diagram apart even where
    // they cannot be written (`error`), in 32-bit counts where `unbounded`.
    bool judged = false;
    bool unbounded = false;
};

// The tidying a save does first (fonts, drawing objects and their texts,
// the drawing layer's corners in window 2's geometry); it stays with the
// diagram.
void tidyForSave();

// The save's bytes of the diagram once tidied; call tidyForSave first. A
// buffer that served before may be handed in to be written into again.
ComposedDiagramFile composeDiagramFile(const char* text1, const char* text2, const char* text3,
                                       FileBytes buffer = {});

// The same bytes without changing the diagram: the tidying is done on
// copies of what it touches, put back afterwards, so the numbers of
// objects, texts and fonts stay as they were (an object being edited in
// place keeps its own).
ComposedDiagramFile composeDiagramFileUntouched(const char* text1, const char* text2, const char* text3,
                                                FileBytes buffer = {});

// The bytes an edit is judged by: the save's bytes of the diagram as it
// stands, untouched as above, with what is selected left out (the cells'
// highlight, the drawing objects' status, the group's box), so that a
// selection cleared or made is no change. A diagram that cannot be written
// still gets bytes that tell it apart: an unread picture stands in as its
// error, and a diagram too large for the file's fields is written unbounded.
// `error` and `tooLarge` or `unreadPicture` say why such bytes are no file.
ComposedDiagramFile composeDiagramFileForEdit(const char* text1, const char* text2, const char* text3,
                                              FileBytes buffer = {});

// What stands in the way of writing the composed bytes, in words that name
// it; empty when they can be written.
std::string composedFileProblem(const ComposedDiagramFile& composed);

// Writes composed bytes to `name` as a save does, with its checks,
// questions and messages; 0 or the run-time error.
int32_t writeComposedDiagramFile(const std::string& name, const ComposedDiagramFile& composed);

}  // namespace rungcore::store
