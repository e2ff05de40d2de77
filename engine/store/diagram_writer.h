#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/store/diagram_image.h"
#include "engine/store/file_bytes.h"

namespace rungcore::store {

// Lays out a version 1.06 diagram file. The store's windows, formats and
// channels come in `parts` (window 2's geometry in all three slots). The
// result is empty when the bytes were written; otherwise it names what does
// not fit the file's 16-bit fields, and `out` is not to be used. The buffer
// `out` brings is written into again.
std::string writeDiagramFile(const DiagramStore& store, const DiagramFileParts& parts,
                             FileBytes& out);

}  // namespace rungcore::store
