// The diagram's file composed and held in memory: the bytes a save writes
// then, taken without changing the diagram, compared and written later.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/engine/store/diagram_file_fixture.h"

namespace {

namespace fs = std::filesystem;
using qv::test::readBytes;
using qv::test::writeBytes;
using qv::test::diagram::DiagramFileTest;

class HeldDiagramFile : public DiagramFileTest {
protected:
    std::string written(int32_t held, const std::string& name) {
        int32_t error = 0;
        SAVEHELDDIAGRAMFILEBYTES(&error, path(name).c_str(), held);
        EXPECT_EQ(error, 0);
        return readBytes(folder.file(name));
    }
};

// Held, the bytes are those the save writes with the same texts; the
// diagram keeps its fonts, objects, texts and corners as they were, so an
// object's number (one being typed into in place) stays its own.
TEST_F(HeldDiagramFile, HoldsTheSavesBytesAndLeavesTheDiagramAsItWas) {
    untidyDiagram();
    const int32_t held = HOLDDIAGRAMFILEBYTES("Pump station", "", "L");
    EXPECT_EQ(GETUBFONTTABLE(), 3);
    FONTOPTIONS format{};
    GETDLLDESCRIPTIONSTRUCTURE(0, &format);
    EXPECT_EQ(format.FontIndex, 3);
    EXPECT_EQ(GETUBDRAWINGOBJECTS(0), 3);
    EXPECT_EQ(GETDRAWINGOBJECTTYPE(0, 3), DOT_RECTANGLE);
    EXPECT_EQ(GETUBDRAWINGTEXT(0), 1);
    SYMBOLDRAWEDIT text{}, box{};
    GETDRAWINGOBJECTSTRUCTURE(0, 1, &text);
    GETDRAWINGOBJECTSTRUCTURE(0, 3, &box);
    EXPECT_EQ(text.TextIndex, 1);
    EXPECT_EQ(text.FontIndex, 3);
    EXPECT_EQ(box.X1, 1);

    const std::string heldBytes = written(held, "held.lad");
    EXPECT_EQ(save("saved.lad", "Pump station", "", "L"), 0);
    EXPECT_TRUE(readBytes(folder.file("saved.lad")) == heldBytes) << "the held file is not the save's";
    EXPECT_EQ(GETUBDRAWINGOBJECTS(0), 2) << "the save itself tidies";
    RELEASEDIAGRAMFILEBYTES(held);
}

// Two files held are the same while the diagram (and the texts) are; a
// change of a cell, of a text or of the zoom of a pane tells them apart or
// not as the file does.
TEST_F(HeldDiagramFile, TwoAreTheSameExactlyWhenTheFileIsTheSame) {
    untidyDiagram();
    const int32_t first = HOLDDIAGRAMFILEBYTES("A", "", "");
    const int32_t again = HOLDDIAGRAMFILEBYTES("A", "", "");
    EXPECT_NE(first, again);
    EXPECT_EQ(SAMEDIAGRAMFILEBYTES(first, again), -1);
    EXPECT_EQ(SAMEDIAGRAMFILEBYTES(first, first), -1);

    SETSCREENZOOMVALUE(0, 0.5f);
    SETSCREENZOOMVALUE(1, 0.7f);
    SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(0);
    const int32_t zoomed = HOLDDIAGRAMFILEBYTES("A", "", "");
    EXPECT_EQ(SAMEDIAGRAMFILEBYTES(first, zoomed), -1) << "the file keeps window 2's geometry alone";

    const int32_t otherText = HOLDDIAGRAMFILEBYTES("B", "", "");
    EXPECT_EQ(SAMEDIAGRAMFILEBYTES(first, otherText), 0);
    SETLADINDEXLTLINE(2, 1, 2, 1);
    const int32_t changed = HOLDDIAGRAMFILEBYTES("A", "", "");
    EXPECT_EQ(SAMEDIAGRAMFILEBYTES(first, changed), 0);
    SETLADINDEXLTLINE(2, 1, 2, 0);
    const int32_t back = HOLDDIAGRAMFILEBYTES("A", "", "");
    EXPECT_EQ(SAMEDIAGRAMFILEBYTES(first, back), -1);

    RELEASEDIAGRAMFILEBYTES(again);
    EXPECT_EQ(SAMEDIAGRAMFILEBYTES(first, again), 0) << "a released file is held no more";
    EXPECT_EQ(SAMEDIAGRAMFILEBYTES(first, 0), 0);
    for (const int32_t held : {first, zoomed, otherText, changed, back}) RELEASEDIAGRAMFILEBYTES(held);
}

// A diagram that cannot be written is held as that failure: never the same
// as another, and written it is told as the save tells it, the file there
// left whole.
TEST_F(HeldDiagramFile, AFailureIsHeldAndToldWhereItIsWritten) {
    SIZEDRAWINGOBJECTARRAY(0, 1);
    SYMBOLDRAWEDIT picture{};
    picture.Type = DOT_PICTURE;
    picture.TextIndex = 4;
    SETDRAWINGOBJECTSTRUCTURE(0, 1, &picture);
    fs::create_directory(folder.file("bitmap_4.tmp"));  // there, but no file to read
    const int32_t failed = HOLDDIAGRAMFILEBYTES("", "", "");
    EXPECT_EQ(SAMEDIAGRAMFILEBYTES(failed, failed), 0);
    EXPECT_TRUE(host.messageBoxes().empty()) << "told only where it is written";
    writeBytes(folder.file("keep.lad"), "previous");
    int32_t error = 0;
    SAVEHELDDIAGRAMFILEBYTES(&error, path("keep.lad").c_str(), failed);
    EXPECT_EQ(error, 75);
    EXPECT_EQ(readBytes(folder.file("keep.lad")), "previous");
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "The diagram cannot be saved to the file " + path("keep.lad") +
                                               ":\r\rThe file '" + path("bitmap_4.tmp") +
                                               "' cannot be read: it is a folder, not a regular file.")
        << "the picture that could not be read is named, not the file saved";
    RELEASEDIAGRAMFILEBYTES(failed);
    error = 0;
    SAVEHELDDIAGRAMFILEBYTES(&error, path("none.lad").c_str(), failed);
    EXPECT_NE(error, 0);
    EXPECT_FALSE(fs::exists(folder.file("none.lad")));
}

// An edit is judged by the save's bytes with what is selected left out:
// the cells' highlight, the objects' status and the group's box are no
// change, while the save itself still writes them. With nothing selected
// the judge's bytes are the save's, a file the undo snapshot can be.
TEST_F(HeldDiagramFile, AnEditIsJudgedWithTheSelectionLeftOut) {
    untidyDiagram();
    SETLADINDEXLTLINE(2, 1, 2, 1);
    SETLADINDEXLTLINE(3, 1, 2, 1);
    const int32_t unselected = HOLDDIAGRAMFILEBYTESFOREDIT("", "", "");
    EXPECT_TRUE(written(unselected, "judged.lad") == saved("saved.lad")) << "nothing selected: the save's bytes";
    const int32_t savedUnselected = HOLDDIAGRAMFILEBYTES("", "", "");

    SETLADINDEXHIGHLIGHT(2, 1, 2, 1);
    SETDRAWINGOBJECTSTATUS(0, 2, 1);
    SETDRAWINGOBJECTSTATUS(0, 1, 16);
    const int32_t selected = HOLDDIAGRAMFILEBYTESFOREDIT("", "", "");
    EXPECT_EQ(SAMEDIAGRAMFILEBYTES(unselected, selected), -1);
    const int32_t savedSelected = HOLDDIAGRAMFILEBYTES("", "", "");
    EXPECT_EQ(SAMEDIAGRAMFILEBYTES(savedUnselected, savedSelected), 0) << "the file itself keeps the selection";
    EXPECT_EQ(SAMEDIAGRAMFILEBYTES(unselected, savedUnselected), 0) << "a judge's bytes and a save's are not mixed";
    EXPECT_EQ(GETLADINDEXHIGHLIGHT(2, 1, 2), 1) << "the diagram keeps its selection";
    EXPECT_EQ(GETDRAWINGOBJECTSTATUS(0, 2), 1);

    SETLADINDEXLTLINE(3, 1, 2, 0);
    const int32_t changed = HOLDDIAGRAMFILEBYTESFOREDIT("", "", "");
    EXPECT_EQ(SAMEDIAGRAMFILEBYTES(selected, changed), 0);
    for (const int32_t held : {unselected, savedUnselected, selected, savedSelected, changed})
        RELEASEDIAGRAMFILEBYTES(held);
}

// A diagram that cannot be written (a picture that cannot be read, a text
// longer than the file holds) is still judged: the same diagram twice is
// the same, a change tells it apart, and what stands in the way is told
// in words that name it, never written as a file.
TEST_F(HeldDiagramFile, ADiagramThatCannotBeWrittenIsJudgedAllTheSame) {
    const auto unwritable = [&](const char* what) {
        SCOPED_TRACE(what);
        const int32_t first = HOLDDIAGRAMFILEBYTESFOREDIT("A", "", "");
        const int32_t again = HOLDDIAGRAMFILEBYTESFOREDIT("A", "", "");
        EXPECT_EQ(SAMEDIAGRAMFILEBYTES(first, again), -1);
        SETLADINDEXLTLINE(2, 1, 3, GETLADINDEXLTLINE(2, 1, 3) == 0 ? 1 : 0);
        const int32_t changed = HOLDDIAGRAMFILEBYTESFOREDIT("A", "", "");
        EXPECT_EQ(SAMEDIAGRAMFILEBYTES(first, changed), 0);
        const int32_t saveHeld = HOLDDIAGRAMFILEBYTES("A", "", "");
        EXPECT_EQ(SAMEDIAGRAMFILEBYTES(saveHeld, saveHeld), 0);
        std::string problem(400, '\0');
        const int32_t error = HELDDIAGRAMFILEPROBLEM(first, problem.data(), static_cast<int32_t>(problem.size()));
        problem.resize(problem.find('\0'));
        EXPECT_NE(error, 0);
        int32_t written = 0;
        SAVEHELDDIAGRAMFILEBYTES(&written, path("judged.lad").c_str(), first);
        EXPECT_EQ(written, error);
        EXPECT_FALSE(fs::exists(folder.file("judged.lad")));
        for (const int32_t held : {first, again, changed, saveHeld}) RELEASEDIAGRAMFILEBYTES(held);
        return problem;
    };

    SIZEDRAWINGOBJECTARRAY(0, 1);
    SYMBOLDRAWEDIT picture{};
    picture.Type = DOT_PICTURE;
    picture.TextIndex = 4;
    SETDRAWINGOBJECTSTRUCTURE(0, 1, &picture);
    fs::create_directory(folder.file("bitmap_4.tmp"));
    EXPECT_EQ(unwritable("a picture not read"),
              "The file '" + path("bitmap_4.tmp") + "' cannot be read: it is a folder, not a regular file.");
    fs::remove(folder.file("bitmap_4.tmp"));

    SIZEDESCRIPTIONTEXTARRAY(1);
    SETDESCRIPTIONTEXT(1, std::string(40000, 'x').c_str());
    EXPECT_EQ(unwritable("a text too long"),
              "The diagram holds a text longer than 32767 characters, which a diagram file cannot store.");

    std::string none(10, '\0');
    const int32_t fine = HOLDDIAGRAMFILEBYTESFOREDIT("A", "", "");
    SETDESCRIPTIONTEXT(1, "short");
    const int32_t writable = HOLDDIAGRAMFILEBYTESFOREDIT("A", "", "");
    EXPECT_EQ(SAMEDIAGRAMFILEBYTES(fine, writable), 0);
    EXPECT_EQ(HELDDIAGRAMFILEPROBLEM(writable, none.data(), 10), 0);
    EXPECT_EQ(none[0], '\0');
    EXPECT_EQ(HELDDIAGRAMFILEPROBLEM(0, none.data(), 10), 52);
    RELEASEDIAGRAMFILEBYTES(fine);
    RELEASEDIAGRAMFILEBYTES(writable);
}

}  // namespace
