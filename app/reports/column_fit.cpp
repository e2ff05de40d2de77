#include "app/reports/column_fit.h"

#include <algorithm>
#include <numeric>

namespace qv::app {

namespace {

// The gap after a column's longest text, in average character widths.
constexpr int32_t kGapChars = 2;

int64_t sum(const std::vector<int32_t>& widths) { return std::accumulate(widths.begin(), widths.end(), int64_t{0}); }

// The greatest cap that lets the columns, each at most as wide as it needs,
// fill no more than the room.
int32_t capForRoom(const std::vector<int32_t>& needed, int32_t room) {
    std::vector<int32_t> sorted = needed;
    std::sort(sorted.begin(), sorted.end());
    int64_t below = 0;  // the columns narrower than the cap keep their width
    for (size_t i = 0; i < sorted.size(); ++i) {
        const int64_t columnsLeft = static_cast<int64_t>(sorted.size() - i);
        const int64_t cap = (room - below) / columnsLeft;
        if (cap < sorted[i]) return static_cast<int32_t>(std::max<int64_t>(1, cap));
        below += sorted[i];
    }
    return sorted.empty() ? room : sorted.back();
}

}  // namespace

std::vector<int32_t> FitColumnWidths(const std::vector<int32_t>& least, const std::vector<int32_t>& needed,
                                     int32_t room) {
    const size_t n = std::min(least.size(), needed.size());
    std::vector<int32_t> widths(n), texts(n);
    for (size_t i = 0; i < n; ++i) {
        texts[i] = std::max(0, needed[i]);
        widths[i] = std::max(least[i], texts[i]);
    }
    if (sum(widths) <= room) return widths;
    // The spare room of the columns wider than their texts goes first, each
    // giving back alike in proportion to what it has spare.
    const int64_t spare = sum(widths) - sum(texts);
    const int64_t over = sum(widths) - room;
    if (over <= spare) {
        int64_t given = 0;
        for (size_t i = 0; i < n; ++i) {
            const int64_t own = widths[i] - texts[i];
            // Rounded up, so that the table fits; the last gives what is left.
            int64_t give = (own * over + spare - 1) / spare;
            give = std::min({give, own, over - given});
            widths[i] -= static_cast<int32_t>(give);
            given += give;
        }
        return widths;
    }
    // Then the widest texts wrap, their columns narrowed to one width.
    const int32_t cap = capForRoom(texts, room);
    for (size_t i = 0; i < n; ++i) widths[i] = std::min(texts[i], cap);
    return widths;
}

std::vector<int32_t> FitColumnEdges(ReportWriter& writer, int32_t first, const std::vector<int32_t>& leastChars,
                                    const TableTexts& table) {
    const size_t n = leastChars.size();
    std::vector<int32_t> needed(n, 0);
    const auto widen = [&](const std::vector<std::string>& row) {
        for (size_t i = 0; i < n && i < row.size(); ++i) needed[i] = std::max(needed[i], writer.TextWidth(row[i]));
    };
    writer.SetFont(table.HeaderFont);
    widen(table.Header);
    writer.SetFont(table.RowFont);
    for (const auto& row : table.Rows) widen(row);
    const int32_t unit = writer.AverageCharWidth();
    std::vector<int32_t> least(n);
    for (size_t i = 0; i < n; ++i) {
        least[i] = leastChars[i] * unit;
        needed[i] += kGapChars * unit;
    }
    std::vector<int32_t> edges{first};
    for (int32_t width : FitColumnWidths(least, needed, writer.RightEdge() - first)) edges.push_back(edges.back() + width);
    return edges;
}

}  // namespace qv::app
