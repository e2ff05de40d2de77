/*
 * Draws what transformers add to the grid, and the marks where wires cross. For each transformer
 * the symbol box is fetched once, and the winding jumpers, labels and primary connecting lines are
 * placed at pixel offsets from its edges, with y growing downwards. Layer 1 means a horizontal
 * cell and layer 0 a vertical one, while Rotated moves jumpers and labels to the opposite side.
 * ExportDxfCrossovers works independently of this and draws a dot or a half-circle hop for each
 * crossing, as DxfGrid::crossoverKind selects.
 */
#include <string>
#include <vector>

#include "app/dxf/dxf_cells.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

constexpr int32_t kTwoWire = 4, kCentreTapped = 5, kThreePhase = 6;
constexpr int32_t kSingleWinding = 0, kParallelWinding = 1, kSeriesWinding = 2;

struct At {
    int32_t x, y;
};

// The insertion points of one label: horizontal plain, horizontal turned,
// vertical plain, vertical turned.
struct LabelPlace {
    At h, hTurned, v, vTurned;
};

void windingJumpers(DxfWriter& out, const XFMR& t, const RUNGCORE_RECT& b) {
    // A single winding has no ends to join.
    if (t.PrimaryWindingType == kSingleWinding) return;
    const bool turned = t.Rotated != 0;
    // The offsets point away from the box, so their sign follows the side. On layer 1 with Left =
    // 100 and not turned, the bracket spans x = 98 to 94; turned with Right = 140, it spans 142 to
    // 146.
    const int32_t d = turned ? 2 : -2, e = turned ? 6 : -6, f = turned ? 5 : -5;
    const int32_t X = turned ? b.Right : b.Left, Y = turned ? b.Bottom : b.Top;
    const int32_t L = b.Left, T = b.Top, R = b.Right, B = b.Bottom;
    auto jumper = [&](std::vector<DxfPoint> points) { out.polyline(points, kDxfGridLayer); };
    // In series, one bracket joins the points 4 and 26 pixels along the side.
    if (t.PrimaryWindingType == kSeriesWinding) {
        if (t.Layer == 1)
            jumper({{X + d, T + 4}, {X + e, T + 4}, {X + e, T + 26}, {X + d, T + 26}});
        else
            jumper({{L + 4, Y + d}, {L + 4, Y + f}, {L + 26, Y + f}, {L + 26, Y + d}});
        return;
    }
    // In parallel there are two brackets, one at each end, reaching from 4 pixels inside the box
    // to 28 outside: with Top = 50 the first joins y = 54 and y = 22.
    if (t.Layer == 1) {
        jumper({{X + d, T + 4}, {X + e, T + 4}, {X + e, T - 28}, {X + d, T - 28}});
        jumper({{X + d, B - 4}, {X + e, B - 4}, {X + e, B + 28}, {X + d, B + 28}});
    } else {
        jumper({{L + 4, Y + d}, {L + 4, Y + f}, {L - 28, Y + f}, {L - 28, Y + d}});
        jumper({{R - 4, Y + d}, {R - 4, Y + f}, {R + 28, Y + f}, {R + 28, Y + d}});
    }
}

void labels(DxfWriter& out, const XFMR& t, const RUNGCORE_RECT& b) {
    const int32_t L = b.Left, T = b.Top, R = b.Right, B = b.Bottom;
    // Used for labels 1 and 4 in turned vertical cells: Bottom + 13 for three-phase and Bottom +
    // 15 otherwise, level with the turned places of labels 2 and 3.
    const int32_t g = t.Style == kThreePhase ? 4 : 6;
    const bool twoWire = t.Style == kTwoWire || t.Style == kCentreTapped;
    const bool parallel = t.PrimaryWindingType == kParallelWinding;
    const bool series = t.PrimaryWindingType == kSeriesWinding;
    // Label numbers start at 1. The four places of a LabelPlace must be given in its declared
    // order, as nothing but position tells them apart.
    auto write = [&](int32_t label, const LabelPlace& p) {
        const bool turned = t.Rotated != 0;
        const At at = t.Layer == 1 ? (turned ? p.hTurned : p.h) : (turned ? p.vTurned : p.v);
        // The count of four sets the length, so a label needs no terminating zero.
        const std::string text(t.Label[label - 1], 4);
        out.text(at.x, at.y, 6, text, kDxfGridLayer);
    };
    write(1, {{L - 13, T - 31}, {R + 3, T - 31}, {L - 35, T - 8}, {L - 35, B + g + 9}});
    // Labels 2 and 3 depend on style and winding: three-phase has just label 2, and the two-wire
    // and centre-tapped styles have both, but only with a parallel or series winding.
    if (t.Style == kThreePhase) {
        write(2, {{L - 13, T + 13}, {R + 3, T + 13}, {L + 2, T - 8}, {L + 2, B + 13}});
    } else if (twoWire && parallel) {
        write(2, {{L - 13, T + 13}, {R + 3, T + 13}, {L - 2, T - 8}, {L - 2, B + 15}});
        write(3, {{L - 13, T + 23}, {R + 3, T + 23}, {L + 20, T - 8}, {L + 20, B + 15}});
    } else if (twoWire && series) {
        write(2, {{L - 13, T + 1}, {R + 2, T + 1}, {L - 2, T - 8}, {L - 2, B + 15}});
        write(3, {{L - 13, T + 35}, {R + 2, T + 35}, {L + 20, T - 8}, {L + 20, B + 15}});
    }
    write(4, {{L - 13, T + 67}, {R + 3, T + 67}, {L + 54, T - 8}, {L + 54, B + g + 9}});
    // Labels 5 to 7 sit opposite labels 1 to 4: right of a plain horizontal cell and below a plain
    // vertical one, with the sides exchanged when turned.
    write(5, {{R + 4, T - 31}, {L - 13, T - 31}, {L - 35, B + 12}, {L - 35, T - 4}});
    if (t.Style == kCentreTapped || t.Style == kThreePhase)
        write(6, {{R + 2, T + 12}, {L - 13, T + 12}, {L + 2, B + 12}, {L + 2, T - 4}});
    write(7, {{R + 4, T + 67}, {L - 13, T + 67}, {L + 54, B + 12}, {L + 54, T - 4}});
}

// The two primary connecting lines of one side, at x (horizontal cells) or
// y (vertical cells) `at`.
void primaryLines(DxfWriter& out, const DxfGrid& g, const XFMR& t, const RUNGCORE_RECT& b, int32_t at) {
    // Both lines start 15 pixels beyond the centre offset. On layer 1 with CenterOfs 16, VertLine
    // 20 and Top 100, the upper one runs from y = 69 to y = 44.
    const int32_t co = g.size.CenterOfs, hl = g.size.HorizLine, vl = g.size.VertLine;
    if (t.Layer == 1) {
        out.line(at, b.Top - co - 15, at, b.Top - co - 2 * vl, kDxfGridLayer);
        out.line(at, b.Bottom + co + 15, at, b.Bottom + co + 2 * vl, kDxfGridLayer);
    } else {
        out.line(b.Left - co - 15, at, b.Left - co - 2 * hl, at, kDxfGridLayer);
        out.line(b.Right + co + 15, at, b.Right + co + 2 * hl, at, kDxfGridLayer);
    }
}

}  // namespace

void ExportDxfTransformers(DxfWriter& out, const DxfGrid& g) {
    const int32_t count = GETUBXFMR();
    for (int32_t n = 1; n <= count; ++n) {
        XFMR t{};
        GETXFMRSTRUCTURE(n, &t);
        const RUNGCORE_RECT b = g.symbolBox(t.Rung, t.Layer, t.Col);
        windingJumpers(out, t, b);
        labels(out, t, b);
        // One call for each long side: left and right of a horizontal cell, top and bottom of a
        // vertical one.
        primaryLines(out, g, t, b, t.Layer == 1 ? b.Left : b.Top);
        primaryLines(out, g, t, b, t.Layer == 1 ? b.Right : b.Bottom);
    }
}

void ExportDxfCrossovers(DxfWriter& out, const DxfGrid& g) {
    // The last rung and column of a full grid are left out: with maxCols 10, a lastCol of 10
    // becomes 9, while 8 stays 8.
    const int32_t lastRung = g.lastRung == g.maxRungs ? g.lastRung - 1 : g.lastRung;
    const int32_t lastCol = g.lastCol == g.maxCols ? g.lastCol - 1 : g.lastCol;
    for (int32_t r = 1; r <= lastRung; ++r)
        for (int32_t c = 1; c <= lastCol; ++c) {
            const RUNGCORE_RECT b = g.symbolBox(r, 1, c);
            // The crossing lies one HorizLine right of the box and CenterOfs below its top: Right
            // 132, Top 100, HorizLine 20 and CenterOfs 16 give (152, 116).
            const int32_t px = b.Right + g.size.HorizLine, py = b.Top + g.size.CenterOfs;
            switch (g.crossoverKind(r, c)) {
            case 1:
                // Kind 1 is a dot, drawn where the engine returns at least 3. A DXF circle is a
                // bare outline, so four of them, up to radius 2, fill the dot.
                if (CELLINTERSECTRB(r, 1, c) >= 3)
                    for (double radius : {0.5, 1.0, 1.5, 2.0}) out.circle(px, py, radius, kDxfGridLayer);
                break;
            // DXF arcs run counterclockwise from the first angle to the second, so 0 to 180 is the
            // upper half, and 270 to 90 passes through 0 as the right half.
            case 2: out.arc(px, py, 4, 0, 180, kDxfGridLayer); break;
            case 3: out.arc(px, py, 4, 270, 90, kDxfGridLayer); break;
            default: break;
            }
        }
}

}  // namespace qv::app
