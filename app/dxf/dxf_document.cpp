/*
 * Builds the fixed frame of a DXF file as pairs of a group code and a value: the header with the
 * extents, the tables, and an ENTITIES section that the head opens and the tail closes. The entity
 * bytes must go between the two. The extents are known only once the entities are made, so the
 * head is built after them although it comes first.
 */
#include "app/dxf/dxf_document.h"

#include <initializer_list>
#include <iterator>

namespace qv::app {

namespace {

// The element count must equal the number of pattern entries, and the length the sum of their
// sizes without sign: DASHED has 0.5 and -0.3, so 2 and 0.8. A negative entry is a gap. Lengths
// are kept as text and passed on as they stand.
struct LineType {
    const char* name;
    const char* description;
    int32_t elements;
    const char* length;
    std::initializer_list<const char*> pattern;
};

const LineType kLineTypes[] = {
    {"CONTINUOUS", "Solid line", 0, "0.0", {}},
    {"DASHED", "Dashed line", 2, "0.8", {"0.5", "-0.3"}},
    {"DOT", "Dotted line", 2, "0.2", {"0.1", "-0.1"}},
    {"DASHDOT", "Dotted line", 4, "1", {"0.5", "-0.2", "0.1", "-0.2"}},
    {"SMALLDOT", "Small dotted", 2, "0.1", {"0", "-0.1"}},
    {"CENTER", "Centerline", 4, "1.1", {"0.8", "-0.1", "0.1", "-0.1"}},
};

struct TextStyle {
    const char* name;
    const char* font;
};

const TextStyle kTextStyles[] = {
    {"STANDARD", "TXT"},
    {"ROMAN", "ROMANS.SHX"},
    {"TECHNIC", "te______.pfb"},
    {"BLUEPRINT", "cibt____.pfb"},
};

// Layers declared in the LAYER table; one that entities newly use belongs here too. The table's
// count follows the array.
const char* const kLayers[] = {kDxfGridLayer, kDxfObjectLayer};

void header(DxfWriter& out, const DxfExtents& extents) {
    out.pair(0, "SECTION");
    out.pair(2, "HEADER");
    out.pair(9, "$EXTMIN");
    out.number(10, extents.minX);
    out.number(20, extents.minY);
    out.pair(9, "$EXTMAX");
    out.number(10, extents.maxX);
    out.number(20, extents.maxY);
    out.pair(0, "ENDSEC");
}

// Opens a table; the caller writes the counted entries and the ENDTAB that closes it.
void tableHead(DxfWriter& out, const char* name, int32_t count) {
    out.pair(0, "TABLE");
    out.pair(2, name);
    out.integer(70, count);
}

void tables(DxfWriter& out) {
    out.pair(0, "SECTION");
    out.pair(2, "TABLES");
    tableHead(out, "LTYPE", static_cast<int32_t>(std::size(kLineTypes)));
    for (const LineType& t : kLineTypes) {
        out.pair(0, "LTYPE");
        out.pair(2, t.name);
        out.integer(70, 64);
        out.pair(3, t.description);
        out.integer(72, 65);
        out.integer(73, t.elements);
        out.pair(40, t.length);
        for (const char* element : t.pattern) out.pair(49, element);
    }
    out.pair(0, "ENDTAB");
    tableHead(out, "STYLE", static_cast<int32_t>(std::size(kTextStyles)));
    for (const TextStyle& s : kTextStyles) {
        out.pair(0, "STYLE");
        out.pair(2, s.name);
        out.integer(70, 64);
        // Height 0 fixes none in the style, so each text brings its own.
        out.pair(40, "0");
        out.pair(41, "1");
        out.pair(50, "0");
        out.integer(71, 0);
        out.pair(3, s.font);
        out.pair(42, "1");
        out.pair(4, " ");
    }
    out.pair(0, "ENDTAB");
    tableHead(out, "LAYER", static_cast<int32_t>(std::size(kLayers)));
    for (const char* layer : kLayers) {
        out.pair(0, "LAYER");
        out.pair(2, layer);
        out.integer(70, 0);
        out.integer(62, 7);
        out.pair(6, "CONTINUOUS");
    }
    out.pair(0, "ENDTAB");
    tableHead(out, "VIEW", 0);
    out.pair(0, "ENDTAB");
    out.pair(0, "ENDSEC");
}

}  // namespace

std::string DxfDocumentHead(const DxfExtents& extents) {
    DxfWriter out(0);
    // Nothing written: both corners at the origin.
    header(out, extents);
    tables(out);
    out.pair(0, "SECTION");
    out.pair(2, "ENTITIES");
    return out.bytes();
}

std::string DxfDocumentTail() {
    DxfWriter tail(0);
    tail.pair(0, "ENDSEC");
    tail.pair(0, "EOF");
    return tail.bytes();
}

// Takes the entities from the writer's memory; ExportDxf instead copies them from its spill file
// between the same two parts.
std::string DxfDocument(const DxfWriter& entities) {
    return DxfDocumentHead(entities.extents()) + entities.bytes() + DxfDocumentTail();
}

}  // namespace qv::app
