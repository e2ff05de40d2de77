// The DXF export: the file's bytes, every kind of content, the failure
// paths, and each export read back by an independent reader.

#include <unistd.h>

#include <QAction>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/dxf/dxf_cells.h"
#include "app/dxf/dxf_export.h"
#include "app/dxf/dxf_objects.h"
#include "app/dxf/dxf_outline.h"
#include "app/dxf/dxf_texts.h"
#include "app/dxf/dxf_values.h"
#include "app/dxf/dxf_writer.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/dxf/dxf_readback.h"
#include "tests/app/simulation/run_fixture.h"
#include "tests/support/owners_folders.h"
#include "tests/support/privileges.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// Returns an empty string when the file is missing or can't be opened, so a failed export shows up
// as a wrong text in the caller's comparison, not as a crash. Binary mode keeps each CR LF as it
// stands, which the byte comparisons rely on.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Lines joined as the file ends them.
std::string crlf(std::initializer_list<const char*> lines) {
    // The last line gets its CR LF too. The result can therefore be compared with a whole file or
    // searched for as a run of whole lines, so that a value such as "40" at its end can't match
    // the front of "400".
    std::string out;
    for (const char* line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

QJsonObject readBack(const fs::path& dxf, const fs::path& png = {}) { return readBackDxf(dxf, png); }

std::vector<QJsonObject> entitiesOf(const QJsonObject& file, const char* type) { return dxfEntitiesOf(file, type); }

// One value with the text expected for it. The digits count is of significant digits, not of
// decimals: 12345678 at 7 digits is expected as 12345680.
struct NumberCase {
    double value;
    int digits;
    const char* text;
};

// A drawing larger than memory should hold goes on into its spill file a
// piece at a time: the writer never holds much more than a piece, and the
// file gets the very text an in-memory writer makes, with the same extents.
TEST(DxfWriterSpill, ALargeDrawingGoesIntoItsFileAPieceAtATime) {
    app::DxfWriter whole(500), spilled(500);
    // The temporary file has no name to clean up: fclose, called by the pointer at the end of the
    // test, also deletes it. The writer is handed the bare pointer, so the file has to stay open
    // until finishSpill has run.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
    ASSERT_TRUE(file);
    spilled.spillTo(file.get());
    size_t held = 0;
    for (int32_t i = 0; i < 40000; ++i) {
        for (app::DxfWriter* out : {&whole, &spilled}) {
            // The y values repeat every 700 rounds while x keeps growing. The largest x thus comes
            // at the end and the smallest y early on, when its text has long been written out.
            // Matching extents below show that they are kept apart from the text still held in
            // memory.
            out->line(i, i % 700, i + 30, 2, app::kDxfGridLayer);
            out->text(i, 40.5, 8, "W" + std::to_string(i), app::kDxfGridLayer);
        }
        // Measured after each round for both entities together, so this is the highest level seen
        // between rounds, not just what is left at the end.
        held = std::max(held, spilled.bytes().size());
    }
    // The file has to be complete before it is measured. This call must also leave nothing behind
    // in memory, which the next line checks.
    ASSERT_TRUE(spilled.finishSpill());
    EXPECT_TRUE(spilled.bytes().empty());
    // Proves the drawing is big enough for the next check to mean something: 4 MiB over 40000
    // rounds asks for about 105 bytes a round. The spilling writer may never be seen holding 2
    // MiB, half of that.
    ASSERT_GT(whole.bytes().size(), size_t{4} << 20);
    EXPECT_LT(held, size_t{1} << 21);
    // The seek does two jobs: it gives ftell the file's length, and it is the positioning call
    // that C requires between writing to a stream and reading from it.
    std::fseek(file.get(), 0, SEEK_END);
    std::string text(static_cast<size_t>(std::ftell(file.get())), '\0');
    std::rewind(file.get());
    ASSERT_EQ(std::fread(text.data(), 1, text.size(), file.get()), text.size());
    // Compared as a plain truth value, since EXPECT_EQ would print both texts of several megabytes
    // on a mismatch.
    EXPECT_TRUE(text == whole.bytes());
    EXPECT_EQ(spilled.extents().maxX, whole.extents().maxX);
    EXPECT_EQ(spilled.extents().minY, whole.extents().minY);
    EXPECT_EQ(spilled.entityCount(), whole.entityCount());
}

TEST(DxfValues, NumbersKeepTheirFormWhateverTheLocale) {
    // The returned pointer may be overwritten by the next setlocale call, so the name is copied
    // into a string before the locale changes. The last line puts it back, as the locale belongs
    // to the whole process and would reach the tests that follow.
    const char* kept = std::setlocale(LC_NUMERIC, nullptr);
    const std::string before = kept ? kept : "C";
    // German numbers have a decimal comma: formatting that followed the locale would give "0,5"
    // where the table wants "0.5".
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // The cases cover the rules of the form: no trailing zeros, no sign on a negative zero, no
    // exponent however small the value (1e-9 is written out), and rounding at the given count of
    // digits, with zeros filling up to the decimal point. The float third, really 0.33333334,
    // loses its inexact tail at 7 digits.
    const NumberCase cases[] = {
        {100, 7, "100"},       {0.5, 7, "0.5"},          {-3, 7, "-3"},           {8.25, 7, "8.25"},
        {1.0f / 3.0f, 7, "0.3333333"}, {0, 7, "0"},      {-0.0, 7, "0"},          {12345678, 7, "12345680"},
        {0.00001234567, 7, "0.00001234567"}, {2.0 / 3.0, 15, "0.666666666666667"}, {1e-9, 7, "0.000000001"},
    };
    for (const NumberCase& c : cases) EXPECT_EQ(app::DxfNumber(c.value, c.digits), c.text) << c.value;
    std::setlocale(LC_NUMERIC, before.c_str());
}

TEST(DxfValues, NoValueLeavesItsLine) {
    // Each control character becomes one blank, so CR LF gives two and the DEL character one. In
    // DXF text "%%" starts a code and "%%%" stands for one percent sign, so the pair is written as
    // two such codes, while a single percent stays as it is. A caret followed by a letter means a
    // control character there, and the blank put after it makes it a plain caret.
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"},
        {"two\r\nlines", "two  lines"},
        {"line\nfeed", "line feed"},
        {"cr\ronly", "cr only"},
        {"tab\there\x01\x1f\x7f", "tab here   "},
        {"50% off", "50% off"},
        {"%%c code", "%%%%%%c code"},
        {"^J caret", "^ J caret"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(app::DxfValueLine(in), out) << in;
}

TEST(DxfShapes, NearRoundEllipsesBecomeCircles) {
    // The corners are inclusive, so 100 to 120 is 21 pixels wide. An empty centre means that the
    // entity's kind alone is checked.
    struct Case {
        int32_t x1, y1, x2, y2;
        const char* entity;
        const char* centre;  // x line then y line
        const char* radius;
    };
    // Sides that differ by one pixel still give a circle; 20 x 22 is traced as a polyline. The
    // centre is rounded down: 100 to 119 has its middle at 109.5 and gives 109. The radius is half
    // the size with ties going to the even number: 21 gives 10 and 23 gives 12. In y the height of
    // 200 is turned over, so the middle 60 becomes 140.
    const Case cases[] = {
        {100, 50, 120, 70, "CIRCLE", "10\r\n110\r\n20\r\n140\r\n", "40\r\n10\r\n"},  // 21 x 21
        {100, 50, 122, 72, "CIRCLE", "10\r\n111\r\n20\r\n139\r\n", "40\r\n12\r\n"},  // 23 x 23
        {100, 50, 121, 70, "CIRCLE", "10\r\n110\r\n20\r\n140\r\n", "40\r\n11\r\n"},  // 22 x 21
        {100, 50, 119, 70, "CIRCLE", "10\r\n109\r\n20\r\n140\r\n", "40\r\n10\r\n"},  // 20 x 21
        {100, 50, 119, 71, "POLYLINE", "", ""},                                      // 20 x 22
    };
    for (const Case& c : cases) {
        app::DxfWriter out(200);
        // The lower right corner is passed first, so the expected values hold only if the order of
        // the corners makes no difference.
        SYMBOLDRAW shape{5, 0, c.x2, c.y2, c.x1, c.y1, 0, 0, 0, 0, 0, 0};
        app::DxfEllipse(out, shape, app::kDxfGridLayer);
        const std::string& bytes = out.bytes();
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the text begins with the entity, and on the right layer.
        EXPECT_EQ(bytes.rfind(std::string("0\r\n") + c.entity + "\r\n8\r\nGrid\r\n", 0), 0u) << bytes;
        if (*c.centre) {
            EXPECT_NE(bytes.find(c.centre), std::string::npos) << bytes;
            EXPECT_NE(bytes.find(std::string(c.radius) + "39\r\n0\r\n"), std::string::npos) << bytes;
        }
    }
}

TEST(DxfShapes, TracedOutlinesAreClosedAndNeverDegenerate) {
    // A traced ellipse returns to its start.
    SYMBOLDRAW ellipse{5, 0, 10, 10, 29, 31, 0, 0, 0, 0, 0, 0};
    const std::vector<app::DxfPoint> points = app::TraceOutline(ellipse, -1, -1, true, 0);
    // An ASSERT, because front, back and the first two points are read next and an empty list has
    // none of them.
    ASSERT_GE(points.size(), 6u);
    EXPECT_EQ(points.front(), points.back());
    // The trace gives its starting point twice at the beginning. The line after pins that start to
    // the top edge of the box, y = 10.
    EXPECT_EQ(points[0], points[1]);
    EXPECT_EQ(points.front().y, 10);
    for (const app::DxfPoint& p : points) {
        EXPECT_GE(p.x, 10);
        EXPECT_LE(p.x, 29);
        EXPECT_GE(p.y, 10);
        EXPECT_LE(p.y, 31);
    }
    // An arc whose end lies outside its box gives no polyline at all; a
    // rounded box gives one.
    app::DxfWriter out(100);
    SYMBOLDRAW arc{7, 0, 0, 0, 20, 20, 20, 10, 40, 40, 0, 0};
    // The arc and the rounded box go into the same writer. The box's POLYLINE has to start at byte
    // 0, so the arc must have left nothing before it, not even a header without points. The count
    // of 1 also shows that vertices don't count as entities.
    app::DxfArcOutline(out, arc, app::kDxfGridLayer);
    SYMBOLDRAW rounded{8, 0, 0, 0, 30, 20, 0, 0, 0, 0, 0, 0};
    app::DxfRoundedBox(out, rounded, 70, app::kDxfGridLayer);
    EXPECT_EQ(out.bytes().find("0\r\nPOLYLINE\r\n8\r\nGrid\r\n40\r\n1\r\n70\r\n0\r\n41\r\n1\r\n66\r\n1\r\n0\r\nVERTEX"),
              0u);
    EXPECT_EQ(out.entityCount(), 1);
}

TEST(DxfContent, ContactLocationListsUnderlineAndSeparate) {
    app::DxfWriter out(500);
    // The underscore underlines the number after it, and the comma comes from there being another
    // number to follow. With the bottom at 230 the text lies at 230 - 16 = 214, which the height
    // of 500 turns into 286. The underline runs at 284 from x = 93, one pixel left of the text, to
    // 107, and the "14" starts at 94 + 24 = 118.
    app::ExportDxfContactLocations(out, "_   12    14", {100, 200, 130, 230});
    // x = L - 6, y = B - 16: "12," then 24 pixels on "14"; the line 2 pixels
    // under the first.
    EXPECT_EQ(out.bytes(), crlf({"0", "TEXT", "8", "Grid", "10", "94", "20", "286", "30", "0", "40", "8", "1", "12,",
                                 "0", "LINE", "8", "Grid", "10", "93", "20", "284", "30", "0", "11", "107", "21", "284",
                                 "31", "0",
                                 "0", "TEXT", "8", "Grid", "10", "118", "20", "286", "30", "0", "40", "8", "1", "14"}));
}

class DxfExportTest : public RunTest {
protected:
    // The name is all that tells the output files apart, so tests have to use different ones: a
    // second test with the same name would overwrite the first one's file.
    fs::path output(const std::string& name) { return testOutputFolder() / ("dxf_" + name + ".dxf"); }

    // Removes an earlier run's file first, so the bytes returned can only come from this export. A
    // failed export is reported but doesn't end the test here, and the caller then gets an empty
    // string.
    std::string exportAs(const std::string& name) {
        const fs::path path = output(name);
        fs::remove(path);
        EXPECT_EQ(app->editingHooks.ExportDxf(path.string()), 0);
        return readAll(path);
    }

};

TEST_F(DxfExportTest, AnEmptyDiagramIsTheFixedSectionsAlone) {
    ASSERT_TRUE(start());
    // A new diagram starts with its rails drawn: clear every cell.
    const LADINDEX empty{};
    // The engine's upper bounds are themselves valid indexes, hence the comparisons with <=. Both
    // layers, 0 and 1, are cleared.
    for (int32_t r = 0; r <= GETUBLADINDEX(1); ++r)
        for (int32_t l = 0; l <= 1; ++l)
            for (int32_t c = 0; c <= GETUBLADINDEX(3); ++c) SETLADINDEX(r, l, c, &empty);
    // The expected text below holds only for a diagram without drawing objects or a legend, so the
    // test stops here if a new one ever starts with some.
    ASSERT_EQ(GETUBDRAWINGOBJECTS(0), 0);
    ASSERT_EQ(GETUBLEGENDOBJECTS(), 0);
    ASSERT_EQ(GETLEGENDHEIGHT(), 0);
    const std::string bytes = exportAs("empty");
    // The number after "70" at a table's head is the count of its entries: 6 line types, 4 styles,
    // 2 layers, no views. In a line type "73" counts the "49" lengths and "40" is their sum
    // without signs: for DASHDOT 0.5 + 0.2 + 0.1 + 0.2 = 1. A new entry or length has to change
    // these too. With no entity drawn, both extents stay at 0.
    const std::string expected = crlf({
        "0", "SECTION", "2", "HEADER",
        "9", "$EXTMIN", "10", "0", "20", "0",
        "9", "$EXTMAX", "10", "0", "20", "0",
        "0", "ENDSEC",
        "0", "SECTION", "2", "TABLES",
        "0", "TABLE", "2", "LTYPE", "70", "6",
        "0", "LTYPE", "2", "CONTINUOUS", "70", "64", "3", "Solid line", "72", "65", "73", "0", "40", "0.0",
        "0", "LTYPE", "2", "DASHED", "70", "64", "3", "Dashed line", "72", "65", "73", "2", "40", "0.8",
        "49", "0.5", "49", "-0.3",
        "0", "LTYPE", "2", "DOT", "70", "64", "3", "Dotted line", "72", "65", "73", "2", "40", "0.2",
        "49", "0.1", "49", "-0.1",
        "0", "LTYPE", "2", "DASHDOT", "70", "64", "3", "Dotted line", "72", "65", "73", "4", "40", "1",
        "49", "0.5", "49", "-0.2", "49", "0.1", "49", "-0.2",
        "0", "LTYPE", "2", "SMALLDOT", "70", "64", "3", "Small dotted", "72", "65", "73", "2", "40", "0.1",
        "49", "0", "49", "-0.1",
        "0", "LTYPE", "2", "CENTER", "70", "64", "3", "Centerline", "72", "65", "73", "4", "40", "1.1",
        "49", "0.8", "49", "-0.1", "49", "0.1", "49", "-0.1",
        "0", "ENDTAB",
        "0", "TABLE", "2", "STYLE", "70", "4",
        "0", "STYLE", "2", "STANDARD", "70", "64", "40", "0", "41", "1", "50", "0", "71", "0", "3", "TXT",
        "42", "1", "4", " ",
        "0", "STYLE", "2", "ROMAN", "70", "64", "40", "0", "41", "1", "50", "0", "71", "0", "3", "ROMANS.SHX",
        "42", "1", "4", " ",
        "0", "STYLE", "2", "TECHNIC", "70", "64", "40", "0", "41", "1", "50", "0", "71", "0", "3", "te______.pfb",
        "42", "1", "4", " ",
        "0", "STYLE", "2", "BLUEPRINT", "70", "64", "40", "0", "41", "1", "50", "0", "71", "0", "3", "cibt____.pfb",
        "42", "1", "4", " ",
        "0", "ENDTAB",
        "0", "TABLE", "2", "LAYER", "70", "2",
        "0", "LAYER", "2", "Grid", "70", "0", "62", "7", "6", "CONTINUOUS",
        "0", "LAYER", "2", "DrawingObjects", "70", "0", "62", "7", "6", "CONTINUOUS",
        "0", "ENDTAB",
        "0", "TABLE", "2", "VIEW", "70", "0",
        "0", "ENDTAB",
        "0", "ENDSEC",
        "0", "SECTION", "2", "ENTITIES",
        "0", "ENDSEC",
        "0", "EOF",
    });
    EXPECT_EQ(bytes, expected);
    const QJsonObject file = readBack(output("empty"));
    EXPECT_TRUE(file.value("entities").toArray().isEmpty());
    // The layer is listed even though nothing is drawn on it.
    EXPECT_TRUE(file.value("layers").toArray().contains(QStringLiteral("DrawingObjects")));
}

TEST_F(DxfExportTest, CrossoversRungNumbersAndTransformers) {
    openCircuit();
    const int32_t maxRungs = app->document.DiagramSize.MaxRungs, maxCols = app->document.DiagramSize.MaxCols;
    // Read once before the crossovers change and used for expected positions to the end of the
    // test, while the exporters get a freshly read grid each time. This works because the changes
    // made below don't move the cells.
    const app::DxfGrid g = app::DxfGrid::Read(maxRungs, maxCols);
    ASSERT_EQ(g.lastRung, 3);
    // Crossover kinds 1..3 at three crossings, with dot style offered.
    SETXOVERCONNECTION(0);
    SETXOVERNOCONNECTION(0);
    SETXOVERSELECTIONS();
    SETLADXOVER(1, 1, 0);
    SETLADXOVER(1, 2, 1);
    SETLADXOVER(2, 1, 2);
    app::DxfWriter hops(1000);
    app::ExportDxfCrossovers(hops, app::DxfGrid::Read(maxRungs, maxCols));
    // Where the lines cross: one horizontal line's length to the right of the symbol's box, at the
    // height of its centre line. The y value is turned over at 1000, the height given to the
    // writers in this test.
    auto at = [&](int32_t r, int32_t c) {
        const RUNGCORE_RECT b = g.symbolBox(r, 1, c);
        return std::make_pair(b.Right + g.size.HorizLine, 1000 - (b.Top + g.size.CenterOfs));
    };
    const auto [x2, y2] = at(1, 2);
    const auto [x3, y3] = at(2, 1);
    const std::string text = hops.bytes();
    // The temporary strings behind these c_str pointers live until the end of the whole statement,
    // so crlf can still read them. The arc runs counterclockwise from 0 to 180 degrees, the upper
    // half of a circle. At (2, 1) below it runs from 270 to 90, the right half.
    EXPECT_NE(text.find(crlf({"0", "ARC", "8", "Grid", "10", std::to_string(x2).c_str(), "20",
                              std::to_string(y2).c_str(), "30", "0", "40", "4", "50", "0", "51", "180"})),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(crlf({"0", "ARC", "8", "Grid", "10", std::to_string(x3).c_str(), "20",
                              std::to_string(y3).c_str(), "30", "0", "40", "4", "50", "270", "51", "90"})),
              std::string::npos)
        << text;
    // Dot style: kind 1 where three lines meet (rung 1's seal branch at
    // column 1's right end), as four circles.
    SETXOVERCONNECTION(1);
    SETXOVERSELECTIONS();
    // The two crossings that gave arcs above go back to 0, the value (1, 1) already has. Without
    // this the check that no ARC remains could not hold.
    SETLADXOVER(1, 2, 0);
    SETLADXOVER(2, 1, 0);
    app::DxfWriter dots(1000);
    app::ExportDxfCrossovers(dots, app::DxfGrid::Read(maxRungs, maxCols));
    const auto [x1, y1] = at(1, 1);
    // The four circles share one centre, the crossing at (1, 1), and differ only in radius, so
    // each is looked for with the same position.
    for (const char* radius : {"0.5", "1", "1.5", "2"})
        EXPECT_NE(dots.bytes().find(crlf({"0", "CIRCLE", "8", "Grid", "10", std::to_string(x1).c_str(), "20",
                                          std::to_string(y1).c_str(), "30", "0", "40", radius, "39", "0"})),
                  std::string::npos)
            << radius << dots.bytes();
    EXPECT_EQ(dots.bytes().find("ARC"), std::string::npos);

    // A rung-number symbol shows its number.
    const int32_t symbols = GETUBLADSYMBOL() + 1;
    // The array has to grow before the new last entry can be written. Taking the next free index
    // leaves the circuit's own symbols as they are.
    RESIZELADSYMBOLARRAY(symbols);
    LADSYMBOL number{};
    number.Class = CLASS_RUNG_NUMBER;
    SETLADSYMBOLSTRUCTURE(symbols, &number);
    LADINDEX cell{};
    // The cell is read, changed and stored again, so that its other fields keep their values.
    // Property2 carries the number to be shown.
    GETLADINDEX(2, 1, 4, &cell);
    cell.SymbolPtr = symbols;
    cell.Property2 = 7;
    SETLADINDEX(2, 1, 4, &cell);
    app::DxfWriter cells(1000);
    app::ExportDxfCells(cells, app::DxfGrid::Read(maxRungs, maxCols));
    const RUNGCORE_RECT nb = g.symbolBox(2, 1, 4);
    EXPECT_NE(cells.bytes().find(crlf({"0", "TEXT", "8", "Grid", "10", std::to_string(nb.Left).c_str(), "20",
                                       std::to_string(1000 - (nb.Bottom - 10)).c_str(), "30", "0", "40", "8", "1",
                                       "7"})),
              std::string::npos);

    // Transformer labels: three phase, then a two-wire secondary with a
    // single primary.
    SIZEXFMRARRAY(1);
    XFMR t{};
    t.Rung = 2, t.Layer = 1, t.Col = 3, t.Style = 6, t.PrimaryWindingType = 0;
    const char* names[7] = {"H1  ", "H2  ", "H3  ", "H4  ", "X1  ", "X2  ", "X3  "};
    // Just the four characters are copied, without the terminating zero: a label is a fixed field
    // filled up with blanks. The blanks reach the file, as the expected values below show.
    for (int i = 0; i < 7; ++i) std::memcpy(t.Label[i], names[i], 4);
    SETXFMRSTRUCTURE(1, &t);
    // Exports the transformers afresh on each call and gives back the label texts in file order,
    // along with the raw bytes. It reads what the engine holds, so a change to t counts only after
    // SETXFMRSTRUCTURE.
    auto labels = [&] {
        app::DxfWriter out(1000);
        app::ExportDxfTransformers(out, app::DxfGrid::Read(maxRungs, maxCols));
        std::vector<std::string> values;
        const std::string& b = out.bytes();
        for (size_t p = b.find("0\r\nTEXT\r\n"); p != std::string::npos; p = b.find("0\r\nTEXT\r\n", p + 1)) {
            // A text's value follows a line holding just "1", its group code. The marker with both
            // line ends is 5 bytes long, so adding 5 lands on the first character of the value.
            const size_t value = b.find("\r\n1\r\n", p) + 5;
            values.push_back(b.substr(value, b.find("\r\n", value) - value));
        }
        return std::make_pair(values, b);
    };
    auto [threePhase, bytes6] = labels();
    EXPECT_EQ(threePhase, (std::vector<std::string>{"H1  ", "H2  ", "H4  ", "X1  ", "X2  ", "X3  "}));
    const RUNGCORE_RECT tb = g.symbolBox(2, 1, 3);
    // Label 1 of a horizontal, unturned transformer at (L - 13, T - 31), height 6.
    EXPECT_NE(bytes6.find(crlf({"0", "TEXT", "8", "Grid", "10", std::to_string(tb.Left - 13).c_str(), "20",
                                std::to_string(1000 - (tb.Top - 31)).c_str(), "30", "0", "40", "6", "1", "H1  "})),
              std::string::npos);
    t.Style = 4;
    SETXFMRSTRUCTURE(1, &t);
    // The single primary leaves only its outer ends H1 and H4, and the two-wire secondary leaves
    // out X2.
    EXPECT_EQ(labels().first, (std::vector<std::string>{"H1  ", "H4  ", "X1  ", "X3  "}));
    t.PrimaryWindingType = 2;
    SETXFMRSTRUCTURE(1, &t);
    auto [series, seriesBytes] = labels();
    // Winding type 2 brings H2 and H3 back. X2 stays away because the style is still 4: the
    // primary's labels follow the winding type, the secondary's the style.
    EXPECT_EQ(series, (std::vector<std::string>{"H1  ", "H2  ", "H3  ", "H4  ", "X1  ", "X3  "}));
    EXPECT_NE(seriesBytes.find("POLYLINE"), std::string::npos);  // the series jumper
}

TEST_F(DxfExportTest, TerminalIdsSitByTheirCellsDirection) {
    openCircuit();
    const int32_t n = GETUBTERMINALIDTEXT() + 1;
    // Room for two more ids after the existing ones, so that no terminal text of the circuit is
    // overwritten.
    RESIZETERMINALIDTEXTARRAY(n + 1);
    SETTERMINALIDTEXT(n, "T1");
    SETTERMINALIDTEXT(n + 1, "T2");
    LADINDEX horizontal{}, vertical{};
    GETLADINDEX(stopButton.rung, 1, stopButton.col, &horizontal);
    horizontal.LtTerminalPtr = n;
    SETLADINDEX(stopButton.rung, 1, stopButton.col, &horizontal);
    GETLADINDEX(2, 0, 2, &vertical);
    // The vertical case needs a cell that holds a symbol; the test stops if the circuit ever
    // changes there.
    ASSERT_NE(vertical.SymbolPtr, 0);
    vertical.LtTerminalPtr = n + 1;
    SETLADINDEX(2, 0, 2, &vertical);
    const app::DxfGrid g = app::DxfGrid::Read(app->document.DiagramSize.MaxRungs, app->document.DiagramSize.MaxCols);
    app::DxfWriter out(1000);
    app::ExportDxfTerminalIds(out, g);
    FONTOPTIONS format{};
    GETDLLTERMINALIDZOOM100STRUCTURE(&format);
    RUNGCORE_RECT symbol = g.symbolBox(stopButton.rung, 1, stopButton.col), box{};
    // The second argument is the direction, 1 for a horizontal cell and 0 for a vertical one. The
    // expected position is built from the engine's own box, so it follows the terminal font's
    // settings.
    GETLTBOXIDXYFROMSYMXY(&format, 1, &symbol, &box);
    const std::string size = app::DxfNumber(format.FontSize);
    // Horizontal: 3 pixels above the box's bottom.
    EXPECT_NE(out.bytes().find(crlf({"0", "TEXT", "8", "Grid", "10", std::to_string(box.Left + 1).c_str(), "20",
                                     std::to_string(1000 - (box.Bottom - 3)).c_str(), "30", "0", "40", size.c_str(),
                                     "1", "T1"})),
              std::string::npos)
        << out.bytes();
    // Vertical: the font size and 2 below the box's top.
    symbol = g.symbolBox(2, 0, 2);
    GETLTBOXIDXYFROMSYMXY(&format, 0, &symbol, &box);
    // The font size may have a fraction, so the position is rounded to a whole pixel first and
    // turned over at 1000 afterwards.
    const double y = std::nearbyint(box.Top + format.FontSize + 2);
    EXPECT_NE(out.bytes().find(crlf({"0", "TEXT", "8", "Grid", "10", std::to_string(box.Left + 1).c_str(), "20",
                                     app::DxfNumber(1000 - y).c_str(), "30", "0", "40", size.c_str(), "1", "T2"})),
              std::string::npos)
        << out.bytes();
}

TEST_F(DxfExportTest, LegendShapesKeepTheirDirectionOrTheirCorners) {
    ASSERT_TRUE(start());
    SIZELEGENDOBJECTARRAY(3);
    SYMBOLDRAWEDIT line{}, box{}, picture{};
    line.Type = 2, line.X1 = 0, line.Y1 = 30, line.X2 = 40, line.Y2 = 0;
    // The corners are given lower right first, to show that the exporter sorts them.
    box.Type = 3, box.X1 = 50, box.Y1 = 30, box.X2 = 10, box.Y2 = 5;
    picture.Type = 13, picture.X2 = 20, picture.Y2 = 20;
    SETLEGENDOBJECTSTRUCTURE(1, &line);
    SETLEGENDOBJECTSTRUCTURE(2, &box);
    SETLEGENDOBJECTSTRUCTURE(3, &picture);
    app::DxfWriter out(500);
    // The legend's corner is put at (100, 200). The line's start (0, 30) becomes x = 100 and y =
    // 500 - 230 = 270. The box covers x 110 to 150 and y 205 to 230, hence 295 down to 270. Its
    // outline has five vertices, the last repeating the first, since the polyline's own flag "70"
    // stays 0 and doesn't close it.
    app::ExportDxfLegend(out, 100, 200);
    // The line from lower left to upper right stays so; the box starts at
    // its upper left corner; the picture is not written.
    EXPECT_EQ(out.bytes(), crlf({"0", "LINE", "8", "DrawingObjects", "10", "100", "20", "270", "30", "0", "11", "140",
                                 "21", "300", "31", "0",
                                 "0", "POLYLINE", "8", "DrawingObjects", "40", "1", "70", "0", "41", "1", "66", "1",
                                 "0", "VERTEX", "8", "DrawingObjects", "10", "110", "20", "295", "30", "0", "40", "0",
                                 "41", "0",
                                 "0", "VERTEX", "8", "DrawingObjects", "10", "150", "20", "295", "30", "0", "40", "0",
                                 "41", "0",
                                 "0", "VERTEX", "8", "DrawingObjects", "10", "150", "20", "270", "30", "0", "40", "0",
                                 "41", "0",
                                 "0", "VERTEX", "8", "DrawingObjects", "10", "110", "20", "270", "30", "0", "40", "0",
                                 "41", "0",
                                 "0", "VERTEX", "8", "DrawingObjects", "10", "110", "20", "295", "30", "0", "40", "0",
                                 "41", "0",
                                 "0", "SEQEND"}));
    // In the whole file it sits at the drawing's lower right.
    SETLEGENDWIDTH(50);
    SETLEGENDHEIGHT(30);
    const std::string bytes = exportAs("legend");
    // The layer table names DrawingObjects as well, but there "70" comes next. A "10" after the
    // name can only belong to an entity, so this proves that the legend was drawn.
    EXPECT_NE(bytes.find("DrawingObjects\r\n10"), std::string::npos);
    readBack(output("legend"));
}

TEST_F(DxfExportTest, SymbolItemsHiddenInPrintAreLeftOut) {
    openCircuit();
    const app::DxfGrid g = app::DxfGrid::Read(app->document.DiagramSize.MaxRungs, app->document.DiagramSize.MaxCols);
    // Both calls use the same grid and the same cells, so a difference in the count can come only
    // from the items marked in between.
    auto count = [&] {
        app::DxfWriter out(1000);
        app::ExportDxfCells(out, g);
        return out.entityCount();
    };
    const int32_t all = count();
    // Mark every item of the motor's picture as hidden in print.
    LADINDEX motorCell{};
    GETLADINDEX(motor.rung, motor.layer, motor.col, &motorCell);
    LADSYMBOL symbol{};
    GETLADSYMBOLSTRUCTURE(motorCell.SymbolPtr, &symbol);
    // Each frame of a symbol takes two places in the list of pictures, so frame 1 starts two
    // places after frame 0.
    const int32_t picture = symbol.DrawPtr + 2 * motorCell.Frame;
    int32_t hidden = 0;
    for (int32_t i = GETLADDRAWPTRSSTART(picture); i <= GETLADDRAWPTRSEND(picture); ++i) {
        SYMBOLDRAW item{};
        GETLADDRAWSTRUCTURE(i, &item);
        // Items of types 0 and 10 are left unmarked and don't count as hidden.
        if (item.Type == 10 || item.Type == 0) continue;
        // Sets the one bit and keeps the item's other display bits.
        item.DisplayBits |= 0x04;
        SETLADDRAWSTRUCTURE(i, &item);
        ++hidden;
    }
    // Without a single marked item the comparison below would say nothing about hiding.
    ASSERT_GT(hidden, 0);
    EXPECT_LT(count(), all);
}

TEST_F(DxfExportTest, TheCircuitWithTextsAndDrawingObjectsReadsBack) {
    openCircuit();
    // A description holding line feeds and control codes.
    LADINDEX stop{};
    GETLADINDEX(stopButton.rung, stopButton.layer, stopButton.col, &stop);
    ASSERT_GT(stop.DescriptionPtr, 0);
    // The text has a real line break, a lone line feed and a text code, which have to pass through
    // the export without breaking up the lines of the file.
    SETDESCRIPTIONTEXT(stop.DescriptionPtr, "STOP\r\nNOW\nLF %%c");
    // Drawing objects: a round and an oval ellipse, a rounded box and a text
    // box in 14-point type, anchored where they lie in window 2.
    SIZEDRAWINGOBJECTARRAY(0, 4);
    SIZEDRAWINGTEXTARRAY(0, 1);
    SETDRAWINGTEXT(0, 1, "Motor\r\nline two\nfed");
    auto object = [](int32_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        SYMBOLDRAWEDIT o{};
        // DisplayBits 7 includes 0x04, the bit that hides a symbol's item in the test above. The
        // drawing objects are still expected in the file.
        o.Type = type, o.X1 = x1, o.Y1 = y1, o.X2 = x2, o.Y2 = y2, o.DisplayBits = 7;
        return o;
    };
    // By the pixel sizes, the first object is 21 x 21 and becomes a circle, and the second is 20 x
    // 22 and is traced. Together with the rounded box that makes the two polylines asked for
    // below. The last is the text box, tied to the text stored above by TextIndex 1.
    SYMBOLDRAWEDIT objects[4] = {object(5, 300, 40, 320, 60), object(5, 340, 40, 359, 61), object(8, 380, 40, 440, 70),
                                 object(10, 300, 80, 420, 140)};
    objects[2].FontIndex = 12;
    objects[3].TextIndex = 1;
    objects[3].FontSize = 14;
    objects[3].LineStyle = 20;
    for (int i = 0; i < 4; ++i) SETDRAWINGOBJECTSTRUCTURE(0, i + 1, &objects[i]);
    // Names no single object but sets the values for those already stored, so it has to come after
    // the loop.
    SETALLDRAWINGOBJECTGRIDREFERENCEVALUES(2);

    const std::string bytes = exportAs("circuit");
    // Only whole lines: every line ends with CR LF and no value holds a break.
    EXPECT_EQ(bytes.find("\n\n"), std::string::npos);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ASSERT_EQ(bytes[i - 1], '\r') << i;
        }
    }
    const QJsonObject file = readBack(output("circuit"), testOutputFolder() / "dxf_circuit.png");
    const auto texts = entitiesOf(file, "TEXT");
    auto hasText = [&](const QString& value, double height) {
        for (const QJsonObject& t : texts)
            if (t.value("text").toString() == value && t.value("height").toDouble() == height) return true;
        return false;
    };
    // The CR LF in the box's text does break the line, so "Motor" becomes a TEXT entity of its
    // own, with the box's font size as its height.
    EXPECT_TRUE(hasText(QStringLiteral("Motor"), 14));
    // A lone line feed is no line break: it stays in its line as a blank.
    EXPECT_TRUE(hasText(QStringLiteral("line two fed"), 14));
    bool stopSeen = false;
    for (const QJsonObject& t : texts)
        if (t.value("text").toString().startsWith(QStringLiteral("STOP"))) stopSeen = true;
    EXPECT_TRUE(stopSeen);
    // The round ellipse is a circle of radius 10, the oval one traced.
    bool circle = false;
    // The layer tells the ellipse from circles that belong to the circuit's symbols, which lie on
    // the Grid layer.
    for (const QJsonObject& c : entitiesOf(file, "CIRCLE"))
        if (c.value("radius").toDouble() == 10 && c.value("layer").toString() == QLatin1String("DrawingObjects"))
            circle = true;
    EXPECT_TRUE(circle);
    int traced = 0;
    for (const QJsonObject& p : entitiesOf(file, "POLYLINE"))
        if (p.value("layer").toString() == QLatin1String("DrawingObjects")) {
            ++traced;
            EXPECT_GE(p.value("points").toArray().size(), 2);
        }
    EXPECT_GE(traced, 2);
    EXPECT_GT(entitiesOf(file, "LINE").size(), 10u);
    // The header's extents hold every line end.
    const QJsonArray mn = file.value("extmin").toArray(), mx = file.value("extmax").toArray();
    // The extents stand in the header, ahead of the entities, though they depend on where those
    // lie. Checking both ends of each line shows that the header fits what follows it.
    for (const QJsonObject& l : entitiesOf(file, "LINE"))
        for (const char* end : {"start", "end"}) {
            const QJsonArray p = l.value(end).toArray();
            EXPECT_GE(p[0].toDouble(), mn[0].toDouble());
            EXPECT_LE(p[0].toDouble(), mx[0].toDouble());
            EXPECT_GE(p[1].toDouble(), mn[1].toDouble());
            EXPECT_LE(p[1].toDouble(), mx[1].toDouble());
        }
}

// A name as long as the file system takes (255 bytes) exports like any
// other, and no temporary file stays beside it.
TEST_F(DxfExportTest, TheLongestLegalNameExports) {
    ASSERT_TRUE(start());
    // 251 letters and the 4 of ".dxf" make 255. A temporary name built by adding to the target's
    // own name would be too long for the file system here, so the export can't depend on one.
    const fs::path target = folder.path() / (std::string(251, 'D') + ".dxf");
    EXPECT_EQ(app->editingHooks.ExportDxf(target.string()), 0);
    EXPECT_EQ(readAll(target).rfind("0\r\nSECTION\r\n", 0), 0u);
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find(".qvsave-"), std::string::npos) << entry.path();
}

// An export over a link of the user's own goes into the file the link
// points to, whole; the link stays.
TEST_F(DxfExportTest, AnExportThroughTheUsersLinkGoesIntoTheFileItPointsTo) {
    ASSERT_TRUE(start());
    fs::create_directories(folder.path() / "real");
    fs::create_directories(folder.path() / "project");
    const fs::path real = folder.path() / "real" / "x.dxf", link = folder.path() / "project" / "x.dxf";
    // The old content is far longer than the new, so writing over it without cutting the file
    // would leave a tail of x's. The check below relies on the letter appearing nowhere in a
    // correct export: a table name or text with an "x" would make it fail. The stream is a
    // temporary, closed at the end of the statement, so the bytes are on file before the export
    // starts.
    std::ofstream(real) << std::string(100000, 'x');
    // A relative link counts from the folder it lies in, "project", not from the program's current
    // folder, so the export has to resolve it from there.
    ASSERT_EQ(::symlink("../real/x.dxf", link.c_str()), 0);
    EXPECT_EQ(app->editingHooks.ExportDxf(link.string()), 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "../real/x.dxf");
    EXPECT_EQ(readAll(real).rfind("0\r\nSECTION\r\n", 0), 0u);
    EXPECT_EQ(readAll(real).find('x'), std::string::npos);
    for (const auto& entry : fs::directory_iterator(folder.path() / "real"))
        EXPECT_EQ(entry.path().filename().string().find(".qvsave-"), std::string::npos) << entry.path();
}

TEST_F(DxfExportTest, AFailedExportKeepsTheOldFileAndSaysSoOnce) {
    openCircuit();
    // A folder that is not there: the file cannot be created.
    EXPECT_LT(app->editingHooks.ExportDxf((folder.path() / "missing" / "x.dxf").string()), 0);
    // A target that cannot be replaced: what stood there stays.
    const fs::path target = folder.path() / "taken.dxf";
    // A folder that isn't empty can't be replaced by renaming a file over it, not even for root,
    // so this failure doesn't hang on permissions.
    fs::create_directories(target / "inside");
    EXPECT_GT(app->editingHooks.ExportDxf(target.string()), 0);
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find(".qvsave-"), std::string::npos) << entry.path();
    // Over an older file the export replaces it whole.
    const fs::path old = folder.path() / "old.dxf";
    std::ofstream(old) << std::string(100000, 'x');
    EXPECT_EQ(app->editingHooks.ExportDxf(old.string()), 0);
    EXPECT_EQ(readAll(old).rfind("0\r\nSECTION\r\n", 0), 0u);
    EXPECT_EQ(readAll(old).find('x'), std::string::npos);
    // Through the menu: one message.
    app->editingHooks.ChooseFile = [&](QWidget*, const app::FileDialogRequest&) {
        app::FileDialogResult r;
        r.Cancel = 0;
        r.RetPath = folder.path().string() + "/";
        r.RetName = "taken.dxf";
        return r;
    };
    // Drops messages recorded so far, so that the count of one covers the menu's export alone.
    host.clearRecords();
    window().findChild<QAction*>(QStringLiteral("mnuFileExportDXF"))->trigger();
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text.rfind("An unknown error has occured while exporting to the DXF file.", 0), 0u);
}

// Root's program exporting into a user's folder where the user's link at
// the name chosen points to a file of root's: the export never goes through
// it. Chosen in the dialog, the link is told with its name and the offer of
// another name (Yes offers the dialog again); named to the export itself,
// it is refused. Root's file keeps its bytes, owner and mode, and nothing is
// made in root's folder.
TEST_F(DxfExportTest, AnExportNeverGoesThroughAUsersLinkToRootsFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    openCircuit();
    const OwnersFolders owners = makeOwnersFolders(folder.path());
    ASSERT_TRUE(owners.made());
    const fs::path theirs = makePlainUsersFolder(folder.path(), "theirs");
    ASSERT_FALSE(theirs.empty());
    const fs::path link = theirs / "x.dxf";
    ASSERT_TRUE(plantLink(owners.roots / "x.lad", link, kPlainUser));
    // Taken after the link is planted and before the first export, then compared after both ways
    // of exporting, so a change made by either would show.
    const FolderState roots = stateOf(owners.roots);

    EXPECT_NE(app->editingHooks.ExportDxf(link.string()), 0);
    EXPECT_EQ(stateOf(owners.roots), roots);

    int dialogs = 0;
    app->editingHooks.ChooseFile = [&](QWidget*, const app::FileDialogRequest&) {
        app::FileDialogResult r;
        // The second dialog gives back a result left at its defaults, which ends the exchange.
        // Choosing the link again would bring the same question back.
        if (++dialogs > 1) return r;
        r.Cancel = 0;
        r.RetPath = theirs.string() + "/";
        r.RetName = "x.dxf";
        return r;
    };
    host.clearRecords();
    // The answer has to be waiting before the menu is triggered, as the question is asked and
    // answered inside that call.
    host.answerNext(mb::kIdYes);
    window().findChild<QAction*>(QStringLiteral("mnuFileExportDXF"))->trigger();
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    // The whole text is compared, with the link's full path in it. The parts of the message are
    // separated by a bare CR, not by CR LF.
    EXPECT_EQ(host.messageBoxes()[0].text, "The file '" + link.string() +
                                               "' is a symbolic link that another user made: it is not followed."
                                               "\r\rYes: save under another name.\rNo: do not save.");
    EXPECT_EQ(dialogs, 2) << "another name offered";
    EXPECT_EQ(stateOf(owners.roots), roots);
    EXPECT_TRUE(fs::is_symlink(link));
}

}  // namespace
}  // namespace qv::test
