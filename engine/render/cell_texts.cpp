/*
 * Draws the texts that belong to diagram cells: wrapped descriptions and single-line wire and
 * terminal labels. The exported pass functions turn a handle into a device context, pack their
 * arguments into a TextPassArgs and walk a range of cells, where a visibility test supplies the
 * box that is outlined and then filled with text from the diagram store. A pass selects its own
 * font and colour and restores the old ones at its end. The exported functions for a single text
 * skip the walk and draw with whatever font and colour the context already holds.
 */
#include "engine/render/cell_texts.h"

#include <string>

#include "engine/render/primitives.h"
#include "engine/render/rounding.h"
#include "engine/render/text_state.h"
#include "engine/rungcore/render_geometry.h"
#include "engine/rungcore/render_texts.h"
#include "engine/sim/power_switch.h"
#include "engine/store/diagram_store.h"
#include "engine/store/text_array.h"
#include "platform/gfx/text_wrap.h"

namespace rungcore::render {
namespace {

using qv::gfx::Rect;

constexpr int32_t kBackgroundSlot = 29;
// Kept as a float to match the zoom it is compared with: 0.4 as a double is slightly less than
// 0.4f, so a zoom of exactly 0.4f would then count as above the limit.
constexpr float kSmallestTextZoom = 0.4f;
constexpr uint32_t kLine = qv::gfx::TextSingleLine | qv::gfx::TextNoPrefix;

// Drops only whole CR LF pairs and puts nothing in their place, so "ab", CR LF, "cd" becomes
// "abcd"; a lone CR or LF stays.
std::string withoutLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

// The font of a text kind, made from its format.
qv::gfx::Font formatFont(const FONTOPTIONS& format) {
    qv::gfx::Font font;
    font.face = store::trimBlanks(store::diagram().fontTable.get(format.FontIndex));
    // Points become pixels at 96 to the inch, stored as a negative height: 9 points give 9 * 96 /
    // 72 = 12, so -12.
    font.height = -mulDiv(roundEven(format.FontSize), 96, 72);
    font.weight = (format.FontOptions & 0x10) ? 700 : 400;
    font.italic = (format.FontOptions & 0x20) != 0;
    font.underline = (format.FontOptions & 0x40) != 0;
    return font;
}

// Selects a kind's font and colour for a pass and gives the old ones back.
class KindFont {
public:
    // keep_ is initialised before the body runs, so it sees the caller's font and colour before
    // they are replaced.
    KindFont(DeviceContext& dc, const FONTOPTIONS& format, int32_t scheme) : keep_(dc) {
        dc.setFont(formatFont(format));
        dc.setTextColour(paletteColour(scheme, format.FontColor));
    }

private:
    KeptTextState keep_;
};

void outline(DeviceContext& dc, const RUNGCORE_RECT& box, int32_t frameSlot, int32_t scheme) {
    ScopedPen pen(dc, 0, 1, schemeSlot(scheme, frameSlot));
    // The brush fills the box with the background colour, so an outline has to be drawn before the
    // text of the same box or it would cover it.
    pen.solidBrush(schemeSlot(scheme, kBackgroundSlot));
    // The box includes its right and bottom pixels, hence the extra 1: a box from 10 to 20 is
    // passed as 10 and 21.
    dc.rectangle(box.Left, box.Top, box.Right + 1, box.Bottom + 1);
}

bool textsShown(float zoom) { return zoom > kSmallestTextZoom; }

using VisibleTest = int32_t (*)(const FONTOPTIONS*, const DISPLAY*, const SYMBOLSIZE*, int32_t,
                                int32_t, int32_t, int32_t, int32_t, const RUNGCORE_RECT*,
                                RUNGCORE_RECT*);

// The two labels of one kind over the range.
void drawLabels(DeviceContext& dc, const TextPassArgs& pass, const FONTOPTIONS& format,
                int32_t frameSlot, bool terminals) {
    const DISPLAY& d = displayOf(pass.window);
    const SYMBOLSIZE& s = symbolSizeOf(pass.window);
    const int32_t scheme = pass.scheme == 0 ? 0 : 1;
    // A request for outlines counts only while the power switch reads 0; the texts do not depend
    // on it.
    const bool outlines = pass.outlines && sim::powerSwitch() == 0;
    const bool texts = textsShown(pass.zoom);
    if (!outlines && !texts) return;
    KindFont font(dc, format, scheme);
    const VisibleTest ltVisible = terminals ? ISLTTERMINALIDAREAVISIBLE : ISLTWIREIDAREAVISIBLE;
    const VisibleTest rbVisible = terminals ? ISRBTERMINALIDAREAVISIBLE : ISRBWIREIDAREAVISIBLE;
    for (int32_t rung = pass.firstRung; rung <= pass.lastRung; ++rung)
        for (int32_t col = pass.firstCol; col <= pass.lastCol; ++col)
            for (int32_t layer = 0; layer <= 1; ++layer) {
                const LADINDEX_PACKED* cell = cellAt(rung, layer, col);
                if (!cell || cell->SymbolPtr == 0 || cell->SymbolPtr == -4) continue;
                const int32_t pointers[2] = {terminals ? cell->LtTerminalPtr : cell->LtWirePtr,
                                             terminals ? cell->RbTerminalPtr : cell->RbWirePtr};
                for (int side = 0; side < 2; ++side) {
                    const int32_t pointer = pointers[side];
                    // A negative pointer gives neither box nor label, 0 gives the empty box alone,
                    // and a positive one gives the box and its text.
                    if (pointer < 0) continue;
                    RUNGCORE_RECT box{};
                    // The test also fills in box, which both the outline and the label below use,
                    // so it has to come first.
                    if (!(side == 0 ? ltVisible : rbVisible)(&format, &d, &s, rung, layer, col,
                                                             pass.xScroll, pass.yScroll,
                                                             &pass.clip, &box))
                        continue;
                    if (outlines) outline(dc, box, frameSlot, scheme);
                    if (pointer == 0 || !texts) continue;
                    const LabelKind kind = !terminals ? LabelKind::Wire
                                           : side == 0 ? LabelKind::LeftTopTerminal
                                                       : LabelKind::RightBottomTerminal;
                    drawCellLabel(dc, kind, pointer, layer, box);
                }
            }
}

// Both terminal kinds share one text table. A null result makes drawCellLabel draw nothing.
const std::string* labelText(LabelKind kind, int32_t index) {
    const store::DiagramStore& diagram = store::diagram();
    return (kind == LabelKind::Wire ? diagram.wireIdTexts : diagram.terminalIdTexts).at(index);
}

}  // namespace

void drawWrappedText(DeviceContext& dc, std::string_view text, int32_t lineHeight,
                     const RUNGCORE_RECT& box, int32_t alignment) {
    // Most descriptions hold no line break: they are used as they are.
    std::string storage;
    // This view may point into storage, which is therefore declared outside the branch below and
    // lives until the last line is drawn.
    std::string_view joined = text;
    if (text.find("\r\n") != std::string_view::npos) {
        storage = withoutLineBreaks(text);
        joined = storage;
    }
    if (joined.find_first_not_of(' ') == std::string_view::npos) return;
    // The wrap sees the text with its breaks, while the lengths it returns are used to step
    // through joined, so they must not count the CR LF pairs. A box from 10 to 110 wraps at 99
    // pixels.
    const std::vector<int32_t>& lines = qv::gfx::wrapLines(dc.font(), text, box.Right - box.Left - 1);
    const auto n = static_cast<int32_t>(lines.size());
    if (n == 0) return;
    const int32_t left = box.Left, top = box.Top, right = box.Right, bottom = box.Bottom;
    int32_t y = top + 1;
    // Bit 0x4 centres the block vertically and wins over 0x8, which sets it at the bottom. With
    // top 10, bottom 70 and three lines of 12, the spare 24 is halved and y becomes 10 + 12 + 1 =
    // 23.
    if (alignment & 0x4) {
        y = top + divide(bottom - top - lineHeight * n, 2) + 1;
    } else if (alignment & 0x8) {
        y = bottom - lineHeight * n - 1;
    }
    // A block taller than the box would start above it; this keeps its first line visible and lets
    // the end be lost instead.
    y = std::max(y, top + 1);
    const uint32_t flags = kLine | ((alignment & 0x1) ? qv::gfx::TextCenter : qv::gfx::TextLeft);
    size_t t = 0;
    for (int32_t i = 0; i < n; ++i) {
        const auto length = static_cast<size_t>(lines[static_cast<size_t>(i)]);
        // substr throws when its start lies past the end, so a line beyond the joined text is
        // drawn as empty.
        const std::string_view line = t < joined.size() ? joined.substr(t, length) : std::string_view();
        int32_t edge = left + 1;
        if (alignment & 0x2) {
            // Right alignment is done by measuring the line. One too wide for the box keeps the
            // left edge, so its beginning stays inside.
            const int32_t rightEdge = right - dc.textExtent(line).width - 1;
            if (rightEdge >= left + 1) edge = rightEdge;
        }
        // The rectangle reaches 5 pixels past the box on the right but never below its bottom.
        // Centred lines are centred in this wider rectangle, so changing the 5 also shifts them.
        Rect rect{edge, y, right + 5, std::min(bottom, y + lineHeight + 1)};
        dc.drawText(line, rect, flags);
        t += length;
        // Tested after drawing, so the line that crosses the bottom edge is still drawn, in a
        // shortened rectangle, and is the last one.
        if (y + lineHeight > bottom) break;
        y += lineHeight;
    }
}

void drawCellLabel(DeviceContext& dc, LabelKind kind, int32_t textIndex, int32_t layer,
                   const RUNGCORE_RECT& box) {
    const std::string* text = labelText(kind, textIndex);
    if (!text) return;
    uint32_t align = qv::gfx::TextRight;
    // Wire labels are centred in layer 1 and left-aligned in layer 0. Terminal labels are
    // right-aligned, except the right-bottom one in layer 1, which is left-aligned.
    if (kind == LabelKind::Wire) align = layer != 0 ? qv::gfx::TextCenter : qv::gfx::TextLeft;
    if (kind == LabelKind::RightBottomTerminal && layer != 0) align = qv::gfx::TextLeft;
    Rect rect{box.Left + 1, box.Top + 1, box.Right, box.Bottom};
    dc.drawText(*text, rect, kLine | align);
}

void drawDescriptions(DeviceContext& dc, const TextPassArgs& pass) {
    const FONTOPTIONS& format = descriptionFormat(pass.window);
    const DISPLAY& d = displayOf(pass.window);
    const SYMBOLSIZE& s = symbolSizeOf(pass.window);
    const int32_t scheme = pass.scheme == 0 ? 0 : 1;
    const bool outlines = pass.outlines && sim::powerSwitch() == 0;
    const bool texts = textsShown(pass.zoom);
    if (!outlines && !texts) return;
    const store::TextArray& descriptions = store::diagram().descriptionTexts;
    KindFont font(dc, format, scheme);
    // Layer is the outer loop here, unlike in drawLabels, so every layer 1 box is drawn after the
    // layer 0 boxes and covers them where filled outlines overlap.
    for (int32_t layer = 0; layer <= 1; ++layer)
        for (int32_t rung = pass.firstRung; rung <= pass.lastRung; ++rung)
            for (int32_t col = pass.firstCol; col <= pass.lastCol; ++col) {
                const LADINDEX_PACKED* cell = cellAt(rung, layer, col);
                if (!cell || cell->SymbolPtr == 0 || cell->SymbolPtr == -4 || cell->DescriptionPtr == -1)
                    continue;
                RUNGCORE_RECT box{};
                if (!ISDESCBOXAREAVISIBLE(&format, &d, &s, rung, layer, col, pass.xScroll,
                                          pass.yScroll, &pass.clip, &box))
                    continue;
                if (outlines) outline(dc, box, 40, scheme);
                // A description pointer of 0 keeps its outlined box but has no text; -1 was
                // already skipped above without a box.
                if (cell->DescriptionPtr <= 0 || !texts) continue;
                if (const std::string* text = descriptions.at(cell->DescriptionPtr))
                    drawWrappedText(dc, *text, format.CharHeight, box, 0);
            }
}

void drawWireIds(DeviceContext& dc, const TextPassArgs& pass) {
    drawLabels(dc, pass, wireIdFormat(pass.window), 41, false);
}

void drawTerminalIds(DeviceContext& dc, const TextPassArgs& pass) {
    drawLabels(dc, pass, terminalIdFormat(pass.window), 42, true);
}

}  // namespace rungcore::render

using namespace rungcore::render;

namespace {

TextPassArgs textPass(int32_t window, const RUNGCORE_RECT& clip, int32_t outlines,
                      int32_t firstRung, int32_t lastRung, int32_t firstCol, int32_t lastCol,
                      int32_t xScroll, int32_t yScroll, int32_t scheme, float zoom) {
    // The values are matched to the TextPassArgs fields by position. Many neighbours share the
    // type int32_t, so a changed field order would still compile and swap them silently.
    return {window, clip, outlines != 0, firstRung, lastRung, firstCol, lastCol,
            xScroll, yScroll, scheme, zoom};
}

}  // namespace

RUNGCORE_API void DISPLAYDRAWDESCRIPTIONTEXT(int32_t hDC, int32_t window, const RUNGCORE_RECT* clip,
                                             const int32_t* outlines, int32_t firstRung,
                                             int32_t lastRung, int32_t firstCol, int32_t lastCol,
                                             int32_t xScroll, int32_t yScroll, int32_t scheme,
                                             float zoom) {
    DeviceContext* dc = dcOf(hDC);
    // Without a device context or a clip nothing is drawn. Only this pass takes outlines by
    // pointer, and null there means no outlines.
    if (dc && clip)
        drawDescriptions(*dc, textPass(window, *clip, outlines ? *outlines : 0, firstRung, lastRung,
                                       firstCol, lastCol, xScroll, yScroll, scheme, zoom));
}

RUNGCORE_API void DISPLAYDRAWWIREIDTEXT(int32_t hDC, int32_t window, const RUNGCORE_RECT* clip,
                                        int32_t outlines, int32_t firstRung, int32_t lastRung,
                                        int32_t firstCol, int32_t lastCol, int32_t xScroll,
                                        int32_t yScroll, int32_t scheme, float zoom) {
    DeviceContext* dc = dcOf(hDC);
    if (dc && clip)
        drawWireIds(*dc, textPass(window, *clip, outlines, firstRung, lastRung, firstCol, lastCol,
                                  xScroll, yScroll, scheme, zoom));
}

RUNGCORE_API void DISPLAYDRAWTERMINALIDTEXT(int32_t hDC, int32_t window, const RUNGCORE_RECT* clip,
                                            int32_t outlines, int32_t firstRung, int32_t lastRung,
                                            int32_t firstCol, int32_t lastCol, int32_t xScroll,
                                            int32_t yScroll, int32_t scheme, float zoom) {
    DeviceContext* dc = dcOf(hDC);
    if (dc && clip)
        drawTerminalIds(*dc, textPass(window, *clip, outlines, firstRung, lastRung, firstCol,
                                      lastCol, xScroll, yScroll, scheme, zoom));
}

// The second argument is unused. The line height comes from the caller and has to suit the font
// already selected in the context, which does the measuring and drawing.
RUNGCORE_API void DRAWDESCRIPTIONTEXT(int32_t hDC, int32_t, const char* text, int32_t lineHeight,
                                      int32_t left, int32_t top, int32_t right, int32_t bottom,
                                      int32_t alignment) {
    DeviceContext* dc = dcOf(hDC);
    if (dc && text) drawWrappedText(*dc, text, lineHeight, {left, top, right, bottom}, alignment);
}

RUNGCORE_API void DRAWWIREIDTEXT(int32_t hDC, int32_t textIndex, int32_t layer,
                                 const RUNGCORE_RECT* box) {
    DeviceContext* dc = dcOf(hDC);
    if (dc && box) drawCellLabel(*dc, LabelKind::Wire, textIndex, layer, *box);
}

RUNGCORE_API void DRAWLTTERMINALIDTEXT(int32_t hDC, int32_t textIndex, const RUNGCORE_RECT* box) {
    DeviceContext* dc = dcOf(hDC);
    // The layer is passed as 0 because the alignment of this kind does not depend on it.
    if (dc && box) drawCellLabel(*dc, LabelKind::LeftTopTerminal, textIndex, 0, *box);
}

RUNGCORE_API void DRAWRBTERMINALIDTEXT(int32_t hDC, int32_t textIndex, int32_t layer,
                                       const RUNGCORE_RECT* box) {
    DeviceContext* dc = dcOf(hDC);
    if (dc && box) drawCellLabel(*dc, LabelKind::RightBottomTerminal, textIndex, layer, *box);
}
