#pragma once

// The widths of a report table's columns on its page. A column is as wide
// as its layout gives it or as its longest text (and a gap) needs, whichever
// is wider. A table too wide for the page first gives back what columns hold
// beyond their texts; then the widest columns are narrowed alike, and their
// texts wrap within them: no text is ever cut.

#include <cstdint>
#include <string>
#include <vector>

#include "app/reports/report_writer.h"

namespace qv::app {

// Widths (pixels) from the layout's `least`, the texts' `needed` and the
// `room` between the table's left edge and the page's right edge.
std::vector<int32_t> FitColumnWidths(const std::vector<int32_t>& least, const std::vector<int32_t>& needed,
                                     int32_t room);

// A table's texts: the header row in its font, the rows in theirs.
struct TableTexts {
    ReportFont HeaderFont;
    std::vector<std::string> Header;
    ReportFont RowFont;
    std::vector<std::vector<std::string>> Rows;
};

// The edges of a table from `first`, the layout's widths in average
// character widths of the row font (`leastChars`) widened for its texts
// within the writer's page. Leaves the writer in the row font.
std::vector<int32_t> FitColumnEdges(ReportWriter& writer, int32_t first, const std::vector<int32_t>& leastChars,
                                    const TableTexts& table);

}  // namespace qv::app
