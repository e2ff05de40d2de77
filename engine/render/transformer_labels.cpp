/*
 * Writes two kinds of text on transformers: the labels of their connections, and a P and an S that
 * tell the two sides apart. Labels come from a rule table chosen by layer; each rule says which
 * transformers it applies to and where its text goes, plain or rotated. The P and S marks go over
 * the diagram's transformers in a range of rungs and columns, and only while the power switch is
 * 0. Both leave the device context's font and text colour as they found them.
 */
#include "engine/render/transformer_labels.h"

#include <string>

#include "engine/render/rounding.h"
#include "engine/render/text_state.h"
#include "engine/rungcore/render_geometry.h"
#include "engine/rungcore/render_transformers.h"
#include "engine/sim/power_switch.h"
#include "engine/store/diagram_store.h"

namespace rungcore::render {
namespace {

constexpr uint32_t kOneLine = qv::gfx::TextSingleLine | qv::gfx::TextNoPrefix;

// Where a label's box starts: a side of the middle box plus k x zoom.
enum Side : uint8_t { Left, Right, Top, Bottom };
struct Corner {
    Side xSide;
    double kx;
    Side ySide;
    double ky;
    bool rightAligned;
};
// The label number counts from 1. Turning a transformer moves its labels to the opposite side of
// the box, so primary and secondary change places.
struct Placement {
    int label;
    Corner plain, rotated;
};

enum class When : uint8_t { Always, ThreePhase, SinglePhaseParallel, SinglePhaseSeries, SinglePhaseWound, NotTwoWire };

// For a given transformer at most one rule per label number applies, since the conditions that
// share a number exclude each other. A new rule has to keep to this, or the label is drawn twice.
struct LabelRule {
    When when;
    Placement place;
};

// Horizontal cells: primary labels left, secondary right.
constexpr LabelRule kLayer1[] = {
    {When::Always, {1, {Left, -21, Top, -39, true}, {Right, 2, Top, -39, false}}},
    {When::ThreePhase, {2, {Left, -21, Top, 4, true}, {Right, 2, Top, 4, false}}},
    {When::SinglePhaseParallel, {2, {Left, -21, Top, 5, true}, {Right, 2, Top, 5, false}}},
    {When::SinglePhaseSeries, {2, {Left, -21, Top, -7, true}, {Right, 2, Top, -7, false}}},
    {When::SinglePhaseParallel, {3, {Left, -21, Top, 15, true}, {Right, 2, Top, 15, false}}},
    {When::SinglePhaseSeries, {3, {Left, -21, Top, 27, true}, {Right, 2, Top, 27, false}}},
    {When::Always, {4, {Left, -21, Top, 60, true}, {Right, 2, Top, 60, false}}},
    {When::Always, {5, {Right, 4, Top, -39, false}, {Left, -21, Top, -39, true}}},
    {When::NotTwoWire, {6, {Right, 2, Top, 4, false}, {Left, -21, Top, 4, true}}},
    {When::Always, {7, {Right, 4, Top, 60, false}, {Left, -21, Top, 60, true}}},
};

// Vertical cells: primary labels above, secondary below. Labels 1 and 4
// below the box sit 4 (three-phase) or 6 pixels under it; 0 marks that.
constexpr double kUnderOuter = 0;
constexpr LabelRule kLayer0[] = {
    {When::Always, {1, {Left, -35, Top, -16, false}, {Left, -35, Bottom, kUnderOuter, false}}},
    {When::ThreePhase, {2, {Left, -4, Top, -16, true}, {Left, -4, Bottom, 4, true}}},
    {When::SinglePhaseWound, {2, {Left, -2, Top, -16, false}, {Left, -2, Bottom, 6, false}}},
    {When::SinglePhaseWound, {3, {Left, 20, Top, -16, false}, {Left, 20, Bottom, 6, false}}},
    {When::Always, {4, {Left, 54, Top, -16, false}, {Left, 54, Bottom, kUnderOuter, false}}},
    {When::Always, {5, {Left, -35, Bottom, 4, false}, {Left, -35, Top, -16, false}}},
    {When::NotTwoWire, {6, {Left, -4, Bottom, 4, true}, {Left, -4, Top, -16, true}}},
    {When::Always, {7, {Left, 54, Bottom, 4, false}, {Left, 54, Top, -16, false}}},
};

// Style 6 is three-phase, 4 and 5 are single-phase, and 4 alone has no label 6. A single-phase
// transformer with winding 0 gets neither label 2 nor 3. Style 4 with winding 2 on the horizontal
// layer gets 1, 2, 3, 4, 5 and 7, with 2 and 3 at the series offsets -7 and 27.
bool applies(When when, const Transformer& t) {
    const bool singlePhase = t.style == 4 || t.style == 5;
    switch (when) {
    case When::Always: return true;
    case When::ThreePhase: return t.style == 6;
    case When::SinglePhaseParallel: return singlePhase && t.winding == 1;
    case When::SinglePhaseSeries: return singlePhase && t.winding == 2;
    case When::SinglePhaseWound: return singlePhase && t.winding != 0;
    case When::NotTwoWire: return t.style != 4;
    }
    return false;
}

int32_t sideOf(const RUNGCORE_RECT& box, Side side) {
    switch (side) {
    case Left: return box.Left;
    case Right: return box.Right;
    case Top: return box.Top;
    case Bottom: return box.Bottom;
    }
    return 0;
}

// A label may fill both characters and then has no terminator, so the text is built by length and
// cut at the first zero: two letters stay whole, and a letter followed by zero gives one.
std::string labelText(const char (&label)[2]) {
    std::string text(label, 2);
    const size_t end = text.find('\0');
    return end == std::string::npos ? text : text.substr(0, end);
}

qv::gfx::Font fontOf(const char* face, int32_t cellHeight) {
    qv::gfx::Font font;
    font.face = face;
    font.height = cellHeight;
    return font;
}

}  // namespace

void drawTransformerLabels(DeviceContext& dc, float zoom, const RUNGCORE_RECT& box,
                           const Transformer& t, int32_t scheme) {
    KeptTextState keep(dc);
    dc.setFont(fontOf("Arial", zoomed(zoom, 12)));
    dc.setTextColour(transformerLineSlot(scheme, transformerEnabled(t) != 0));
    const int32_t width = zoomed(zoom, 18), height = zoomed(zoom, 12);
    const double underOuter = t.style == 6 ? 4 : 6;
    const bool rotated = t.rotated != 0;
    const auto draw = [&](const LabelRule* rules, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            if (!applies(rules[i].when, t)) continue;
            const Corner& c = rotated ? rules[i].place.rotated : rules[i].place.plain;
            // The mark counts only together with Bottom, so a real offset of 0 from the bottom
            // edge cannot be written in the tables.
            const double ky = c.ySide == Bottom && c.ky == kUnderOuter ? underOuter : c.ky;
            // Label 1 on the horizontal layer, at zoom 1 with the box corner at (100, 200), gets
            // the rectangle 79 to 97 by 161 to 173. Right alignment moves the text within this
            // rectangle, not the rectangle, so it ends 3 pixels left of the box.
            const int32_t x = roundEven(sideOf(box, c.xSide) + c.kx * static_cast<double>(zoom));
            const int32_t y = roundEven(sideOf(box, c.ySide) + ky * static_cast<double>(zoom));
            qv::gfx::Rect rect{x, y, x + width, y + height};
            const std::string text = labelText(t.labels[rules[i].place.label - 1]);
            dc.drawText(text, rect, kOneLine | (c.rightAligned ? qv::gfx::TextRight : qv::gfx::TextLeft));
        }
    };
    if (t.layer != 0) {
        draw(kLayer1, std::size(kLayer1));
    } else {
        draw(kLayer0, std::size(kLayer0));
    }
}

void drawTransformerMarks(DeviceContext& dc, int32_t window, int32_t firstRung, int32_t lastRung,
                          int32_t firstCol, int32_t lastCol, int32_t xScroll, int32_t yScroll) {
    if (sim::powerSwitch() != 0) return;
    const float zoom = zoomOf(window);
    const double z = zoom;
    const DISPLAY& d = displayOf(window);
    const SYMBOLSIZE& s = symbolSizeOf(window);
    KeptTextState keep(dc);
    dc.setFont(fontOf("Small Fonts", zoomed(zoom, 10)));
    const auto& all = store::diagram().transformers;
    // Transformers are numbered from 1, and the upper bound is itself an index to visit.
    for (int32_t i = 1; i <= all.upperBound(); ++i) {
        const Transformer t = transformerFrom(all.get(i));
        if (transformerVisibility(t, firstRung, lastRung, firstCol, lastCol) == 0) continue;
        RUNGCORE_RECT box{};
        GETSYMBOLBOXXY(&d, &s, t.rung, t.layer, t.col, &box, xScroll, yScroll);
        const int32_t L = box.Left, T = box.Top;
        // Set anew for each transformer, as an enabled one may follow one that is not.
        dc.setTextColour(transformerLineSlot(0, transformerEnabled(t) != 0));
        qv::gfx::Rect primary, secondary;
        if (t.layer != 0) {
            // At zoom 1 P starts at L + 5 and S at L + 20. The shift of 15, added to one and taken
            // from the other, makes them trade places when rotated.
            const int32_t k = t.rotated ? zoomed(zoom, 15) : 0;
            primary = {roundEven(L + 5 * z) + k, roundEven(T - 40 * z), roundEven(L + 11 * z) + k,
                       roundEven(T - 32 * z)};
            secondary = {roundEven(L + 20 * z) - k, roundEven(T - 40 * z),
                         roundEven(L + 26 * z) - k, roundEven(T - 32 * z)};
        } else {
            // The same exchange downwards: at zoom 1 P spans T + 1 to T + 9 and S T + 20 to T +
            // 28, 19 apart. The 1 in P's top edge is not zoomed.
            const int32_t k = t.rotated ? zoomed(zoom, 19) : 0;
            primary = {roundEven(L - 37 * z), T + k + 1, roundEven(L - 25 * z), roundEven(T + 9 * z) + k};
            secondary = {roundEven(L - 37 * z), roundEven(T + 20 * z) - k, roundEven(L - 25 * z),
                         roundEven(T + 28 * z) - k};
        }
        dc.drawText("P", primary, kOneLine | qv::gfx::TextLeft);
        dc.drawText("S", secondary, kOneLine | qv::gfx::TextLeft);
    }
}

}  // namespace rungcore::render

using namespace rungcore::render;

RUNGCORE_API void DRAWXFMRCONNECTIONLABELS(int32_t hDC, int32_t window, const RUNGCORE_RECT* box,
                                           const XFMR* transformer, int32_t scheme) {
    DeviceContext* dc = dcOf(hDC);
    // A null box or transformer draws nothing. The packed record is converted first, because the
    // drawing works on the unpacked form.
    if (dc && box && transformer)
        drawTransformerLabels(*dc, zoomOf(window), *box, transformerFrom(*transformer), scheme);
}

RUNGCORE_API void DISPLAYDRAWXFMRORIENTATIONLABELS(int32_t hDC, int32_t window, int32_t firstRung,
                                                   int32_t lastRung, int32_t firstCol,
                                                   int32_t lastCol, int32_t xScroll,
                                                   int32_t yScroll) {
    DeviceContext* dc = dcOf(hDC);
    if (dc)
        drawTransformerMarks(*dc, window, firstRung, lastRung, firstCol, lastCol, xScroll, yScroll);
}
