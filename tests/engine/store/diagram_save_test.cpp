#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/host/message_box.h"
#include "tests/engine/store/diagram_bytes.h"
#include "tests/engine/store/diagram_file_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/no_room.h"
#include "tests/support/privileges.h"

namespace {

namespace fs = std::filesystem;
using qv::test::readBytes;
using qv::test::writeBytes;
using qv::test::diagram::DiagramFileTest;

std::string hex(const std::string& bytes, size_t at, size_t count) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = at; i < at + count && i < bytes.size(); ++i) {
        if (!out.empty()) out += ' ';
        const auto b = static_cast<unsigned char>(bytes[i]);
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

int32_t i32At(const std::string& bytes, size_t at) {
    int32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

int16_t i16At(const std::string& bytes, size_t at) {
    int16_t v = 0;
    std::memcpy(&v, bytes.data() + at, 2);
    return v;
}

class DiagramSave : public DiagramFileTest {};

// 581 bytes up to the variable part, the cell count (2), the crossover marks
// (R x C), the panel buttons (3060), the legend values (8) and the sound
// channels (7440).
TEST_F(DiagramSave, AnEmptyTenByEightDiagramTakes11171Bytes) {
    newDiagram(10, 8);
    const std::string file = saved("empty.lad");
    ASSERT_EQ(file.size(), 11171u);

    EXPECT_EQ(file.substr(0, 70), std::string("The Quellorvane Ladder Diagram File, by BXR Software") +
                                      std::string(18, ' '));
    EXPECT_EQ(hex(file, 70, 3), "0D 0A 1A");
    EXPECT_EQ(hex(file, 73, 2), "01 00");
    EXPECT_EQ(hex(file, 75, 4), "14 AE 87 3F");
    EXPECT_EQ(file.substr(79, 50), std::string(50, ' '));
    EXPECT_EQ(hex(file, 129, 4), "2C E6 40 46");

    EXPECT_EQ(file.substr(133, 150), std::string(150, ' '));  // three empty texts
    EXPECT_EQ(file.substr(283, 48 + 14), std::string(62, '\0'));  // counts and reserved values
    EXPECT_EQ(hex(file, 489, 4), "0A 00 08 00");                   // 10 rungs, 8 columns
    // Both blocks start at 0-based 3723: 583 + 80 crossover bytes + 3060.
    EXPECT_EQ(i32At(file, 493), 3724);
    EXPECT_EQ(i32At(file, 497), 3724);
    EXPECT_EQ(hex(file, 581, 2), "00 00");
    EXPECT_EQ(file.substr(583, 80), std::string(80, '\0'));
    // Panel button 0: zero numbers, then a blank caption at 77.
    EXPECT_EQ(file.substr(663 + 77, 60), std::string(60, ' '));
    EXPECT_EQ(file.substr(3723, 8), std::string(8, '\0'));
    EXPECT_EQ(file.substr(3731), std::string(7440, '\0'));
}

TEST_F(DiagramSave, FixedPartCarriesTextsFormatsAndWindowTwo) {
    DISPLAY display{60, 50, 0, 0, 95, 95, 0, 0, 1};
    SETDLLDISPLAYSTRUCTURE(&display, 2);
    display.CellSizeX = 99;  // window 0 is not what a file keeps
    SETDLLDISPLAYSTRUCTURE(&display, 0);
    const SYMBOLSIZE size{31, 14, 9, 15};
    SETDLLSYMBOLSIZESTRUCTURE(&size, 2);
    FONTOPTIONS wire{};
    wire.FontSize = 8.0f;
    wire.FontColor = 12;
    wire.BoxWidth[3] = 40;
    SETDLLWIREIDZOOM100STRUCTURE(&wire);

    int32_t error = 0;
    const std::string longText(60, 'd');
    SAVEDIAGRAM(&error, path("fixed.lad").c_str(), longText.c_str(), "", "1");
    ASSERT_EQ(error, 0);
    const std::string file = readBytes(folder.file("fixed.lad"));
    EXPECT_EQ(file.substr(133, 50), std::string(50, 'd'));  // cut to 50
    EXPECT_EQ(file.substr(183, 50), std::string(50, ' '));
    EXPECT_EQ(file.substr(233, 50), "1" + std::string(49, ' '));
    // Wire-id format at 393: index 0, size 8.0 (00 00 00 41), colour 12; BoxWidth(3) at +32.
    EXPECT_EQ(hex(file, 393, 8), "00 00 00 00 00 41 0C 00");
    EXPECT_EQ(i16At(file, 393 + 32), 40);
    for (size_t copy = 0; copy < 3; ++copy) {
        const size_t at = 501 + copy * 18;
        EXPECT_EQ(hex(file, at, 18), "3C 00 32 00 00 00 00 00 5F 00 5F 00 00 00 00 00 01 00");
        EXPECT_EQ(hex(file, 555 + copy * 8, 8), "1F 00 0E 00 09 00 0F 00");
    }
    EXPECT_EQ(hex(file, 579, 2), "00 00");
}

// 2 rungs x 3 columns holding a line cell without line bits, a cell with
// only a left line, a cell with only a description, and an empty and a
// 300-character description.
TEST_F(DiagramSave, CellsAndTextsAtTheirOffsets) {
    newDiagram(2, 3);
    SETLADINDEXSYMBOLPTR(1, 0, 2, -1);
    SETLADINDEXLTLINE(1, 1, 1, 1);
    SETLADINDEXDESCRIPTIONPTR(2, 1, 3, 2);  // no symbol, no line: not stored
    SIZEDESCRIPTIONTEXTARRAY(2);
    const std::string longText(300, 'x');
    SETDESCRIPTIONTEXT(2, longText.c_str());
    SETLADXOVER(2, 3, 5);
    SIZEFONTTABLEARRAY(1);
    SETFONTNAME(1, "Arial");
    FONTOPTIONS description{};
    description.FontIndex = 1;
    SETDLLDESCRIPTIONZOOM100STRUCTURE(&description);
    SETDLLDESCRIPTIONSTRUCTURE(0, &description);

    const std::string file = saved("cells.lad");
    EXPECT_EQ(i16At(file, 283 + 2 * 11), 2);  // count 12, descriptions
    EXPECT_EQ(i16At(file, 283 + 2 * 16), 1);  // count 17, fonts
    // Cell index: two cells, horizontal (1, 1, 1) before vertical (1, 0, 2).
    EXPECT_EQ(i16At(file, 581), 2);
    EXPECT_EQ(hex(file, 583, 10), "01 00 01 01 00 01 00 00 02 00");
    EXPECT_EQ(hex(file, 593, 3), "00 00 01");  // SymbolPtr 0, LtLine 1
    EXPECT_EQ(hex(file, 593 + 57, 4), "FF FF 00 00");  // SymbolPtr -1, no lines
    const size_t marks = 593 + 2 * 57;
    EXPECT_EQ(hex(file, marks, 6), "00 00 00 00 00 05");
    const size_t texts = marks + 6 + 3060;
    EXPECT_EQ(hex(file, texts, 4), "00 00 2C 01");
    EXPECT_EQ(file.substr(texts + 4, 300), longText);
    const size_t drawing = texts + 4 + 300;
    EXPECT_EQ(i32At(file, 493), static_cast<int32_t>(drawing + 1));
    EXPECT_EQ(hex(file, drawing, 2), "05 00");
    EXPECT_EQ(file.substr(drawing + 2, 5), "Arial");
    EXPECT_EQ(i32At(file, 497), static_cast<int32_t>(drawing + 7 + 1));
    EXPECT_EQ(file.size(), drawing + 7 + 8 + 7440);
}

// As many cells as a file holds (32767 of 200 x 82 x 2), each with its own
// description "D<n>": 581 bytes, the count, 5 + 57 bytes a cell, the
// crossover marks (16400), the panel buttons (3060), the descriptions
// (2 + 1 + digits each: 251030), the empty drawing block, the legend values
// (8) and the sound channels (7440).
TEST_F(DiagramSave, AFullDiagramLaysOutEveryCellAndText) {
    newDiagram(200, 82);
    SIZEDESCRIPTIONTEXTARRAY(32767);
    int32_t stored = 0;
    for (int32_t r = 1; r <= 200 && stored < 32767; ++r)
        for (int32_t c = 1; c <= 82 && stored < 32767; ++c)
            for (int32_t l = 0; l <= 1 && stored < 32767; ++l) {
                SETLADINDEXSYMBOLPTR(r, l, c, -1);
                ++stored;
                SETDESCRIPTIONTEXT(stored, ("D" + std::to_string(stored)).c_str());
            }
    const std::string file = saved("full.lad");
    const size_t cells = 583 + 32767 * 5;
    const size_t texts = cells + 32767 * 57 + 16400 + 3060;
    const size_t drawing = texts + 251030;
    ASSERT_EQ(file.size(), drawing + 8 + 7440);
    EXPECT_EQ(i16At(file, 581), 32767);
    EXPECT_EQ(hex(file, 583, 5), "01 00 00 01 00");         // the first cell: (1, 0, 1)
    EXPECT_EQ(hex(file, cells - 5, 5), "C8 00 00 42 00");   // the last: (200, 0, 66)
    EXPECT_EQ(hex(file, cells + 32766 * 57, 2), "FF FF");  // its symbol, a line
    EXPECT_EQ(hex(file, texts, 4), "02 00 44 31");          // "D1"
    EXPECT_EQ(hex(file, drawing - 8, 2), "06 00");
    EXPECT_EQ(file.substr(drawing - 6, 6), "D32767");
    EXPECT_EQ(i32At(file, 493), static_cast<int32_t>(drawing + 1));
    EXPECT_EQ(i32At(file, 497), static_cast<int32_t>(drawing + 1));
}

TEST_F(DiagramSave, TwentyPanelButtonsWhateverTheArrayHolds) {
    SIZEPANELBUTTONASSIGNMENTARRAY(2);
    PBASSIGNMENT button{};
    std::memset(button.Caption, ' ', sizeof button.Caption);
    std::memcpy(button.Caption, "Start", 5);
    button.Count = 1;
    SETPANELBUTTONSTRUCTURE(1, &button);
    const std::string file = saved("buttons.lad");
    EXPECT_EQ(file.size(), 11091u + 12);
    const size_t first = 581 + 2 + 12;
    EXPECT_EQ(file.substr(first + 153 + 77, 5), "Start");
    EXPECT_EQ(static_cast<int>(file[first + 153 + 152]), 1);
    EXPECT_EQ(file.substr(first + 19 * 153 + 77, 60), std::string(60, ' '));
}

// Nothing a file cannot hold is written: the save is refused with a box and
// Overflow, and the file already there stays as it was.
TEST_F(DiagramSave, ValuesBeyondTheirSixteenBitFieldsRefuseTheSave) {
    struct Case {
        const char* what;
        void (*make)();
        const char* inMessage;
    };
    const Case cases[] = {
        {"count", [] { SIZEDESCRIPTIONTEXTARRAY(32768); }, "more than 32767 descriptions"},
        {"text",
         [] {
             SIZEWIREIDTEXTARRAY(1);
             SETWIREIDTEXT(1, std::string(32768, 'w').c_str());
         },
         "a text longer than 32767 characters"},
        {"cells",
         [] {
             newDiagram(200, 82);  // 32800 cells with a line
             for (int32_t r = 1; r <= 200; ++r)
                 for (int32_t c = 1; c <= 82; ++c)
                     for (int32_t l = 0; l <= 1; ++l) SETLADINDEXLTLINE(r, l, c, 1);
         },
         "more than 32767 cells"},
        {"legend", [] { SETLEGENDWIDTH(40000); }, "a legend larger than 32767 pixels"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        writeBytes(folder.file("keep.lad"), "previous");
        host.clearRecords();
        k.make();
        EXPECT_EQ(save("keep.lad"), 6);
        EXPECT_TRUE(readBytes(folder.file("keep.lad")) == "previous");
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane [Error]");
        EXPECT_NE(host.messageBoxes()[0].text.find(k.inMessage), std::string::npos)
            << host.messageBoxes()[0].text;
    }
}

TEST_F(DiagramSave, AShorterDiagramLeavesNoStaleBytes) {
    SIZEDESCRIPTIONTEXTARRAY(1);
    SETDESCRIPTIONTEXT(1, std::string(5000, 'a').c_str());
    const size_t longer = saved("d.lad").size();
    SIZEDESCRIPTIONTEXTARRAY(0);
    const std::string file = saved("d.lad");
    EXPECT_EQ(file.size(), longer - 5002);
    EXPECT_EQ(file.size(), 11091u + 12);
}

TEST_F(DiagramSave, FileNamesAreUsedAsGiven) {
    int32_t error = 0;
    const std::string name = path(" spaced name.lad ");
    SAVEDIAGRAM(&error, name.c_str(), "", "", "");
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(fs::exists(name));
    EXPECT_FALSE(fs::exists(path("spaced name.lad")));
}

// A name as long as the file system takes (255 bytes) saves and loads back
// like any other, and no temporary file stays beside it.
TEST_F(DiagramSave, TheLongestLegalNameSaves) {
    for (const size_t length : {240u, 241u, 255u}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 4, 'L') + ".lad";
        int32_t error = 0;
        SAVEDIAGRAM(&error, path(name).c_str(), "Long", "", "");
        EXPECT_EQ(error, 0);
        EXPECT_TRUE(host.messageBoxes().empty());
        ASSERT_TRUE(fs::exists(path(name)));
        const Loaded back = load(name);
        EXPECT_EQ(back.error, 0);
        EXPECT_EQ(back.result, 1.06f);
        EXPECT_EQ(back.texts[0].substr(0, 4), "Long");
        for (const auto& entry : fs::directory_iterator(folder.path()))
            EXPECT_EQ(entry.path().filename().string().find(".qvsave-"), std::string::npos) << entry.path();
        fs::remove(path(name));
    }
}

TEST_F(DiagramSave, AFailedOpenAsksRetryOrCancel) {
    host.answerNext(4);  // Retry, then the unattended Cancel
    int32_t error = 0;
    SAVEDIAGRAM(&error, (folder.path() / "gone" / "x.lad").c_str(), "", "", "");
    EXPECT_EQ(error, 76);
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Path not found");
    EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane");
    EXPECT_EQ(host.messageBoxes()[0].style, 5 | 48);  // Retry/Cancel, exclamation
}

TEST_F(DiagramSave, AReadOnlyTargetIsAFailedOpenAndStaysWhole) {
    writeBytes(folder.file("locked.lad"), "precious");
    ::chmod(folder.file("locked.lad").c_str(), 0444);
    int32_t error = 0;
    {
        qv::test::WithoutFileOverride plainUser;
        if (!plainUser.ok()) GTEST_SKIP() << "cannot give up the right to ignore file rights";
        error = save("locked.lad");
    }
    EXPECT_EQ(error, 70);
    EXPECT_EQ(readBytes(folder.file("locked.lad")), "precious");
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Permission denied");
}

// A write that finds no room for the file (a full file system, the file
// size limit, the quota) is told by what left no room, naming the file; the
// old file comes through whole and nothing is left beside it. Where no file
// is left to make (none on the file system, none in the quota), the
// temporary file's making fails: the failed open's question, Retry or
// Cancel, tells the same. A machine that does not allow
// the mount skips that way.
class DiagramSaveWithoutRoom : public DiagramFileTest,
                               public ::testing::WithParamInterface<qv::test::NoRoom> {};

TEST_P(DiagramSaveWithoutRoom, IsToldByWhatLeftNoRoomAndKeepsTheOldFile) {
    const fs::path small = folder.path() / "small";
    fs::create_directory(small);
    const bool openFails =
        GetParam() == qv::test::NoRoom::NoFilesLeft || GetParam() == qv::test::NoRoom::QuotaUsedUp;
    const auto save = [&]() -> std::string {
        host.clearRecords();
        int32_t error = 0;
        SAVEDIAGRAM(&error, (small / "keep.lad").c_str(), "", "", "");
        std::string problems;
        const int32_t kept = GetParam() == qv::test::NoRoom::FileSizeLimit ? 1061
                             : GetParam() == qv::test::NoRoom::QuotaUsedUp ? 1062
                                                                           : 61;
        if (error != kept) problems += "error " + std::to_string(error) + "; ";
        if (readBytes(small / "keep.lad") != "precious") problems += "the old file changed; ";
        if (!qv::test::saveTempFilesIn(small).empty()) problems += "a temporary file was left; ";
        if (host.messageBoxes().size() != 1) return problems + "not one box";
        const auto& box = host.messageBoxes()[0];
        if (box.text != qv::test::noRoomMessage(GetParam(), small / "keep.lad"))
            problems += "told \"" + box.text + "\"; ";
        if (box.caption != (openFails ? "The Quellorvane" : "The Quellorvane [Error]"))
            problems += "caption " + box.caption + "; ";
        if (box.style != ((openFails ? qv::mb::kRetryCancel : qv::mb::kOk) | qv::mb::kIconExclamation))
            problems += "buttons; ";
        return problems;
    };
    qv::test::expectNoProblemWithoutRoom(GetParam(), small, [&] { writeBytes(small / "keep.lad", "precious"); },
                                         save);
}

INSTANTIATE_TEST_SUITE_P(Ways, DiagramSaveWithoutRoom, ::testing::ValuesIn(qv::test::kNoRoomWays),
                         qv::test::NoRoomName());

class PictureSave : public DiagramFileTest {
protected:
    static void addPicture(bool legend, int32_t slot) {
        SYMBOLDRAWEDIT object{};
        object.Type = DOT_PICTURE;
        object.TextIndex = slot;
        if (legend) {
            const int32_t n = GETUBLEGENDOBJECTS() + 1;
            RESIZELEGENDOBJECTARRAY(n);
            SETLEGENDOBJECTSTRUCTURE(n, &object);
        } else {
            const int32_t n = INCREASEDRAWINGOBJECTARRAYPROCEDURE(0, DOT_PICTURE);
            SETDRAWINGOBJECTSTRUCTURE(0, n, &object);
        }
    }
    // The directory follows the legend's values: 581 + 2 + 12 + 3060 + 8,
    // then the legend objects of 36 bytes each.
    static size_t directoryAt(size_t legendObjects, size_t drawingObjects) {
        return 581 + 2 + 12 + 3060 + drawingObjects * (36 + 80) + 8 + legendObjects * 36;
    }
};

TEST_F(PictureSave, SlotsWithPicturesCarryTheirBytesAndTheOthersZero) {
    addPicture(true, 2);
    addPicture(true, 5);  // no picture file for slot 5
    addPicture(true, 0);  // shows no slot
    writeBytes(folder.file("bitmap_2.tmp"), "PICTURE-TWO");
    const std::string file = saved("pictures.lad");
    EXPECT_EQ(i16At(file, 283 + 2 * 23), 2);  // count 24: two objects show a slot
    const size_t directory = directoryAt(3, 0);
    const size_t pictures = directory + 72;
    for (int slot = 1; slot <= 9; ++slot) {
        SCOPED_TRACE(slot);
        const size_t entry = directory + static_cast<size_t>(slot - 1) * 8;
        EXPECT_EQ(i32At(file, entry), slot == 2 ? static_cast<int32_t>(pictures + 1) : 0);
        EXPECT_EQ(i32At(file, entry + 4), slot == 2 ? 11 : 0);
    }
    EXPECT_EQ(file.substr(pictures, 11), "PICTURE-TWO");
    EXPECT_EQ(file.size(), pictures + 11 + 7440);
    EXPECT_FALSE(fs::exists(folder.file("bitmap_5.tmp")));  // nothing is created
}

TEST_F(PictureSave, PicturesOfTheDrawingLayerTravelToo) {
    SIZEDRAWINGOBJECTARRAY(0, 0);
    addPicture(false, 3);
    writeBytes(folder.file("bitmap_3.tmp"), "layer");
    const std::string file = saved("layer.lad");
    EXPECT_EQ(i16At(file, 283 + 2 * 23), 1);
    const size_t directory = directoryAt(0, 1);
    EXPECT_EQ(i32At(file, directory + 16), static_cast<int32_t>(directory + 72 + 1));
    EXPECT_EQ(i32At(file, directory + 20), 5);
    EXPECT_EQ(file.substr(directory + 72, 5), "layer");
}

TEST_F(PictureSave, APictureThatCannotBeReadFailsTheSave) {
    addPicture(true, 4);
    fs::create_directory(folder.file("bitmap_4.tmp"));  // there, but no file to read
    writeBytes(folder.file("keep.lad"), "previous");
    EXPECT_EQ(save("keep.lad"), 75);
    EXPECT_EQ(readBytes(folder.file("keep.lad")), "previous");
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane [Error]");
    // The picture's file is named, not the file being saved.
    EXPECT_EQ(host.messageBoxes()[0].text, "The diagram cannot be saved to the file " + path("keep.lad") +
                                               ":\r\rThe file '" + path("bitmap_4.tmp") +
                                               "' cannot be read: it is a folder, not a regular file.");
}

// The corners a file keeps are those of window 2, worked out from the
// anchors; they stay in memory after the save.
TEST_F(DiagramSave, DrawingObjectsAreSavedWithCornersFromTheirAnchors) {
    const DISPLAY display{60, 50, 0, 0, 95, 95, 95, 95, 1};
    const SYMBOLSIZE size{31, 14, 9, 15};
    SETDLLDISPLAYSTRUCTURE(&display, 2);
    SETDLLSYMBOLSIZESTRUCTURE(&size, 2);
    SIZEDRAWINGOBJECTARRAY(0, 1);
    SYMBOLDRAWEDIT box{};
    box.Type = DOT_RECTANGLE;
    box.X1 = 1;
    SETDRAWINGOBJECTSTRUCTURE(0, 1, &box);
    DRAWINGOBJECTGRIDREFERENCE ref{};
    ref.Rung[0] = 2, ref.Layer[0] = 0, ref.Col[0] = 3, ref.XOffset[0] = 5, ref.YOffset[0] = 7;
    ref.Rung[1] = 1, ref.Layer[1] = 1, ref.Col[1] = 1;
    SETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(1, &ref);
    const std::string file = saved("anchored.lad");
    const size_t object = static_cast<size_t>(i32At(file, 493)) - 1;
    // Vertical cell (2, 3): left 95 + 2 x 59, top 95 + 9 + 49; horizontal
    // cell (1, 1): left 95 + 14 + 15, top 95 + 49 - 15.
    EXPECT_EQ(hex(file, object + 8, 8), "DA 00 A0 00 7C 00 81 00");
    EXPECT_EQ(i32At(file, object + 36), 2);  // the anchor follows its object
    SYMBOLDRAWEDIT after{};
    GETDRAWINGOBJECTSTRUCTURE(0, 1, &after);
    EXPECT_EQ(after.X1, 218);
}

TEST_F(DiagramSave, SavingTidiesTheDiagram) {
    untidyDiagram();
    EXPECT_EQ(save("tidy.lad"), 0);
    EXPECT_EQ(GETUBFONTTABLE(), 1);
    FONTOPTIONS after{};
    GETDLLDESCRIPTIONSTRUCTURE(0, &after);
    EXPECT_EQ(after.FontIndex, 1);
    EXPECT_EQ(GETUBDRAWINGOBJECTS(0), 2);
    EXPECT_EQ(GETUBDRAWINGOBJECTS(2), 2);
    EXPECT_EQ(GETUBDRAWINGTEXT(0), 0);
}

}  // namespace
