#pragma once

// One page of the diagram onto a canvas: the preview's picture, an overview
// thumbnail or a printer page. The engine draws the page's cells and drawing
// objects through its print passes at the page's scale, clipped to the
// content area; then come the legend, the preview's page frame and the
// border, in page pixels. Preview and printer place a page by the same
// offsets, so what the preview shows is what prints.

#include <cstdint>
#include <string>

#include "engine/rungcore.h"

namespace qv::app {

class AppContext;
class PageCanvas;
class PageLayout;

// How a page is put on its device.
struct PageView {
    // Window extents of the mapping (the picture's size for the preview).
    int32_t WindowWidth = 0, WindowHeight = 0;
    // Device pixels per page pixel: the preview's zoom, or the printer's
    // pixel ratio.
    float DevicePerPage = 1.0f;
    // Scroll of the page, in page pixels.
    int32_t ScrollX = 0, ScrollY = 0;
    float Scale = 1.0f;
    // 1 preview (white page underneath), 2 printer.
    int32_t Mode = 1;
    // The preview's light red frame of the current page.
    bool Frame = false;
    // Lines at the page's edge move in by this many page pixels.
    int32_t Edge = 0;
    // The engine's one-pixel longer connecting lines.
    bool LineFlag = false;
    std::string PageText;
};

// The preview's view of a page: zoom z, the page frame as asked, lines
// lengthened below a scale of 1.3.
PageView PreviewView(int32_t width, int32_t height, int32_t scrollX, int32_t scrollY, float scale, float zoom,
                     bool frame, const std::string& pageText);
// A printer's view of a page of the layout.
PageView PrinterView(float ratio, bool portrait, float scale, const std::string& pageText);

// Draws page (row, col) by the layout's page usage; 0, or -1 when the engine
// failed (the caller says so).
int32_t DrawPage(AppContext& app, const PageLayout& layout, PageCanvas& canvas, int32_t row, int32_t col,
                 const PageView& view);

// The diagram's content of a page through the engine's print passes, offsets
// subtracted from diagram coordinates; mode 1 preview, 2 printer.
int32_t RenderPageContent(int32_t hdc, const PAGECELLRANGE& layer0, const PAGECELLRANGE& layer1,
                          const RUNGCORE_RECT& clip, int32_t xOffset, int32_t yOffset, bool lineFlag, int32_t mode);
// The legend against the bottom right of a page, dx and dy further in.
int32_t DrawPageLegend(int32_t hdc, int32_t pageWidth, int32_t pageHeight, int32_t dx, int32_t dy,
                       const std::string& text);
// The border rectangles of a code: absolute from outer corners (a, b)-(c, d),
// or relative with (a, b) a scroll and (c, d) the outer size.
void PrintBorder(int32_t hdc, int32_t code, int32_t a, int32_t b, int32_t c, int32_t d, int32_t edge, bool absolute);
// Marks (1) or unmarks (0) the cells of both layers of a page.
void HighlightPageCells(const PageLayout& layout, int32_t row, int32_t col, int32_t value);
// The rectangle of a page's cells with their text boxes (diagram pixels).
RUNGCORE_RECT PageCellBlock(const PageLayout& layout, int32_t row, int32_t col);

}  // namespace qv::app
