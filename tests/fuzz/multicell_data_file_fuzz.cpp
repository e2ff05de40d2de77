// Feeds arbitrary bytes to LOADMULTICELLSYMBOLDATAFILE as a multi-cell
// symbol data file, asked for the kind the file names, into a small diagram
// that already holds one symbol. Whatever the bytes, a load either fails and
// leaves the diagram as it was or adds one symbol with its objects and their
// placements in step.

#include <cstdint>
#include <cstring>

#include "tests/fuzz/fuzz_support.h"

namespace {

using qv::fuzz::finding;

void freshDiagram() {
    LIBMAIN(0, 1, 0);
    const DIAGRAMSIZE size{12, 8};
    SETDLLDIAGRAMSIZESTRUCTURE(&size);
    SIZELADINDEXARRAY(12, 8);
    const DISPLAY display{60, 50, 0, 0, 95, 95, 95, 95, 1};
    const SYMBOLSIZE symbol{31, 14, 9, 15};
    SETSCREENZOOMVALUE(0, 1.0f);
    for (int32_t w : {0, 2}) {
        SETDLLDISPLAYSTRUCTURE(&display, w);
        SETDLLSYMBOLSIZESTRUCTURE(&symbol, w);
    }
    SIZEMULTICELLSYMBOLARRAY(0);
    SIZEMULTICELLSYMBOLOBJECTINFOARRAY(0);
    SIZEDRAWINGOBJECTARRAY(1, 0);
    SIZEDRAWINGTEXTARRAY(1, 0);
    SIZEFONTTABLEARRAY(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qv::fuzz::FuzzFolder folder;
    static const std::string file = folder.file("input.PIO").string();
    freshDiagram();
    qv::fuzz::writeFile(file, data, size);

    // The kind the file says it is, so that the body is read too.
    int32_t kind = 1;
    constexpr size_t kKindAt = 133 + 7 * 4;
    if (size >= kKindAt + 4) std::memcpy(&kind, data + kKindAt, 4);
    int32_t symbol = 0, rung = 0, col = 0;
    const int32_t before = GETUBDRAWINGOBJECTS(1);
    const int32_t result = LOADMULTICELLSYMBOLDATAFILE(file.c_str(), kind, 0, 0, &symbol, &rung, &col);
    if (result < -6 || result > 0) finding("result outside the documented codes");
    if (result != 0 && (GETUBMULTICELLSYMBOLS() != 0 || GETUBDRAWINGOBJECTS(1) != before))
        finding("a failed load changed the diagram");
    if (GETUBMULTICELLSYMBOLOBJECTINFO() != GETUBDRAWINGOBJECTS(1)) finding("objects and placements out of step");
    if (result == 0) {
        SETALLMULTICELLSYMBOLOBJECTVALUES();
        SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
        int32_t owner = 0;
        if (ISCELLPARTOFMULTICELLSYMBOL(rung, 1, col, &owner) == 0 || owner != symbol)
            finding("the placed symbol does not cover its first cell");
    }
    return 0;
}
