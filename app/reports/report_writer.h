#pragma once

// What a printed report is made of, line by line from the top: fonts,
// colours, lines of text, rows of column boxes and blank lines. The report
// bodies write through this; the printed page (ReportCanvas) lays it out on
// pages, a recorder in the tests keeps it.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv::app {

// An Arial font of the reports.
struct ReportFont {
    int32_t Points = 9;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

// A report that cannot go on: the job is abandoned and the user told.
class ReportFailure : public std::runtime_error {
public:
    // `pageSize`: the page cannot hold the report (a page size problem).
    ReportFailure(const std::string& description, bool pageSize = false)
        : std::runtime_error(description), PageSize(pageSize) {}
    bool PageSize;
};

class ReportWriter {
public:
    virtual ~ReportWriter() = default;

    // The font and text colour (index of the sixteen standard colours) of
    // the lines that follow; they stay across page breaks.
    virtual void SetFont(const ReportFont& font) = 0;
    virtual void SetColour(int32_t colour) = 0;
    // The current font's average character width, the unit of column widths.
    virtual int32_t AverageCharWidth() const = 0;
    // How wide a text is in the current font (printer pixels).
    virtual int32_t TextWidth(const std::string& text) const = 0;
    // The right edge of the printable area (printer pixels).
    virtual int32_t RightEdge() const = 0;

    // One line at `x` (printer pixels); the next line one line height lower.
    virtual void Line(int32_t x, const std::string& text) = 0;
    // Text i in the box from edge i to edge i + 1, wrapped within it (at
    // blanks; a word wider than the box where the box is full), never cut;
    // then lower by the lines of the box with the most.
    virtual void Row(const std::vector<int32_t>& edges, const std::vector<std::string>& texts) = 0;
    // `lines` line heights lower, nothing drawn.
    virtual void Skip(int32_t lines) = 0;

    // The progress window's percentage.
    virtual void Progress(int32_t percent) = 0;
};

// Column edges from `first` on, each the previous plus a width in average
// character widths of the writer's current font.
std::vector<int32_t> ColumnEdges(const ReportWriter& writer, int32_t first, const std::vector<int32_t>& widths);

}  // namespace qv::app
