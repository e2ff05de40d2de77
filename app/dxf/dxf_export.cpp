#include "app/dxf/dxf_export.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include "app/core/context/app_context.h"
#include "app/dxf/dxf_cells.h"
#include "app/dxf/dxf_document.h"
#include "app/dxf/dxf_objects.h"
#include "app/dxf/dxf_texts.h"
#include "engine/rungcore.h"
#include "platform/files/atomic_save.h"
#include "platform/files/runtime_errors.h"
#include "platform/files/save_place.h"

namespace qv::app {

namespace {

struct Extent {
    int32_t x = 0, y = 0;
};

Extent drawingExtent(const DxfGrid& g) {
    const int32_t height = (g.display.CellSizeY - 1) * g.lastRung;
    const int32_t width = (g.display.CellSizeX - 1) * g.lastCol + g.size.Size / 2 + 1;
    return {std::max(width, GETDRAWINGOBJECTMAXX()), std::max(height, GETDRAWINGOBJECTMAXY()) + GETLEGENDHEIGHT()};
}

// The screen's windows get the objects placed for them again.
void placeForScreen() {
    const int32_t active = GETLASTWINDOWUSEDINDEX();
    SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(active == 0 ? 1 : 0);
    SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(active == 1 ? 1 : 0);
    SETALLMULTICELLSYMBOLOBJECTVALUES();
}

}  // namespace

namespace {

// Every entity of the diagram in the engine, its grid read for the export.
DxfExtents writeEntities(DxfWriter& out, const DxfGrid& grid, const Extent& extent) {
    GENERATERUNGNUMBERS();
    GENERATECONTACTLOCATIONS();
    ExportDxfCells(out, grid);
    ExportDxfTransformers(out, grid);
    ExportDxfDescriptions(out, grid);
    ExportDxfWireIds(out, grid);
    ExportDxfTerminalIds(out, grid);
    ExportDxfCrossovers(out, grid);
    ExportDxfMultiCellSymbols(out, grid);
    ExportDxfDrawingObjects(out);
    const int32_t overlap = GETDISPLAYOVERLAPSIZE(kDxfWindow);
    ExportDxfLegend(out, extent.x + overlap - GETLEGENDWIDTH() - GETLEGENDXOFS(),
                    extent.y + overlap - GETLEGENDHEIGHT() - GETLEGENDYOFS() + 40);
    return out.extents();
}

// An unnamed file in the target's folder as its save finds it (so none is
// made behind a link that the save does not follow), gone when closed; a
// temporary file elsewhere where the folder's file system makes no unnamed
// ones, or the save finds no folder (it then tells why).
std::FILE* openSpillFile(const std::string& path) {
    qv::SavePlace place;
    const int fd = place.open(path) == 0 ? ::openat(place.folder(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600) : -1;
    if (fd >= 0) {
        if (std::FILE* file = ::fdopen(fd, "w+b")) return file;
        ::close(fd);
    }
    return std::tmpfile();
}

// Copies the spill file behind what `out` holds; 0 or a run-time error.
int32_t copySpill(std::FILE* spill, std::FILE* out) {
    // The last piece reaches the spill file only now: it may find no room.
    if (std::fflush(spill) != 0) return errno != 0 ? runtimeErrorFromErrno(errno) : kErrDeviceIo;
    if (std::fseek(spill, 0, SEEK_SET) != 0) return kErrDeviceIo;
    std::vector<char> piece(1 << 20);
    for (;;) {
        const size_t n = std::fread(piece.data(), 1, piece.size(), spill);
        if (n > 0 && std::fwrite(piece.data(), 1, n, out) != n) return kErrDeviceIo;
        if (n < piece.size()) return std::ferror(spill) ? kErrDeviceIo : 0;
    }
}

}  // namespace

std::string DxfFileContents(int32_t maxRungs, int32_t maxCols) {
    SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(kDxfWindow);
    const DxfGrid grid = DxfGrid::Read(maxRungs, maxCols);
    const Extent extent = drawingExtent(grid);
    DxfWriter out(extent.y);
    writeEntities(out, grid, extent);
    return DxfDocument(out);
}

int32_t ExportDxf(AppContext& app, const std::string& path) {
    // The entities go into a file of their own as they are made, so that
    // memory holds no more than a piece of them; the header before them
    // needs their extents, so the file is put together from it at the end.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> spill(openSpillFile(path), &std::fclose);
    if (!spill) return -runtimeErrorFromErrno(errno);
    DxfExtents extents;
    bool spilled = false;
    int spillError = 0;
    try {
        SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(kDxfWindow);
        const DxfGrid grid = DxfGrid::Read(app.document.DiagramSize.MaxRungs, app.document.DiagramSize.MaxCols);
        const Extent extent = drawingExtent(grid);
        DxfWriter out(extent.y);
        out.spillTo(spill.get());
        extents = writeEntities(out, grid, extent);
        spilled = out.finishSpill();
        spillError = out.spillError();
    } catch (const std::bad_alloc&) {
        placeForScreen();
        return kErrOutOfMemory;
    }
    placeForScreen();
    // The spill file lies beside the export: no room for it is no room for
    // the file.
    if (!spilled) return spillError != 0 ? runtimeErrorFromErrno(spillError) : kErrDeviceIo;
    bool opened = false;
    const int32_t error = saveAtomically(
        path,
        [&](std::FILE* file) -> int32_t {
            const std::string head = DxfDocumentHead(extents);
            const std::string tail = DxfDocumentTail();
            if (std::fwrite(head.data(), 1, head.size(), file) != head.size()) return kErrDeviceIo;
            if (const int32_t copied = copySpill(spill.get(), file); copied != 0) return copied;
            return std::fwrite(tail.data(), 1, tail.size(), file) == tail.size() ? 0 : kErrDeviceIo;
        },
        &opened);
    if (error == 0) return 0;
    return opened ? error : -error;
}

}  // namespace qv::app
