/*
 * Turns the multi-cell symbol pictures, the drawing layer and the legend into file entities
 * through one ObjectWriter, which picks the entity by object type. A TextSource hands the writer
 * its text and font lookups, so the diagram's and the legend's tables share the same code. Each
 * export function makes its own writer, so a face remembered in one set does not carry over to the
 * next. For the symbols and the drawing layer the engine must first set the object values for
 * window 2, and the records are read after that.
 */
#include "app/dxf/dxf_objects.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "app/dxf/dxf_outline.h"
#include "app/dxf/dxf_texts.h"
#include "app/dxf/dxf_values.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

constexpr int32_t kShownInPrint = 0x04;
// The highest item number a cell's test point may select; item 0 is drawn separately.
constexpr int32_t kMultiCellItems = 25;

// Where an object's text and font come from: the diagram's texts of a set
// and its font table, or the legend's own.
struct TextSource {
    // Either lookup may return an empty string, which the writer takes as no text or no new face.
    std::function<std::string(int32_t textIndex)> text;
    std::function<std::string(int32_t fontIndex)> face;
};

std::string fontName(int32_t n) {
    return DxfEngineText([&] { return GETFONTNAMELENGTH(n); }, [&](char* b, int32_t size) { GETFONTNAME(n, b, size); });
}

// The set number is captured by value because the lookups are used after this function has
// returned.
TextSource diagramTexts(int32_t set) {
    return {[set](int32_t n) {
                return DxfEngineText([&] { return GETDRAWINGTEXTLENGTH(set, n); },
                                     [&](char* b, int32_t size) { GETDRAWINGTEXT(set, n, b, size); });
            },
            fontName};
}

TextSource legendTexts() {
    return {[](int32_t n) {
                return DxfEngineText([&] { return GETLEGENDTEXTLENGTH(n); },
                                     [&](char* b, int32_t size) { GETLEGENDTEXT(n, b, size); });
            },
            [](int32_t n) -> std::string {
                // An index past the end of the legend's font table gives no face, and textBox then
                // keeps the last one.
                if (n > GETUBLEGENDFONTTABLE()) return {};
                return DxfEngineText([&] { return GETLEGENDFONTNAMELENGTH(n); },
                                     [&](char* b, int32_t size) { GETLEGENDFONTNAME(n, b, size); });
            }};
}

// Writes objects by type; text boxes keep the last face they were given
// when an object names none.
class ObjectWriter {
public:
    ObjectWriter(DxfWriter& out, TextSource source, const char* layer)
        : out_(out), source_(std::move(source)), layer_(layer) {
        // Starts from the description font, so that a first text box without a face still has one
        // to measure with. The diagram's font table is used here even for the legend.
        FONTOPTIONS d{};
        GETDLLDESCRIPTIONZOOM100STRUCTURE(&d);
        face_ = fontName(d.FontIndex);
    }

    void write(const SYMBOLDRAWEDIT& o) {
        // The shape form, kept wide: a legend moved far right may pass
        // what a 16-bit corner holds.
        const SYMBOLDRAW shape{o.Type,      o.DisplayBits, o.X1,        o.Y1,       o.X2,         o.Y2, o.FontIndex,
                               o.FontSize, o.FontFlags,   o.TextIndex, o.ForeColor, o.FillColor};
        switch (o.Type) {
        case 10: textBox(o); break;
        case 2: out_.line(o.X1, o.Y1, o.X2, o.Y2, layer_); break;
        case 3: case 4: case 15: case 16: out_.rectangle(o.X1, o.Y1, o.X2, o.Y2, layer_); break;
        case 5: case 6: case 17: case 18: DxfEllipse(out_, shape, layer_); break;
        // The corner size the screen draws the object with.
        case 8: case 9: case 19: case 20: DxfRoundedBox(out_, shape, o.FontIndex, layer_); break;
        default: break;  // points, arcs, pictures and page counts are not exported
        }
    }

private:
    void textBox(const SYMBOLDRAWEDIT& o) {
        // Text numbers start at 1; 0 or less means there is nothing to write.
        if (o.TextIndex < 1) return;
        const std::string text = source_.text(o.TextIndex);
        if (text.empty()) return;
        const std::string face = source_.face(o.FontIndex);
        // A name of blanks counts as none, so the order in which objects are written decides which
        // face such a box inherits.
        if (face.find_first_not_of(' ') != std::string::npos) face_ = face;
        DxfWrappedText how;
        how.font = DxfFont(face_, o.FontSize, o.FontFlags);
        // One pixel less than the box, but at least 1: X1 = 10 with X2 = 50 gives 39, and with X2
        // = 11 gives 1.
        how.wrapWidth = o.X2 - o.X1 < 2 ? 1 : o.X2 - o.X1 - 1;
        // Each text box in its own size.
        how.height = o.FontSize;
        // In a text box LineStyle serves as the distance in pixels from one line's top to the
        // next.
        how.linePitch = o.LineStyle;
        WriteDxfWrappedText(out_, text, how, {o.X1, o.Y1, o.X2, o.Y2}, layer_);
    }

    DxfWriter& out_;
    TextSource source_;
    // Kept as a pointer without a copy, so the name must outlive the writer.
    const char* layer_;
    std::string face_;
};

void multiCellObject(ObjectWriter& writer, int32_t symbol, int32_t object, int32_t kind, int32_t dx, int32_t dy) {
    if (object < 1 || object > GETUBDRAWINGOBJECTS(1)) return;
    // The engine's object is set for this symbol before it is read back, so the order matters. The
    // shift below changes the local copy alone, which lets one object be drawn again at several
    // cells.
    SETMULTICELLSYMBOLOBJECTVALUES(kDxfWindow, symbol, object, kind);
    SYMBOLDRAWEDIT o{};
    GETDRAWINGOBJECTSTRUCTURE(1, object, &o);
    o.X1 += dx, o.X2 += dx, o.Y1 += dy, o.Y2 += dy;
    // Symbol objects need the print bit to be written; the drawing layer and the legend are
    // exported without this test.
    if (!(o.DisplayBits & kShownInPrint)) return;
    writer.write(o);
}

}  // namespace

void ExportDxfMultiCellSymbols(DxfWriter& out, const DxfGrid& g) {
    const int32_t count = GETUBMULTICELLSYMBOLS();
    if (count < 1) return;
    ObjectWriter writer(out, diagramTexts(1), kDxfGridLayer);
    for (int32_t n = 1; n <= count; ++n) {
        MULTICELLSYMBOL m{};
        GETMULTICELLSYMBOLSTRUCTURE(n, &m);
        // Item 0 is drawn once per symbol, unshifted. The test i >= 1 ends the loop at once when
        // First is 0 or less.
        for (int32_t i = m.Items[0].First; i <= m.Items[0].Last && i >= 1; ++i) multiCellObject(writer, n, i, 0, 0, 0);
        // Layer 1 covers each rung but one column fewer; layer 0 skips the first rung. With
        // RungStart 3, Height 2, ColStart 5 and Width 1, layer 1 visits rungs 3 to 5 in column 5,
        // and layer 0 visits rungs 4 and 5 in columns 5 and 6.
        for (int32_t k = m.RungStart; k <= m.RungStart + m.Height; ++k)
            for (int32_t l = 0; l <= 1; ++l) {
                if (l == 0 && k == m.RungStart) continue;
                for (int32_t c = m.ColStart; c <= m.ColStart + m.Width - l; ++c) {
                    LADINDEX cell{};
                    GETLADINDEX(k, l, c, &cell);
                    const int32_t p = cell.TestPointPtr[0];
                    // Keeps the index into Items within 1 to 25; a cell with another value has no
                    // item to draw.
                    if (p < 1 || p > kMultiCellItems) continue;
                    // Offsets beyond the int16 corners of a drawn object
                    // cannot be meant: they are held there.
                    const int32_t dx = std::clamp(
                        DxfRoundToInt(GETSYMBOLLC(&g.display, &g.size, c, l) + static_cast<double>(cell.Property1)),
                        -65536, 65536);
                    const int32_t dy = std::clamp(
                        DxfRoundToInt(GETSYMBOLUR(&g.display, &g.size, k, l) + static_cast<double>(cell.Property2)),
                        -65536, 65536);
                    for (int32_t i = m.Items[p].First; i <= m.Items[p].Last && i >= 1; ++i)
                        multiCellObject(writer, n, i, 1, dx, dy);
                }
            }
    }
}

void ExportDxfDrawingObjects(DxfWriter& out) {
    const int32_t count = GETUBDRAWINGOBJECTS(0);
    if (count < 1) return;
    // Sets the values of the whole set in one call; the loop reads what it leaves behind, so it
    // has to come first.
    SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(kDxfWindow);
    ObjectWriter writer(out, diagramTexts(0), kDxfObjectLayer);
    for (int32_t n = 1; n <= count; ++n) {
        SYMBOLDRAWEDIT o{};
        GETDRAWINGOBJECTSTRUCTURE(0, n, &o);
        writer.write(o);
    }
}

void ExportDxfLegend(DxfWriter& out, int32_t x0, int32_t y0) {
    const int32_t count = GETUBLEGENDOBJECTS();
    if (count < 1) return;
    ObjectWriter writer(out, legendTexts(), kDxfObjectLayer);
    for (int32_t n = 1; n <= count; ++n) {
        SYMBOLDRAWEDIT o{};
        GETLEGENDOBJECTSTRUCTURE(n, &o);
        // The writer has no case for these two types either, so they would not be drawn if they
        // got through.
        if (o.Type == 13 || o.Type == 14) continue;
        // A line keeps its direction; every other shape is a box.
        if (o.Type != 2) {
            if (o.X1 > o.X2) std::swap(o.X1, o.X2);
            if (o.Y1 > o.Y2) std::swap(o.Y1, o.Y2);
        }
        // Moves the local copy from legend to diagram coordinates: with x0 = 600, corners at 10
        // and 90 become 610 and 690.
        o.X1 += x0, o.X2 += x0, o.Y1 += y0, o.Y2 += y0;
        writer.write(o);
    }
}

}  // namespace qv::app
