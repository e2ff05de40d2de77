#include "tools/datagen/display_layout_rules.h"

#include <cmath>

namespace qv::datagen {

namespace {

constexpr int32_t kCentre = 1;  // text alignment bits
constexpr int32_t kBottom = 8;

int32_t round(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

// Character metrics in pixels at 96 dots per inch.
FONTOPTIONS withMetrics(float points, int32_t options) {
    FONTOPTIONS format{};
    format.FontSize = points;
    format.FontOptions = options;
    const double pixels = points * 96.0 / 72.0;
    format.CharHeight = round(pixels) + 3;
    format.AveCharWidth = round(pixels * 0.45);
    format.MaxCharWidth = 2 * format.AveCharWidth + 2;
    return format;
}

void box(FONTOPTIONS& format, int k, int32_t left, int32_t top, int32_t width, int32_t height) {
    format.BoxLCofs[k] = left;
    format.BoxURofs[k] = top;
    format.BoxWidth[k] = width;
    format.BoxHeight[k] = height;
}

}  // namespace

app::DisplayLayout BuildDisplayLayout(const LayoutChoice& choice) {
    const int32_t s = choice.size, h = choice.horizLine, v = choice.vertLine, c = choice.centreOffset;
    app::DisplayLayout layout;
    layout.SymbolSize = {s, h, v, c};

    FONTOPTIONS& description = layout.Description;
    description = withMetrics(choice.descriptionSize, kCentre | kBottom);
    const int32_t lines = 2 * description.CharHeight;
    // Beside a vertical symbol the description fills the gap up to the
    // vertical symbol of the next column (one cell less a pixel on), a pixel
    // clear of both: the cells of two power points stand side by side.
    const int32_t nextColumn = s + 2 * h - 1;
    box(description, 0, s + 1, 1, nextColumn - 1 - (s + 1), lines);
    box(description, 1, -h + 1, -(lines + 1), s + 2 * h - 2, lines);

    FONTOPTIONS& wire = layout.WireId;
    wire = withMetrics(choice.wireIdSize, kCentre);
    const int32_t ww = 5 * wire.AveCharWidth + 4, wh = wire.CharHeight;
    box(wire, 0, c - ww - 1, -v, ww, wh);
    box(wire, 1, c - ww - 1, s + v - wh, ww, wh);
    box(wire, 2, -h - ww / 2, c + 2, ww, wh);
    box(wire, 3, s + h - ww / 2, c + 2, ww, wh);

    FONTOPTIONS& terminal = layout.TerminalId;
    terminal = withMetrics(choice.terminalIdSize, kCentre);
    const int32_t tw = 4 * terminal.AveCharWidth + 4, th = terminal.CharHeight;
    box(terminal, 0, c + 2, -v, tw, th);
    box(terminal, 1, c + 2, s + v - th, tw, th);
    box(terminal, 2, -tw, c - th - 1, tw, th);
    box(terminal, 3, s, c - th - 1, tw, th);

    layout.DescriptionFont = choice.descriptionFont;
    layout.WireIdFont = choice.wireIdFont;
    layout.TerminalIdFont = choice.terminalIdFont;
    return layout;
}

}  // namespace qv::datagen
