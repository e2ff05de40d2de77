/*
 * Checks that a diagram saved, loaded into a restarted engine and saved again yields the same
 * bytes. One large diagram is built through the engine's own setters, so later building steps rely
 * on cells, symbols and fonts that earlier ones put in place. Picture files in the temporary work
 * folder are the one part kept outside the engine, and tests delete or replace them between save
 * and load to see what the file itself carries. The remaining tests cover drawing objects outside
 * the grid, an old file version and a legend picture that was never stored.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <tuple>

#include "tests/engine/store/diagram_file_fixture.h"
#include "tests/engine/store/diagram_versions.h"

namespace {

using qv::test::readBytes;
using qv::test::writeBytes;
using qv::test::diagram::DiagramFileTest;

// Fills the whole field with spaces first, then copies at most N characters, so short text is
// blank-padded, long text is cut and no terminating zero is added. "OEM-1" becomes five characters
// followed by blanks.
template <size_t N>
void setText(char (&field)[N], const std::string& text) {
    std::memset(field, ' ', N);
    std::memcpy(field, text.data(), text.size() < N ? text.size() : N);
}

// Fields not set here stay zero through the value initialisation, so callers set just the font,
// text or display fields their object type needs.
SYMBOLDRAWEDIT object(int32_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    SYMBOLDRAWEDIT o{};
    o.Type = type;
    o.X1 = x1;
    o.Y1 = y1;
    o.X2 = x2;
    o.Y2 = y2;
    o.ForeColor = 0x0000ff;
    return o;
}

// The building steps that touch only the engine are static; drawingLayer() and legend() are not,
// because they also write picture files into the fixture's folder.
class RoundTrip : public DiagramFileTest {
protected:
    // A diagram with some of everything a file holds.
    void build() {
        newDiagram(6, 5);
        // With 59 by 49 cells starting at 95, the 5 columns end at 95 + 5 * 59 = 390 and the 6
        // rungs at 95 + 6 * 49 = 389. Changing these numbers moves the grid that the edge test
        // places its lines around.
        const DISPLAY display{59, 49, 400, 380, 95, 95, 95, 95, 95};
        const SYMBOLSIZE size{31, 14, 9, 15};
        SETSCREENZOOMVALUE(0, 1.0f);
        // Windows 0 to 2 get the same measures; the grid calculations at the end of build() use
        // window 2.
        for (int32_t w = 0; w <= 2; ++w) {
            SETDLLDISPLAYSTRUCTURE(&display, w);
            SETDLLSYMBOLSIZESTRUCTURE(&size, w);
        }
        symbols();
        cells();
        groups();
        texts();
        drawingLayer();
        legend();
        multiCell();
        panelAndSound();
        // What the editing model keeps up to date as it edits.
        SETALLMULTICELLSYMBOLOBJECTVALUES();
        SETALLMULTICELLSYMBOLOUTLINERECTS();
        // This takes the corners from the grid references that drawingLayer() set by hand, and the
        // next call works the references out again from those corners. In the other order the
        // hand-set references would be overwritten before they were used.
        SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(2);
        SETALLDRAWINGOBJECTGRIDREFERENCEVALUES(2);
    }

    static void symbols() {
        // The table is sized before its entries are set. Entries count from 1 while the local
        // arrays count from 0, hence i - 1: symbol 2 gets class type 10 and class 24, which the
        // child assignments and the panel button repeat.
        SIZELADSYMBOLARRAY(3);
        const int32_t classType[] = {7, 10, 2};
        const int32_t symbolClass[] = {7, 24, 3};
        for (int32_t i = 1; i <= 3; ++i) {
            LADSYMBOL s{};
            setText(s.LibraryName, "Standard.lib");
            setText(s.SymbolName, "Symbol " + std::to_string(i));
            s.ClassType = classType[i - 1];
            s.Class = symbolClass[i - 1];
            s.DrawPtr = i;
            s.Properties.Value1 = i * 10;
            setText(s.Properties.OemPartNumber, "OEM-" + std::to_string(i));
            SETLADSYMBOLSTRUCTURE(i, &s);
        }
        SIZELADDRAWPTRSARRAY(3);
        SIZELADDRAWARRAY(6);
        for (int32_t i = 1; i <= 3; ++i) {
            // Symbol i owns drawing steps 2i - 1 to 2i, so the three ranges 1-2, 3-4 and 5-6 cover
            // the six steps exactly. The casts are needed because brace initialisation rejects
            // narrowing to 16 bits.
            const LADDRAWPTRS range{static_cast<int16_t>(2 * i - 1), static_cast<int16_t>(2 * i)};
            SETLADDRAWPTRSSTRUCTURE(i, &range);
        }
        for (int32_t i = 1; i <= 6; ++i) {
            SYMBOLDRAW step{};
            // The types run 3, 4, 2, 3, 4, 2 for steps 1 to 6, so the two steps of a symbol always
            // differ in type.
            step.Type = 2 + i % 3;
            step.X1 = i;
            step.Y4 = -i;
            step.Color2 = 0x41424344;
            SETLADDRAWSTRUCTURE(i, &step);
        }
    }

    static void cells() {
        LADINDEX coil{};
        coil.SymbolPtr = 1;
        coil.LtLine = coil.RbLine = 1 | 0x10;
        coil.DescriptionPtr = 1;
        coil.LtWirePtr = 1;
        coil.RbTerminalPtr = 1;
        coil.Status = 1 << 9;
        coil.Property1 = 1.5f;
        coil.SoundEffectIndex = 6;
        // The cell address is rung, layer, column. This coil at (1, 1, 2) becomes the parent of
        // the assignments made in groups().
        SETLADINDEX(1, 1, 2, &coil);
        LADINDEX contact{};
        contact.SymbolPtr = 2;
        contact.LtLine = 1;
        contact.Rotated = 4;
        SETLADINDEX(2, 1, 3, &contact);
        // The same contact goes into layer 0 as well, so that the file has symbol cells on both
        // layers. Both contact cells are named again as children in groups().
        SETLADINDEX(3, 0, 3, &contact);
        LADINDEX sw{};
        sw.SymbolPtr = 3;
        sw.RbLine = 1;
        // These two cells, in columns 1 and 4 of rung 4, form the switch group that groups()
        // records.
        SETLADINDEX(4, 1, 1, &sw);
        SETLADINDEX(4, 1, 4, &sw);
        SETLADINDEXSYMBOLPTR(5, 0, 2, -1);  // a line cell without lines
        SETLADINDEXLTLINE(5, 1, 5, 1 | 2);
        SETLADXOVER(2, 2, 1);
        SETLADXOVER(6, 5, 4);

        SIZEPOWERPOINTARRAY(3);
        // One set of three points, with point i on rung i of column 1. IndexInSet and PointsInSet
        // have to agree with the number of entries made here.
        for (int32_t i = 1; i <= 3; ++i) {
            POWERPOINT p{};
            p.PowerType = 3;
            p.SetNumber = 1;
            p.IndexInSet = i;
            p.PointsInSet = 3;
            p.PointIndex = i;
            p.Used = 1;
            p.ColorIndex = 11 + i;
            p.Rung = i;
            p.Layer = 1;
            p.Col = 1;
            SETPOWERPOINTSTRUCTURE(i, &p);
        }
        SIZEXFMRARRAY(1);
        XFMR x{};
        x.Rung = 3;
        x.Layer = 1;
        x.Col = 5;
        x.Style = 5;
        x.Enabled = 1;
        // Label is an array of labels, so setText() does not fit; the whole array is blanked and
        // just the first label gets text.
        std::memset(x.Label, ' ', sizeof x.Label);
        std::memcpy(x.Label[0], "H1", 2);
        SETXFMRSTRUCTURE(1, &x);
    }

    static void groups() {
        // Both children are the contact cells placed by cells(), and ChildClass 24 is the class of
        // their symbol 2. A changed position there has to be changed here too.
        for (const auto& [rung, layer, col] : {std::tuple{2, 1, 3}, std::tuple{3, 0, 3}}) {
            LADASSIGNMENT child{};
            child.Rung = rung;
            child.Layer = layer;
            child.Col = col;
            child.ChildClass = 24;
            child.RemainingShown = 2.5f;
            // The first pass finds an empty table and creates the list for the parent cell; the
            // second appends to it. If the table already had entries, no list would be started for
            // cell (1, 1, 2).
            if (GETUBLADASSIGNMENT() == 0) {
                CREATEFIRSTASSIGNMENT(1, 1, 2, &child);
            } else {
                APPENDASSIGNMENT(&child);
            }
        }
        SIZECOMMONPOINTARRAY(2);
        for (int32_t i = 1; i <= 2; ++i) {
            const COMMONPOINT point{6, 1, i};
            SETCOMMONPOINTSTRUCTURE(i, &point);
            // The point entry and its cell are set together: cells (6, 1, 1) and (6, 1, 2) get the
            // symbol and assignment pointers that go with the two entries.
            SETLADINDEXSYMBOLPTR(6, 1, i, 3);
            SETLADINDEXASSIGNMENTPTR(6, 1, i, 4);
        }
        SORTCOMMONPOINTS();
        SIZELADSWITCHGROUPARRAY(2);
        for (int32_t i = 1; i <= 2; ++i) {
            // Columns 1 and 4 match the switch cells made in cells(). The column is read back from
            // the entry below, so that entry and cell cannot drift apart.
            const LADSWITCHGROUP member{3, 4, 1, i == 1 ? 1 : 4};
            SETLADSWITCHGROUPSTRUCTURE(i, &member);
            SETLADINDEXASSIGNMENT2PTR(4, 1, member.Col, 2);
        }
        SORTSWITCHGROUP();
    }

    static void texts() {
        EDITELEMENTINDESCRIPTIONTEXTARRAY(0, "Main pump");
        // A 400-character text beside the short one makes text lengths in the file differ widely.
        EDITELEMENTINDESCRIPTIONTEXTARRAY(0, std::string(400, 'd').c_str());
        // The blanks at both ends are deliberate content: if loading trimmed them, the second file
        // could no longer equal the first.
        EDITELEMENTINWIREIDTEXTARRAY(0, " W12 ");
        EDITELEMENTINTERMINALIDTEXTARRAY(0, "X1:3");
        const int32_t arial = ADDFONTNAMETOFONTTABLE("Arial");
        const int32_t courier = ADDFONTNAMETOFONTTABLE("Courier New");
        FONTOPTIONS format{};
        format.FontIndex = arial;
        format.FontSize = 8.25f;
        format.BoxWidth[1] = 40;
        format.BoxHeight[1] = 12;
        SETDLLDESCRIPTIONZOOM100STRUCTURE(&format);
        SETDLLDESCRIPTIONSTRUCTURE(0, &format);
        // The structure is reused, so wire and terminal texts keep the size 8.25 and the 40 by 12
        // box of the descriptions and differ from them in font only.
        format.FontIndex = courier;
        SETDLLWIREIDZOOM100STRUCTURE(&format);
        SETDLLWIREIDSTRUCTURE(0, &format);
        SETDLLTERMINALIDZOOM100STRUCTURE(&format);
        SETDLLTERMINALIDSTRUCTURE(0, &format);
    }

    void drawingLayer() {
        // The first argument selects the object set: 0 is the drawing layer, 1 the objects of
        // multi-cell symbols. Both arrays start empty here and grow as objects are added.
        SIZEDRAWINGOBJECTARRAY(0, 0);
        SIZEDRAWINGTEXTARRAY(0, 0);
        SYMBOLDRAWEDIT box = object(DOT_TEXT_BOX, 100, 100, 160, 120);
        // Font 2 relies on texts() having added two font names before this step.
        box.FontIndex = 2;
        box.FontSize = 10;
        box.TextIndex = EDITELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(0, "Drawing note", 0);
        // X1 is larger than X2 on purpose. A load that put corners in ascending order would swap
        // 140 and 100 and change the line's slope.
        const SYMBOLDRAWEDIT line = object(DOT_LINE, 140, 90, 100, 150);
        SYMBOLDRAWEDIT picture = object(DOT_PICTURE, 200, 100, 260, 160);
        // For a picture, TextIndex is not a text number but the picture slot, and slot 1 belongs
        // to bitmap_1.tmp.
        picture.TextIndex = 1;
        int32_t n = 0;
        for (const SYMBOLDRAWEDIT& o : {box, line, picture}) {
            n = INCREASEDRAWINGOBJECTARRAYPROCEDURE(0, o.Type);
            SETDRAWINGOBJECTSTRUCTURE(0, n, &o);
            DRAWINGOBJECTGRIDREFERENCE ref{};
            // Objects 1, 2 and 3 are anchored to rungs 2, 3 and 4 and columns 1, 2 and 3, both
            // corners in the same cell.
            ref.Rung[0] = ref.Rung[1] = 1 + n;
            ref.Col[0] = ref.Col[1] = n;
            ref.Layer[0] = ref.Layer[1] = 1;
            ref.XOffset[0] = 2;
            ref.YOffset[1] = 3;
            SETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(n, &ref);
        }
        writeBytes(folder.file("bitmap_1.tmp"), "drawing-layer picture bytes");
    }

    void legend() {
        SIZELEGENDOBJECTARRAY(2);
        SIZELEGENDTEXTARRAY(0);
        SYMBOLDRAWEDIT title = object(DOT_TEXT_BOX, 5, 5, 200, 30);
        title.TextIndex = EDITELEMENTINLEGENDTEXTARRAY(0, "Pump station, sheet 1");
        title.FontIndex = 1;
        SETLEGENDOBJECTSTRUCTURE(1, &title);
        SYMBOLDRAWEDIT logo = object(DOT_PICTURE, 5, 40, 60, 90);
        // Slot 2 keeps the logo apart from the drawing layer's picture in slot 1; its bytes go
        // into bitmap_2.tmp below.
        logo.TextIndex = 2;
        SETLEGENDOBJECTSTRUCTURE(2, &logo);
        SIZELEGENDFONTTABLEARRAY(1);
        SETLEGENDFONTNAME(1, "Times New Roman");
        SETLEGENDWIDTH(640);
        SETLEGENDHEIGHT(120);
        SETLEGENDXOFS(-3);
        SETLEGENDYOFS(700);
        std::string logoBytes(3000, '\0');
        // Since 7 is odd, the low byte of i * 7 runs through all 256 values before repeating. Zero
        // bytes and line-end characters therefore occur in the picture, and reading it as text
        // would damage it.
        for (size_t i = 0; i < logoBytes.size(); ++i) logoBytes[i] = static_cast<char>(i * 7);
        writeBytes(folder.file("bitmap_2.tmp"), logoBytes);
    }

    static void multiCell() {
        SIZEMULTICELLSYMBOLARRAY(1);
        MULTICELLSYMBOL strip{};
        setText(strip.Name, "Terminal strip");
        strip.ColStart = 4;
        strip.RungStart = 5;
        strip.Width = 1;
        strip.Items[0] = {1, 1};
        strip.Items[1] = {2, 2};
        strip.Tag29Value = 29;
        strip.SymbolId = 2;
        SETMULTICELLSYMBOLSTRUCTURE(1, &strip);
        // Set 1 and the object info array need the same length, because info i describes object i.
        // The two entries are the frame and the label.
        SIZEDRAWINGOBJECTARRAY(1, 2);
        SIZEMULTICELLSYMBOLOBJECTINFOARRAY(2);
        SIZEDRAWINGTEXTARRAY(1, 0);
        SYMBOLDRAWEDIT frame = object(DOT_RECTANGLE, 0, 0, 30, 30);
        frame.DisplayBits = 7;
        SETDRAWINGOBJECTSTRUCTURE(1, 1, &frame);
        SYMBOLDRAWEDIT label = object(DOT_TEXT_BOX, 1, 1, 20, 10);
        label.FontIndex = 1;
        label.LineWidth = 1;
        label.TextIndex = EDITELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(1, "TB1", 0);
        SETDRAWINGOBJECTSTRUCTURE(1, 2, &label);
        for (int32_t i = 1; i <= 2; ++i) {
            MULTICELLSYMBOLOBJECTINFO info{};
            info.X1 = {i, 0, 1};
            info.Y2 = {-i, 1, 4};
            info.FlowColored = i - 1;
            SETMULTICELLSYMBOLOBJECTINFOSTRUCTURE(i, &info);
        }
        LADINDEX covered{};
        covered.SymbolPtr = CELL_MULTICELL_COVERED;
        covered.TestPointPtr[0] = covered.TestPointPtr[1] = 1;  // base item, shown
        covered.Property1 = 2.0f;
        // Rung 5, column 4 is where the strip starts, so this cell has to move along with
        // RungStart and ColStart.
        SETLADINDEX(5, 1, 4, &covered);
    }

    static void panelAndSound() {
        PBASSIGNMENT button{};
        std::memset(button.Caption, ' ', sizeof button.Caption);
        // The count 10 is the exact length of the caption; the rest of the field stays blank,
        // without a terminating zero.
        std::memcpy(button.Caption, "Start pump", 10);
        button.Count = 1;
        // The button's lists are used from index 1, with Count giving the last one filled. The
        // target (2, 1, 3) is a contact cell, and class type 10 is that of its symbol.
        button.Rung[1] = 2;
        button.Layer[1] = 1;
        button.Col[1] = 3;
        button.ClassType[1] = 10;
        button.Action[1] = 2;
        SETPANELBUTTONSTRUCTURE(7, &button);
        SOUNDEFFECTCHANNEL record{};
        record.Volume = 70;
        setText(record.LibraryName, "Standard Library.sel");
        record.SoundIndex = 4;
        setText(record.LoadedSoundName, "Pushbutton");
        record.SupportedClasses[0] = 14;
        SETSOUNDEFFECTCHANNELSTRUCTURE(4, &record);
    }
};

TEST_F(RoundTrip, SavedLoadedAndSavedAgainGivesTheSameBytes) {
    build();
    int32_t error = 0;
    SAVEDIAGRAM(&error, path("first.lad").c_str(), "Pump station", "", "1");
    ASSERT_EQ(error, 0);
    const std::string first = readBytes(folder.file("first.lad"));

    // A fresh engine, so nothing of the first diagram survives but the file.
    LIBMAIN(0, 1, 0);
    CLEARALLSOUNDEFFECTCHANNELS(2);
    SETDLLWORKPATH(folder.path().c_str());
    SETSCREENZOOMVALUE(0, 1.0f);
    // With the picture files deleted, the checks on them below can only pass if loading writes
    // them back out of the diagram file.
    std::remove(folder.file("bitmap_1.tmp").c_str());
    std::remove(folder.file("bitmap_2.tmp").c_str());
    const Loaded loaded = load("first.lad");
    // The load result is the version of the file read: 1.06 for a file just saved, 1.0 for the old
    // file used in a later test.
    ASSERT_EQ(loaded.result, 1.06f);
    EXPECT_EQ(loaded.error, 0);
    EXPECT_EQ(loaded.texts[0], "Pump station");
    EXPECT_EQ(loaded.texts[2], "1");
    EXPECT_TRUE(host.messageBoxes().empty());

    // The loaded title texts are passed on rather than repeated as literals, so a text damaged on
    // loading shows up as a difference between the files.
    SAVEDIAGRAM(&error, path("second.lad").c_str(), loaded.texts[0].c_str(), loaded.texts[1].c_str(),
                loaded.texts[2].c_str());
    ASSERT_EQ(error, 0);
    const std::string second = readBytes(folder.file("second.lad"));
    // The lengths are compared first, which gives a readable failure; the check after it uses a
    // plain true or false so that the binary contents are not printed.
    ASSERT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second);
    EXPECT_EQ(readBytes(folder.file("bitmap_1.tmp")), "drawing-layer picture bytes");
    EXPECT_EQ(readBytes(folder.file("bitmap_2.tmp")).size(), 3000u);

    // Spot checks that the content really went through.
    EXPECT_EQ(GETTOTALASSIGNMENTS(1, 1, 2), 2);
    EXPECT_EQ(GETCOMMONPOINTGROUPTOTAL(1), 2);
    EXPECT_EQ(GETSWITCHGROUPTOTAL(1), 2);
    EXPECT_EQ(GETUBLEGENDOBJECTS(), 2);
    EXPECT_EQ(GETUBMULTICELLSYMBOLS(), 1);
    SOUNDEFFECTCHANNEL four{};
    GETSOUNDEFFECTCHANNELSTRUCTURE(4, &four);
    EXPECT_EQ(four.Volume, 70);
    EXPECT_EQ(four.SupportedClasses[0], 14);
    PBASSIGNMENT button{};
    GETPANELBUTTONSTRUCTURE(7, &button);
    EXPECT_EQ(std::string(button.Caption, 10), "Start pump");
    EXPECT_EQ(button.Col[1], 3);
}

}  // namespace

namespace {

// A version 1.0 file keeps no anchors: they are worked out on loading from
// the objects' corners. A text box far right of the last column and below
// the last rung must keep its place through save, load and save.
TEST_F(RoundTrip, AVersion10ObjectOutsideTheGridKeepsItsPlace) {
    std::string bytes = qv::test::diagram::versionFile(1.0f);
    // The note's corners (100, 120) - (180, 140), moved outside the grid.
    const std::string corners = std::string("\x64\x00\x78\x00\xB4\x00\x8C\x00", 8);
    // The explicit length 8 keeps the zero bytes in the pattern. The second search proves that the
    // pattern occurs once, so the replacement cannot hit other data.
    const size_t at = bytes.find(corners);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(bytes.find(corners, at + 1), std::string::npos);
    // Each value is 16 bits, low byte first: 50 10 is 0x1050 = 4176. The note keeps its size of 80
    // by 20, and replacing 8 bytes with 8 leaves the positions of all other data unchanged.
    bytes.replace(at, 8, std::string("\x00\x10\x00\x0C\x50\x10\x14\x0C", 8));  // (4096, 3072) - (4176, 3092)
    ASSERT_EQ(loadBytes(bytes).result, 1.0f);
    // The old file is saved in the current version, as the 1.06 expected after the next load
    // shows. The comparison at the end is thus between two new files, not with the old one.
    ASSERT_EQ(save("first.lad"), 0);

    LIBMAIN(0, 1, 0);
    CLEARALLSOUNDEFFECTCHANNELS(2);
    SETDLLWORKPATH(folder.path().c_str());
    ASSERT_EQ(load("first.lad").result, 1.06f);
    SYMBOLDRAWEDIT note{};
    GETDRAWINGOBJECTSTRUCTURE(0, 1, &note);
    EXPECT_EQ(std::make_tuple(note.X1, note.Y1, note.X2, note.Y2), std::make_tuple(4096, 3072, 4176, 3092));
    ASSERT_EQ(save("second.lad"), 0);
    EXPECT_TRUE(readBytes(folder.file("first.lad")) == readBytes(folder.file("second.lad")));
}

}  // namespace

namespace {

// A fresh engine, so nothing of the saved diagram survives but its file
// (and the picture files of the work folder).
void freshEngine(const qv::test::TempFolder& folder) {
    // The restart comes first, so that the work path and zoom set afterwards apply to the new
    // engine state.
    LIBMAIN(0, 1, 0);
    CLEARALLSOUNDEFFECTCHANNELS(2);
    SETDLLWORKPATH(folder.path().c_str());
    SETSCREENZOOMVALUE(0, 1.0f);
}

// Lines far left of, above, right of and below the grid (its cells span
// about x 95..390 and y 95..390 in window 2), and one beyond two edges at
// each end: each keeps its corners through save, load and save.
TEST_F(RoundTrip, DrawingObjectsBeyondEveryEdgeOfTheGridKeepTheirPlace) {
    build();
    const int32_t corners[][4] = {
        {-900, 150, -700, 250},      // left
        {150, -800, 250, -600},      // above
        {5000, 150, 5200, 250},      // right
        {150, 6000, 250, 6400},      // below
        {-3000, -2500, 9000, 8000},  // from above left to below right
    };
    // build() leaves three objects in the drawing layer, so the five lines become objects 4 to 8.
    const int32_t first = GETUBDRAWINGOBJECTS(0) + 1;
    for (const auto& c : corners) {
        const SYMBOLDRAWEDIT line = object(DOT_LINE, c[0], c[1], c[2], c[3]);
        const int32_t n = INCREASEDRAWINGOBJECTARRAYPROCEDURE(0, line.Type);
        SETDRAWINGOBJECTSTRUCTURE(0, n, &line);
    }
    // Only the references are worked out here. Calling the opposite conversion from build() first
    // would derive corners from references that the new lines do not have yet.
    SETALLDRAWINGOBJECTGRIDREFERENCEVALUES(2);
    ASSERT_EQ(save("first.lad"), 0);

    freshEngine(folder);
    ASSERT_EQ(load("first.lad").result, 1.06f);
    for (size_t k = 0; k < std::size(corners); ++k) {
        SYMBOLDRAWEDIT line{};
        // Object first + k is compared with row k, so the check also requires loading to keep the
        // order of the objects.
        GETDRAWINGOBJECTSTRUCTURE(0, first + static_cast<int32_t>(k), &line);
        EXPECT_EQ(std::make_tuple(line.X1, line.Y1, line.X2, line.Y2),
                  std::make_tuple(corners[k][0], corners[k][1], corners[k][2], corners[k][3]))
            << "object " << k;
    }
    ASSERT_EQ(save("second.lad"), 0);
    EXPECT_TRUE(readBytes(folder.file("first.lad")) == readBytes(folder.file("second.lad")));
}

// The legend names picture slot 2 but its picture file was never made, so
// the file holds no picture for it. Another diagram's picture left in the
// work folder must neither show in this legend nor go into its next save.
TEST_F(RoundTrip, ALegendPictureTheFileDoesNotHoldStaysEmpty) {
    build();
    // build() has just written this file, so it must go before the save for the diagram to be
    // stored without the logo.
    std::remove(folder.file("bitmap_2.tmp").c_str());
    ASSERT_EQ(save("first.lad"), 0);

    freshEngine(folder);
    // The foreign picture is placed after the restart and before the load, so it is the load that
    // has to deal with it.
    writeBytes(folder.file("bitmap_2.tmp"), "another diagram's logo");
    ASSERT_EQ(load("first.lad").result, 1.06f);
    // The legend object still refers to slot 2 after loading; only the picture behind it is
    // absent, and the next check expects loading to have deleted the foreign file.
    EXPECT_EQ(GETTOTALLEGENDBITMAPOBJECTPTR(2), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.file("bitmap_2.tmp")));
    ASSERT_EQ(save("second.lad"), 0);
    EXPECT_TRUE(readBytes(folder.file("first.lad")) == readBytes(folder.file("second.lad")));
}

}  // namespace
