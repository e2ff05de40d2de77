// Pastes of blocks built in memory and written by the program's encoder:
// the byte layout itself is pinned by the reader tests on hand-written
// files; these follow what the paste does with common points, power
// points, crossovers, objects carried by a block and legend design.

#include <QApplication>
#include <QBuffer>
#include <QImage>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "app/core/util/file_header.h"
#include "app/editing/clipboard/copy_data_encoder.h"
#include "app/editing/clipboard/copy_data_reader.h"
#include "app/editing/clipboard/paste_from_data_file.h"
#include "engine/rungcore.h"
#include "tests/app/editing/clipboard/copy_data_blocks.h"
#include "tests/app/editing/clipboard/copy_data_bytes.h"
#include "tests/app/editing/editing_fixture.h"
#include "tests/app/marks_outside.h"

namespace {

using qv::app::CopyDataFile;
using qv::test::commonPointBlock;
using qv::test::multiCellBlock;

// Fixture that takes a block from memory through the encoder to a file, which the paste then reads
// back. A failing test can therefore have its cause in the encoder as well as in the paste.
class PasteBlockTest : public qv::test::EditingTest {
protected:
    std::string writeFile(const std::string& name, CopyDataFile& data, const qv::app::FileHeader& header) {
        const std::vector<uint8_t> bytes = qv::app::EncodeCopyDataFile(header, data);
        const std::filesystem::path path = folder.path() / name;
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file, so it is complete before the path is handed to the paste.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
};

TEST_F(PasteBlockTest, CommonPointsBecomeOneGroupPowerPointsASetAndCrossoversAreCapped) {
    ASSERT_TRUE(startWithDiagram(8, 6));
    SETXOVERSELECTIONS();
    // One crossover of the block is expected to keep its code 1 below, which requires a largest
    // selection of at least 1.
    ASSERT_GE(GETXOVERMAXSELECTIONS(), 1);
    CopyDataFile data = commonPointBlock();
    const std::string path = writeFile("links.tpl", data, qv::app::TemplateFileHeader);
    // Later checks count from these values, so they do not rely on the diagram starting without
    // groups or points.
    const int32_t groupsBefore = GETUBCOMMONPOINTPTR();
    const int32_t pointsBefore = GETUBPOWERPOINT();
    // The block goes to rung 2, column 2. In these tests the result is 0 when nothing was pasted,
    // 1 for drawing objects alone, 2 for cells and 3 for cells together with objects.
    EXPECT_EQ(qv::test::byHand([&] { return qv::app::PasteFromDataFile(*app, path, 7, 2, 2, 1, 1); }), 2);
    EXPECT_TRUE(host.messageBoxes().empty()) << host.messageBoxes().front().text;

    // One new group of three, in the order of the file.
    ASSERT_EQ(GETUBCOMMONPOINTPTR(), groupsBefore + 1);
    const int32_t group = GETUBCOMMONPOINTPTR();
    COMMONPOINTPTR range{};
    GETCOMMONPOINTPTRSTRUCTURE(group, &range);
    // Both ends belong to the range, so a difference of 2 means three members.
    ASSERT_EQ(range.End - range.Start, 2);
    for (int32_t c = 0; c < 3; ++c) {
        // Checks the link both ways: the cell names the group, and the group's member names the
        // cell. For c = 2 that is column 4 and the member at Start + 2.
        EXPECT_EQ(GETLADINDEXASSIGNMENTPTR(2, 1, 2 + c), group) << c;
        COMMONPOINT member{};
        GETCOMMONPOINTSTRUCTURE(range.Start + c, &member);
        EXPECT_EQ(member.Rung, 2);
        EXPECT_EQ(member.Layer, 1);
        EXPECT_EQ(member.Col, 2 + c);
    }

    // The two points of the set, on the vertical cells of columns 2 and 5
    // of rung 3, with the file's colours.
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(3, 0, 2), 1);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(3, 0, 5), 1);
    // The set adds three records although only two cells are checked above. The colours are read
    // from the first two.
    ASSERT_EQ(GETUBPOWERPOINT(), pointsBefore + 3);
    EXPECT_EQ(GETPOWERPOINTCOLORINDEX(pointsBefore + 1), 11);
    EXPECT_EQ(GETPOWERPOINTCOLORINDEX(pointsBefore + 2), 12);

    // A code above the largest selection becomes that selection.
    EXPECT_EQ(GETLADXOVER(2, 2), GETXOVERMAXSELECTIONS());
    EXPECT_EQ(GETLADXOVER(2, 3), 1);
}

TEST_F(PasteBlockTest, ObjectsCarriedByABlockMoveWithItAfterTheSpacingQuestion) {
    ASSERT_TRUE(startWithDiagram(8, 5));
    CopyDataFile data, objects;
    // Neither ready-made file has both cells and objects, so the cells come from one and the
    // objects are grafted on from the other.
    ASSERT_EQ(qv::app::ReadCopyDataFile(qv::test::contactAndCoilFile(), 7, data), qv::app::CopyDataRead::Loaded);
    ASSERT_EQ(qv::app::ReadCopyDataFile(qv::test::objectsOnlyFile(), 5, objects), qv::app::CopyDataRead::Loaded);
    // Count, objects, texts and fonts are taken over together, because an object refers to its
    // text by index and would point at the wrong entry otherwise.
    data.DrawingObjectCount = objects.DrawingObjectCount;
    data.Objects = objects.Objects;
    data.ObjectTexts = objects.ObjectTexts;
    data.FontNames = objects.FontNames;
    // Anchored to the copied block's first cell (rung 3, column 2).
    data.ObjectReferences.assign(data.Objects.size(), DRAWINGOBJECTGRIDREFERENCE{});
    // Entry 0 keeps its default, since the objects are counted from 1.
    for (size_t i = 1; i < data.ObjectReferences.size(); ++i) {
        auto& ref = data.ObjectReferences[i];
        ref.Rung[0] = ref.Rung[1] = 3;
        ref.Col[0] = 2, ref.Col[1] = 3;
    }
    // One unit off the current spacing in one direction is enough to bring up the question; the
    // other direction is left equal.
    data.SymbolHorizLine = static_cast<int16_t>(GETSYMBOLHORIZLINE(2) + 1);
    data.SymbolVertLine = static_cast<int16_t>(GETSYMBOLVERTLINE(2));
    const std::string path = writeFile("both.tpl", data, qv::app::TemplateFileHeader);

    // No: nothing happens.
    const int32_t objectsBefore = GETUBDRAWINGOBJECTS(0);
    // No answer is queued for this call, and the paste ends with 0. The later call goes on because
    // a Yes is waiting for it.
    EXPECT_EQ(qv::test::byHand([&] { return qv::app::PasteFromDataFile(*app, path, 7, 0, 0, 1, 1); }), 0);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The template being added has a cell spacing that is different from the current cell spacing. This "
              "may cause the position of some drawing objects to appear differently. Do you wish to continue?");
    EXPECT_EQ(host.messageBoxes()[0].style, 4 | 64);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 1, 1), 0);
    EXPECT_EQ(GETUBDRAWINGOBJECTS(0), objectsBefore);

    // Yes: cells at (1, 1), the objects moved up two rungs and left one column.
    host.clearRecords();
    // 6 is the answer Yes.
    host.answerNext(6);
    EXPECT_EQ(qv::test::byHand([&] { return qv::app::PasteFromDataFile(*app, path, 7, 0, 0, 1, 1); }), 3);
    EXPECT_GT(GETLADINDEXSYMBOLPTR(1, 1, 1), 0);
    int32_t texts = 0;
    // Starts just above the old upper index, so only objects added by this paste are looked at.
    for (int32_t i = objectsBefore + 1; i <= GETUBDRAWINGOBJECTS(0); ++i) {
        SYMBOLDRAWEDIT o{};
        GETDRAWINGOBJECTSTRUCTURE(0, i, &o);
        if (o.Type != 1 && o.Type != 10) continue;
        texts += o.Type == 10;
        DRAWINGOBJECTGRIDREFERENCE ref{};
        GETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(i, &ref);
        // The block's first cell moves from rung 3, column 2 to rung 1, column 1, a shift of -2
        // and -1. References of rung 3 and columns 2 and 3 therefore become rung 1 and columns 1
        // and 2.
        EXPECT_EQ(ref.Rung[0], 1) << i;
        EXPECT_EQ(ref.Col[0], 1) << i;
        EXPECT_EQ(ref.Col[1], 2) << i;
    }
    EXPECT_EQ(texts, 1);
    // The block's frame reaches over the objects kept selected with it.
    EXPECT_EQ(app->editing.CurrentHighlightArea[0].Flag, 1);
}

TEST_F(PasteBlockTest, LegendDesignTakesOnlyTheDrawingObjects) {
    ASSERT_TRUE(startWithDiagram(8, 5));
    app->NewLegend();
    ASSERT_EQ(app->document.File.EditMode, 1);
    // Writes bytes that are already a complete file, so the encoder is not involved. Both calls
    // use the same name, and the second replaces the first file's content.
    const auto write = [&](const std::vector<uint8_t>& bytes) {
        const std::filesystem::path path = folder.path() / "legend.dat";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    };
    const std::string pairFile = write(qv::test::contactAndCoilFile());
    // This file holds cells but no drawing objects, so legend design has nothing to take from it:
    // the result is 0 and the cell stays empty.
    EXPECT_EQ(qv::test::byHand([&] { return qv::app::PasteFromDataFile(*app, pairFile, 7, 0, 0, 1, 1); }), 0);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "The template does not contain any drawing objects.");
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 1, 1), 0);

    host.clearRecords();
    const std::string objectsFile = write(qv::test::objectsOnlyFile(14));
    EXPECT_EQ(qv::test::byHand([&] { return qv::app::PasteFromDataFile(*app, objectsFile, 5, 0, 0, 1, 0); }), 1);
    EXPECT_TRUE(host.messageBoxes().empty());
    int32_t pageCounts = 0;
    // Goes through the whole list, not just the new entries, so it also relies on a new legend
    // having no object of type 14.
    for (int32_t i = 1; i <= GETUBDRAWINGOBJECTS(0); ++i) {
        SYMBOLDRAWEDIT o{};
        GETDRAWINGOBJECTSTRUCTURE(0, i, &o);
        pageCounts += o.Type == 14;
    }
    EXPECT_EQ(pageCounts, 1);
    app->Redraw();
    QApplication::processEvents();
    qv::test::saveWindowShot(window(), "Paste_LegendObjects");
}

TEST_F(PasteBlockTest, AMultiCellSymbolIsAnchoredToThePlacedBlockWithItsObjects) {
    ASSERT_TRUE(startWithDiagram(8, 6));
    CopyDataFile data = multiCellBlock();
    const std::string path = writeFile("strip.tpl", data, qv::app::TemplateFileHeader);
    const int32_t symbolsBefore = GETUBMULTICELLSYMBOLS();
    // A multi-cell symbol's objects are kept in list 1, apart from the diagram's own drawing
    // objects in list 0.
    const int32_t objectsBefore = GETUBDRAWINGOBJECTS(1);
    EXPECT_EQ(qv::test::byHand([&] { return qv::app::PasteFromDataFile(*app, path, 7, 3, 2, 1, 1); }), 2);
    EXPECT_TRUE(host.messageBoxes().empty()) << host.messageBoxes().front().text;
    ASSERT_EQ(GETUBMULTICELLSYMBOLS(), symbolsBefore + 1);
    MULTICELLSYMBOL placed{};
    GETMULTICELLSYMBOLSTRUCTURE(symbolsBefore + 1, &placed);
    // Relative (1, 1) of a block placed at (3, 2): its first cell.
    EXPECT_EQ(placed.RungStart, 3);
    EXPECT_EQ(placed.ColStart, 2);
    // First and Last are turned into positions in the diagram's list. With no objects there
    // before, the two of the block would become 1 and 2.
    EXPECT_EQ(placed.Items[0].First, objectsBefore + 1);
    EXPECT_EQ(placed.Items[0].Last, objectsBefore + 2);
    ASSERT_EQ(GETUBDRAWINGOBJECTS(1), objectsBefore + 2);
    SYMBOLDRAWEDIT text{};
    GETDRAWINGOBJECTSTRUCTURE(1, objectsBefore + 2, &text);
    EXPECT_EQ(text.Type, 10);
    char buffer[16]{};
    GETDRAWINGTEXT(1, text.TextIndex, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "TB1");
    MULTICELLSYMBOLOBJECTINFO info{};
    // Each object's extra information must follow it to its new index. The flag is checked on the
    // second object and the pixel value on the first, so a swap would show.
    GETMULTICELLSYMBOLOBJECTINFOSTRUCTURE(objectsBefore + 2, &info);
    EXPECT_EQ(info.FlowColored, 1);
    GETMULTICELLSYMBOLOBJECTINFOSTRUCTURE(objectsBefore + 1, &info);
    EXPECT_EQ(info.X2.Pixels, 20);
    // A cell of a multi-cell symbol holds a negative number, so a test for a value above 0, as
    // used for single symbols, would not find it.
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(3, 1, 2), -4);
}

TEST_F(PasteBlockTest, ALegendTakesAPastedPictureIntoAFreeSlot) {
    ASSERT_TRUE(startWithDiagram(8, 5));
    app->NewLegend();
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    // The picture is encoded into memory so that the very same bytes can go into the block and be
    // compared with the stored file at the end.
    ASSERT_TRUE(image.save(&buffer, "BMP"));
    CopyDataFile data;
    ASSERT_EQ(qv::app::ReadCopyDataFile(qv::test::objectsOnlyFile(13), 5, data), qv::app::CopyDataRead::Loaded);
    // In the copy a picture slot is written as a negative number; after the paste the object holds
    // the positive number of the slot it received.
    data.Objects.back().TextIndex = -1;  // slot 1 of the copy
    data.PictureCount = 1;
    data.Pictures[0].Offset = 1;
    data.Pictures[0].Bytes.assign(bmp.begin(), bmp.end());
    // The length is stored apart from the bytes and has to match them.
    data.Pictures[0].Length = static_cast<int32_t>(bmp.size());
    const std::string path = writeFile("picture.dat", data, qv::app::DiagramCopyFileHeader);

    EXPECT_EQ(qv::test::byHand([&] { return qv::app::PasteFromDataFile(*app, path, 5, 0, 0, 1, 0); }), 1);
    EXPECT_TRUE(host.messageBoxes().empty()) << host.messageBoxes().front().text;
    // Stays 0 when no object of type 13 is found, which the assertion after the loop then reports.
    int32_t slot = 0;
    for (int32_t i = 1; i <= GETUBDRAWINGOBJECTS(0); ++i) {
        SYMBOLDRAWEDIT o{};
        GETDRAWINGOBJECTSTRUCTURE(0, i, &o);
        if (o.Type == 13) slot = o.TextIndex;
    }
    ASSERT_EQ(slot, 1);
    // The file name carries the slot number, so slot 1 is stored as bitmap_1.tmp in the work
    // folder.
    std::ifstream in(app->shell.WorkFolder / "bitmap_1.tmp", std::ios::binary);
    const std::string stored{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(stored, bmp.toStdString());
    BITMAPOBJECT loaded{};
    GETDLLBITMAPOBJECTARRAY(1, &loaded);
    // Beyond the file on disk, the engine must have loaded the picture and hold a handle for slot
    // 1.
    EXPECT_NE(loaded.hBitmap, 0);
}

TEST_F(PasteBlockTest, AnEleventhPowerPointSetIsRefusedOnceAndTheCellsStay) {
    // Rungs 1 to 10 take one power point set each, which leaves 11 and 12 for the two rungs of the
    // block.
    ASSERT_TRUE(startWithDiagram(12, 6));
    for (int32_t r = 1; r <= 10; ++r) {
        // Entry 0 is a filler because the cells are counted from 1. The set lies on columns 1 and
        // 6 of rung r.
        RUNGCORE_CELL supply[3]{{0, 0, 0}, {r, 0, 1}, {r, 0, 6}};
        int32_t firstRung = 0, firstCol = 0;
        ASSERT_EQ(qv::test::byHand([&] { return SETPOWERPOINTS(1, -1, 0, supply, 0, 1, &firstRung, &firstCol); }), 0)
            << r;
    }
    CopyDataFile data = commonPointBlock();
    // A second two-point set on columns 2 and 3 of the same row.
    data.PowerPoints.resize(7);
    // Entries 1 to 3 form the first set and are copied to 4 to 6. Col counts from 0 here, so entry
    // 4 with Col 1 lies on column 2, and entries 5 and 6 with Col 2 lie on column 3.
    for (size_t i = 4; i <= 6; ++i) {
        data.PowerPoints[i] = data.PowerPoints[i - 3];
        data.PowerPoints[i].SetNumber = 2;
        data.PowerPoints[i].Col = static_cast<int16_t>(i == 4 ? 1 : 2);
    }
    // Resized along with the points: 14 values, two for each of the seven entries.
    data.PowerPointLines.assign(14, 0);
    const std::string path = writeFile("sets.tpl", data, qv::app::TemplateFileHeader);
    const int32_t points = GETUBPOWERPOINT();
    EXPECT_EQ(qv::test::byHand([&] { return qv::app::PasteFromDataFile(*app, path, 7, 11, 1, 1, 1); }), 2);
    // Both sets of the block are refused, yet the message appears once for the whole paste.
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "One or more sets of power points could not be added during the pasting procedure. The maximum number "
              "of power points and transformers combined cannot exceed ten. Adding additional power points would "
              "put the total over ten.");
    EXPECT_EQ(host.messageBoxes()[0].style, 48);
    EXPECT_EQ(GETUBPOWERPOINT(), points);
    EXPECT_GT(GETLADINDEXSYMBOLPTR(11, 1, 1), 6);
    // The first and third cells still share a common point group, so refusing the power points did
    // not undo the rest of the block.
    EXPECT_EQ(GETLADINDEXASSIGNMENTPTR(11, 1, 3), GETLADINDEXASSIGNMENTPTR(11, 1, 1));
}

}  // namespace
