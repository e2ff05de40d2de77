#include "tools/datagen/multicell_component.h"

#include <algorithm>
#include <cstring>

#include "app/core/util/file_header.h"

namespace qv::datagen {
namespace {

constexpr int16_t kFileKind = 11;
constexpr int32_t kAllDisplays = 1 | 2 | 4;  // power off, power on, printing
constexpr int32_t kBlack = 0x000000, kBlue = 0x800000, kWhite = 0xFFFFFF, kDarkGrey = 0x808080;

// Items of every point cell.
constexpr int32_t kOpenTerminal = 1, kWiredTerminal = 2;

struct Place {
    int32_t pixels, cells, mode;
};

struct Object {
    int32_t type = 0;
    Place x1{}, y1{}, x2{}, y2{};
    int32_t lineWidth = 1, fore = kBlack, fill = 0;
    int32_t flowColoured = 0;
    // Text boxes.
    std::string text;
    int32_t editable = 0, fontSize = 8, fontFlags = 0, lineHeight = 12;
};

class Writer {
public:
    void i32(int32_t v) {
        uint8_t b[4];
        std::memcpy(b, &v, 4);
        bytes.insert(bytes.end(), b, b + 4);
    }
    void raw(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
    }
    void text(const std::string& s) {
        i32(static_cast<int32_t>(s.size()));
        raw(s.data(), s.size());
    }
    void object(const Object& o) {
        i32(o.type);
        i32(kAllDisplays);
        for (const Place& p : {o.x1, o.y1, o.x2, o.y2}) i32(p.pixels), i32(p.cells), i32(p.mode);
        if (o.type == 10) {
            text(o.text);
            i32(o.editable);
            i32(0);  // no length limit
            text("Arial");
            i32(o.fontSize);
            i32(o.lineHeight);
            i32(o.fore);
            i32(o.fontFlags);
        } else {
            i32(o.flowColoured);
            for (int k = 0; k < 4; ++k) i32(0);  // font index, size, flags, text
            i32(0);                              // solid pen
            i32(o.lineWidth);
            i32(o.fore);
            i32(o.fill);
        }
        i32(0), i32(0), i32(0);  // flags, group, status
    }
    void objects(const std::vector<Object>& list) {
        i32(static_cast<int32_t>(list.size()));
        for (const Object& o : list) object(o);
    }
    std::vector<uint8_t> bytes;
};

int32_t rungsOf(const MultiCellComponent& c) {
    return static_cast<int32_t>(std::max(c.leftLabels.size(), c.rightLabels.size()));
}
int32_t widthOf(const MultiCellComponent& c) { return c.layout == MultiCellLayout::Drive ? 2 : 1; }

Object box(int32_t width, int32_t height) {
    Object o;
    o.type = 4;
    o.x1 = {3, 1, 1}, o.y1 = {3, 1, 1};
    o.x2 = {-3, width, 2}, o.y2 = {-3, height, 2};
    o.lineWidth = 2, o.fore = kBlue, o.fill = kWhite;
    return o;
}

Object textBox(const std::string& text, Place x1, Place y1, Place x2, Place y2, int32_t flags, bool editable) {
    Object o;
    o.type = 10;
    o.text = text;
    o.x1 = x1, o.y1 = y1, o.x2 = x2, o.y2 = y2;
    o.fontFlags = flags;
    o.editable = editable ? 1 : 0;
    o.fore = kBlack;
    return o;
}

// The label of a point at rung offset r (1 first), on the left or right of
// the column that holds it.
// A terminal strip's wire runs through the label's place: its labels sit
// above the wire.
Object pointLabel(const std::string& text, int32_t r, int32_t col, bool right, bool above) {
    const int32_t align = right ? 2 : 0, top = above ? 0 : 9;
    return textBox(text, {right ? -22 : 6, col, 3}, {top, r, 1}, {right ? 0 : 30, col, 3}, {top + 12, r, 1},
                   align | 4, false);
}

// A terminal ring at x `at` of the cell's symbol box; wired, with the wire
// from the ring towards x `to`, drawn in the colour of the power that
// reaches the terminal.
std::vector<Object> terminal(int32_t at, int32_t to, bool wired) {
    Object ring;
    ring.type = wired ? 6 : 5;
    ring.x1 = {at - 3, 0, 0}, ring.y1 = {12, 0, 0}, ring.x2 = {at + 3, 0, 0}, ring.y2 = {18, 0, 0};
    ring.fore = wired ? kBlack : kDarkGrey, ring.fill = kBlack;
    if (!wired) return {ring};
    Object wire;
    wire.type = 2;
    wire.x1 = {to, 0, 0}, wire.y1 = {15, 0, 0}, wire.x2 = {at, 0, 0}, wire.y2 = {15, 0, 0};
    wire.lineWidth = 2, wire.flowColoured = 1;
    return {wire, ring};
}

std::vector<Object> joined(std::vector<Object> a, const std::vector<Object>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

std::vector<uint8_t> EncodeMultiCellComponent(const MultiCellComponent& c) {
    Writer out;
    const FILEHEADER header = app::MakeFileHeader("The Quellorvane Multi-Cell Symbol File, by BXR Software", kFileKind, 1.0f);
    out.raw(&header, sizeof header);
    const int32_t rungs = rungsOf(c), width = widthOf(c), height = std::max(rungs - 1, 0);
    out.i32(15), out.i32(width);
    out.i32(16), out.i32(height);
    out.i32(29), out.i32(c.tag29);
    out.i32(30), out.i32(c.symbolId);
    out.i32(28);
    char name[48];
    std::memset(name, ' ', sizeof name);
    std::memcpy(name, c.name.data(), std::min(c.name.size(), sizeof name));
    out.raw(name, sizeof name);
    for (int k = 0; k < 10; ++k) out.i32(0);

    const bool strip = c.layout == MultiCellLayout::Terminals;
    std::vector<Object> base{box(width, height)};
    // The caption sits in the gap below the first row of terminals.
    base.push_back(textBox(c.caption, {6, 1, 1}, {3, 0, 2}, {-6, width, 2}, {16, 0, 2}, 1 | 16, false));
    for (size_t r = 0; r < c.leftLabels.size(); ++r)
        base.push_back(pointLabel(c.leftLabels[r], static_cast<int32_t>(r) + 1, 1, false, strip));
    for (size_t r = 0; r < c.rightLabels.size(); ++r)
        base.push_back(pointLabel(c.rightLabels[r], static_cast<int32_t>(r) + 1, width, true, strip));
    out.i32(24);
    out.objects(base);

    const bool left = !c.leftLabels.empty(), right = !c.rightLabels.empty();
    // Items: 1 open and 2 wired on the left, 3 open and 4 wired on the
    // right, 5 wired on both sides, 6 open on both. A terminal strip's
    // terminal sits in the middle of its cell with the wire through it.
    const int32_t leftAt = strip ? 15 : 0, rightAt = strip ? 15 : 30;
    auto item = [&](int32_t number, std::vector<Object> objects) {
        out.i32(26), out.i32(number);
        out.objects(objects);
    };
    item(1, terminal(leftAt, strip ? 0 : 14, false));
    item(2, terminal(leftAt, strip ? 0 : 14, true));
    item(3, terminal(rightAt, strip ? 30 : 16, false));
    item(4, terminal(rightAt, strip ? 30 : 16, true));
    item(5, joined(terminal(leftAt, strip ? 0 : 14, true), terminal(rightAt, strip ? 30 : 16, true)));
    item(6, strip ? terminal(leftAt, 0, false) : joined(terminal(leftAt, 14, false), terminal(rightAt, 16, false)));

    // Each point cell: which item it shows when a line reaches which side.
    for (int32_t r = 1; r <= rungs; ++r) {
        const bool hasLeft = left && static_cast<size_t>(r) <= c.leftLabels.size();
        const bool hasRight = strip || (right && static_cast<size_t>(r) <= c.rightLabels.size());
        if (width == 1) {
            const int32_t baseItem = hasLeft && hasRight ? 6 : hasLeft ? kOpenTerminal : 3;
            out.i32(17), out.i32(r), out.i32(1), out.i32(1);
            out.i32(baseItem), out.i32(hasLeft ? kWiredTerminal : 0), out.i32(hasRight ? 4 : 0),
                out.i32(hasLeft && hasRight ? 5 : 0);
        } else {
            if (hasLeft) out.i32(17), out.i32(r), out.i32(1), out.i32(1), out.i32(kOpenTerminal),
                out.i32(kWiredTerminal), out.i32(0), out.i32(0);
            if (hasRight) out.i32(17), out.i32(r), out.i32(1), out.i32(width), out.i32(3), out.i32(0), out.i32(4),
                out.i32(0);
        }
    }
    // The wires take the colour of the line reaching the terminal: the right
    // end of the cell before a left terminal, the left end of the cell after
    // a right one.
    for (int32_t r = 1; r <= rungs; ++r) {
        const bool hasLeft = left && static_cast<size_t>(r) <= c.leftLabels.size();
        const bool hasRight = right && static_cast<size_t>(r) <= c.rightLabels.size();
        if (hasLeft) out.i32(18), out.i32(r), out.i32(1), out.i32(1), out.i32(r - 1), out.i32(1), out.i32(-1), out.i32(1);
        else if (hasRight) out.i32(18), out.i32(r), out.i32(1), out.i32(width), out.i32(r - 1), out.i32(1), out.i32(width), out.i32(0);
    }
    // A terminal strip passes the line through: both ends of its cells.
    if (c.layout == MultiCellLayout::Terminals)
        for (int32_t r = 1; r <= rungs; ++r) out.i32(19), out.i32(r), out.i32(1), out.i32(1), out.i32(1), out.i32(1);
    out.i32(99);  // end
    return out.bytes;
}

}  // namespace qv::datagen
