#include "app/dxf/dxf_export.h"

#include <algorithm>
#include <new>

#include "app/core/context/app_context.h"
#include "app/dxf/dxf_cells.h"
#include "app/dxf/dxf_document.h"
#include "app/dxf/dxf_objects.h"
#include "app/dxf/dxf_texts.h"
#include "engine/rungcore.h"
#include "platform/files/atomic_save.h"
#include "platform/files/runtime_errors.h"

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

std::string DxfFileContents(int32_t maxRungs, int32_t maxCols) {
    SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(kDxfWindow);
    const DxfGrid grid = DxfGrid::Read(maxRungs, maxCols);
    const Extent extent = drawingExtent(grid);
    DxfWriter out(extent.y);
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
    return DxfDocument(out);
}

int32_t ExportDxf(AppContext& app, const std::string& path) {
    std::string contents;
    try {
        contents = DxfFileContents(app.document.DiagramSize.MaxRungs, app.document.DiagramSize.MaxCols);
    } catch (const std::bad_alloc&) {
        placeForScreen();
        return kErrOutOfMemory;
    }
    placeForScreen();
    bool opened = false;
    const int32_t error = saveAtomically(
        path,
        [&](std::FILE* file) {
            return std::fwrite(contents.data(), 1, contents.size(), file) == contents.size() ? 0 : kErrDeviceIo;
        },
        &opened);
    if (error == 0) return 0;
    return opened ? error : -error;
}

}  // namespace qv::app
