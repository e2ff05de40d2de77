/*
 * Tests legends on disk as the user meets them: read as the document being designed or into a
 * diagram's legend, opened, saved and saved under another name. The engine's global arrays hold
 * the legend, the fixture's file and settings hold its state, and two scripted hosts stand in for
 * the program's windows and message boxes. Answers to boxes must be queued before the call that
 * asks. Most tests then compare three things: the bytes on disk, the boxes shown and the recorded
 * calls.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/files/file_utilities.h"
#include "app/files/legend_files.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/files/changed_file_question.h"
#include "tests/app/files/legend_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/no_room.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unreadable_file.h"
#include "tests/support/unwritable_place.h"

using namespace qv::app;
using qv::test::readBytes;
using qv::test::smallLegendFile;
using qv::test::TempFolder;
using qv::test::writeBytes;
namespace mb = qv::mb;

namespace {

// The path and a full stop follow this text in the box.
const char* kUnknownError = "An unknown error has occured while accessing the file ";

// Writes the document's callbacks into one list as short texts, so a test can compare which were
// made and in what order. Clearing the arrays also really empties the engine's drawing layer,
// since the reader fills it next.
class RecordingLegendHost : public LegendDocumentHost {
public:
    void showStatusMessage(int32_t code) override { calls.push_back("status " + std::to_string(code)); }
    void eraseDiagramWindows() override { calls.push_back("erase"); }
    void newDiagramFromDefaults(int32_t flag) override { calls.push_back("new diagram " + std::to_string(flag)); }
    void clearDiagramArrays() override {
        calls.push_back("clear arrays");
        SIZEDRAWINGOBJECTARRAY(0, 0);
        SIZEDRAWINGTEXTARRAY(0, 0);
        SIZEFONTTABLEARRAY(0);
    }
    void newLegend() override { calls.push_back("new legend"); }
    void resetForLegend() override { calls.push_back("reset for legend"); }
    void legendLoaded() override {
        calls.push_back("legend loaded");
        // Lets a test act between the reading of the file and the end of the open.
        if (whenLoaded) whenLoaded();
    }
    void setLegendDesignMode() override { calls.push_back("legend mode"); }
    void addRecentFile(const std::string& path) override { calls.push_back("recent " + path); }
    void showDiagramTitle(const std::string& name) override { calls.push_back("title " + name); }
    void clearDiagramModified() override {
        calls.push_back("unmodified");
        // Recording must not replace the base class's own work, so that is still called.
        LegendDocumentHost::clearDiagramModified();
    }
    void loadBitmapIntoSlot(int32_t slot, const std::string& path) override {
        calls.push_back("bitmap " + std::to_string(slot));
        // The picture's bytes are taken at the moment of the call, as the temporary file may be
        // gone or changed later.
        bitmapFiles.push_back(readBytes(path));
    }
    // A fixed time, so the reference time stored by an open can be compared exactly.
    double secondsSinceMidnight() override { return 4321; }
    FileDialogResult runFileDialog(const FileDialogRequest& request) override {
        calls.push_back("dialog " + std::to_string(request.Kind));
        return dialogAnswer;
    }
    bool has(const std::string& call) const {
        for (const std::string& c : calls)
            if (c == call) return true;
        return false;
    }

    std::vector<std::string> calls;
    std::vector<std::string> bitmapFiles;
    // As it stands by default, the answer counts as a cancelled dialog; a test that wants a name
    // chosen sets Cancel to 0 with a folder and a name.
    FileDialogResult dialogAnswer;
    // Runs once a legend was read, before the open is done.
    std::function<void()> whenLoaded;
};

// Keeps the legends in one folder and the temporary picture files in another, so that counting or
// comparing files in the first is not disturbed by pictures. Engine state is shared by the whole
// process and is set up again before each test.
class LegendFiles : public ::testing::Test {
protected:
    void SetUp() override {
        LIBMAIN(0, 1, 0);
        SETDLLWORKPATH(folder.path().c_str());
        SIZEDLLBITMAPOBJECTARRAY(9);
        // 1 means that a legend is being designed; tests that start from a diagram set it to 0
        // first.
        file.EditMode = 1;
    }

    // Refers to the fixture's own file, settings and host, so what a call changes through the
    // context can be checked there.
    LegendDocumentContext context() {
        return {file, settings, host, work.path().string(), work.path().string()};
    }
    std::string path(const std::string& name) const { return folder.file(name).string(); }

    // The drawing layer of a legend being designed: what the file holds.
    void designSmallLegend() {
        const std::string bytes = smallLegendFile();
        SIZEDRAWINGOBJECTARRAY(0, 3);
        for (int32_t i = 1; i <= 3; ++i) {
            SYMBOLDRAWEDIT_PACKED packed{};
            // Objects count from one in the engine and lie 36 bytes apart in the file: object 3 is
            // at 247 + 72 = 319.
            std::memcpy(&packed, bytes.data() + 247 + 36 * (i - 1), sizeof packed);
            SYMBOLDRAWEDIT object{};
            // The file's packed record has to be widened to the engine's own structure before it
            // can be stored.
            SHORTTOLONGSYMBOLDRAWEDIT(&packed, &object);
            SETDRAWINGOBJECTSTRUCTURE(0, i, &object);
        }
        SIZEDRAWINGTEXTARRAY(0, 1);
        SETDRAWINGTEXT(0, 1, "Pump");
        SIZEFONTTABLEARRAY(1);
        SETFONTNAME(1, "Arial");
        file.LegendFlag = "1";
        // Object 3 shows slot 2, so its picture must lie in the work folder for the writer to find
        // it.
        writeBytes(work.file(BitmapTempFileName(2)), qv::test::kLegendPicture);
    }

    // Another program (a second process) saves the legend with its text 1
    // changed.
    bool otherProgramSaves(const std::string& name, const char* text) {
        // The text is changed in the child process alone; this program keeps its own text, and
        // just the file on disk becomes the other's. The child's exit code is the write's result,
        // so a failed write there makes the function return false.
        const int pid = qv::test::startChild([&] {
            SETDRAWINGTEXT(0, 1, text);
            int32_t result = 0;
            WriteLegendFile(result, path(name), file, host, work.path());
            return result;
        });
        return qv::test::waitChild(pid) == 0;
    }

    // The small legend written to `name` and opened as the document in place
    // of a diagram; the open's error code.
    int32_t openSmallLegend(const std::string& name) {
        writeBytes(folder.file(name), smallLegendFile());
        // Pretends that a diagram is open, so the open takes the whole way into legend design.
        file.EditMode = 0;
        auto c = context();
        // -1 is no result of a successful open, so a 0 afterwards was set by the call.
        int32_t error = -1;
        OpenLegendFile(c, error, path(name));
        return error;
    }

    int32_t write(const std::string& name) {
        int32_t result = 0;
        WriteLegendFile(result, path(name), file, host, work.path());
        return result;
    }

    TempFolder folder, work;
    qv::test::ScriptedHost boxes;
    RecordingLegendHost host;
    DiagramFileState file;
    Settings settings;
};

TEST_F(LegendFiles, WritesTheDrawingLayerByteForByte) {
    designSmallLegend();
    // A picture file no object shows stays out of the file.
    writeBytes(work.file(BitmapTempFileName(5)), "unused");
    EXPECT_EQ(write("small.leg"), 0);
    EXPECT_EQ(readBytes(folder.file("small.leg")), smallLegendFile());
    EXPECT_TRUE(boxes.messageBoxes().empty());
}

TEST_F(LegendFiles, AnEmptyDrawingLayerWritesZeros) {
    SIZEDRAWINGOBJECTARRAY(0, 0);
    SIZEDRAWINGTEXTARRAY(0, 0);
    SIZEFONTTABLEARRAY(0);
    ASSERT_EQ(write("empty.leg"), 0);
    qv::test::ByteBuilder expected;
    expected.text(0, qv::test::legendHeaderBytes()).text(133, std::string(50, ' '));
    // Behind the blank flag come 6 bytes of counts, 8 of bounds, 50 more and the 72 of the
    // directory, all zero: the file ends at 183 + 136 = 319. The directory is written even without
    // pictures.
    expected.fill(183, 6 + 8 + 50 + 72, 0);
    EXPECT_EQ(readBytes(folder.file("empty.leg")), expected.str());
}

TEST_F(LegendFiles, ReadsAsTheDocumentAndSavesTheSameBytesAgain) {
    writeBytes(folder.file("small.leg"), smallLegendFile());
    auto c = context();
    int32_t error = -1;
    // Blanks at a name's ends are its own: padded, it names no file here.
    EXPECT_EQ(ReadLegendFile(c, error, path("small.leg") + " "), 0);
    EXPECT_NE(error, 0);
    // The result is 1 for a legend read and 0 for none, the reverse of the error code beside it.
    ASSERT_EQ(ReadLegendFile(c, error, path("small.leg")), 1);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(GETUBDRAWINGOBJECTS(0), 3);
    SYMBOLDRAWEDIT box{};
    GETDRAWINGOBJECTSTRUCTURE(0, 2, &box);
    EXPECT_EQ(box.Type, DOT_TEXT_BOX);
    EXPECT_EQ(box.X1, 30);
    EXPECT_EQ(box.ForeColor, 0x0000FF);
    char text[16] = {};
    GETDRAWINGTEXT(0, 1, text, sizeof text);
    EXPECT_STREQ(text, "Pump");
    GETFONTNAME(1, text, sizeof text);
    EXPECT_STREQ(text, "Arial");
    // The file pads the flag to 50 characters. As the document's flag it loses the blanks, whereas
    // ReadLegendIntoDiagram hands the padded text on.
    EXPECT_EQ(file.LegendFlag, "1");
    // A picture travels from the file to the slot's temporary file in the work folder, and from
    // there the host loads it.
    EXPECT_EQ(readBytes(work.file(BitmapTempFileName(2))), qv::test::kLegendPicture);
    EXPECT_EQ(host.bitmapFiles, std::vector<std::string>{qv::test::kLegendPicture});
    DIAGRAMSIZE size{};
    GETDLLDIAGRAMSIZESTRUCTURE(&size);
    EXPECT_EQ(size.MaxRungs, 6);
    EXPECT_EQ(size.MaxCols, 24);

    // Writing what was just read must give the same bytes, which covers the fields not compared
    // one by one above.
    ASSERT_EQ(write("again.leg"), 0);
    EXPECT_EQ(readBytes(folder.file("again.leg")), smallLegendFile());
}

TEST_F(LegendFiles, ADocumentWithoutPicturesEndsAfterTheFonts) {
    writeBytes(folder.file("plain.leg"), smallLegendFile(false));
    auto c = context();
    int32_t error = -1;
    // A missing directory is accepted for a legend opened as the document; reading into a diagram
    // refuses the same file.
    ASSERT_EQ(ReadLegendFile(c, error, path("plain.leg")), 1);
    EXPECT_EQ(GETUBDRAWINGOBJECTS(0), 3);
    EXPECT_FALSE(host.has("bitmap 2"));
    EXPECT_TRUE(boxes.messageBoxes().empty());
}

TEST_F(LegendFiles, BadFilesGetTheirMessageAndChangeNothing) {
    std::string wrongKind = smallLegendFile();
    wrongKind.replace(0, 133, qv::test::legendHeaderBytes(1));
    std::string newer = smallLegendFile();
    newer.replace(0, 133, qv::test::legendHeaderBytes(6, 1.01f));
    struct Case {
        const char* name;
        std::string bytes;  // "-" for no file at all
        int32_t code;
        int32_t documentIcon;
        int32_t diagramIcon;
        std::string message;
    };
    const std::string at = path("bad.leg");
    // Both readers give the same codes, and a missing file shares code 4 with an empty one, told
    // apart by the text. The icons differ in one case: for a newer version the diagram's reader
    // uses the information icon.
    const Case cases[] = {
        {"missing", "-", 4, mb::kIconExclamation, mb::kIconExclamation, "The file '" + at + "' could not be found."},
        {"wrong kind", wrongKind, 2, mb::kIconExclamation, mb::kIconExclamation,
         "The file '" + at + "' is not a legend file and cannot be loaded."},
        {"version 1.01", newer, 5, mb::kIconExclamation, mb::kIconInformation,
         "The file you are trying to load was created with a version of The Quellorvane that is newer then the one "
         "you are currently running. You will need to get a more recent version of The Quellorvane before you can "
         "load this file."},
        {"cut in the objects", smallLegendFile().substr(0, 300), 1, mb::kIconExclamation, mb::kIconExclamation,
         "The file '" + at + "' is either not a valid legend file or the file is corrupted."},
        {"empty", "", 4, mb::kIconExclamation, mb::kIconExclamation,
         "The file '" + at + "' is empty and cannot be loaded."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the file of the case before, or the case without a file would find it.
        std::filesystem::remove(at);
        if (c.bytes != "-") writeBytes(at, c.bytes);
        // What is open now must stay.
        SIZEDRAWINGOBJECTARRAY(0, 1);
        SYMBOLDRAWEDIT line{};
        line.Type = DOT_LINE;
        SETDRAWINGOBJECTSTRUCTURE(0, 1, &line);
        // One drawing object and two legend objects, so that the counts checked below show for
        // each array that it was left alone.
        SIZELEGENDOBJECTARRAY(2);
        file.LegendFlag = "1";
        boxes.clearRecords();
        host.calls.clear();

        auto ctx = context();
        int32_t error = 0;
        EXPECT_EQ(ReadLegendFile(ctx, error, at), 0);
        EXPECT_EQ(error, c.code);
        int32_t left = 0, top = 0, width = 0, height = 0;
        std::string flag;
        EXPECT_EQ(ReadLegendIntoDiagram(host, work.path(), error, at, flag, left, top, width, height), 0);
        EXPECT_EQ(error, c.code);

        ASSERT_EQ(boxes.messageBoxes().size(), 2u);
        EXPECT_EQ(boxes.messageBoxes()[0].text, c.message);
        EXPECT_EQ(boxes.messageBoxes()[0].caption, "The Quellorvane 8.0 [Error]");
        EXPECT_EQ(boxes.messageBoxes()[0].style, mb::kOk | c.documentIcon);
        EXPECT_EQ(boxes.messageBoxes()[1].style, mb::kOk | c.diagramIcon);
        EXPECT_EQ(GETUBDRAWINGOBJECTS(0), 1);
        EXPECT_EQ(GETUBLEGENDOBJECTS(), 2);
        EXPECT_EQ(file.LegendFlag, "1");
        // No callback at all may come: a bad file has to be found out before anything on the
        // screen or in the arrays is touched.
        EXPECT_TRUE(host.calls.empty());
    }
}

// A name that holds no legend to read is told with what it holds, by both
// readers, after their own words; Retry is offered only where the file may
// become readable as it stands (one the user may not read), and the open
// document stays.
TEST_F(LegendFiles, ANameThatCannotBeReadIsToldItsReason) {
    using qv::test::Unreadable;
    for (const Unreadable kind : qv::test::kUnreadableKinds) {
        SCOPED_TRACE(qv::test::nameOf(kind));
        boxes.clearRecords();
        const std::string at = path("big.leg");
        // The size given is 64 * 1048576 + 1 = 67108865 bytes, one more than 64 MiB.
        qv::test::UnreadableFile unreadable(at, kind, (size_t{64} << 20) + 1);
        ASSERT_TRUE(unreadable.made());
        const bool retry = kind == Unreadable::NoReadPermission;
        // One answer serves one box, so Cancel is queued again before the second reader.
        if (retry) boxes.answerNext(mb::kIdCancel);
        auto c = context();
        int32_t error = 0;
        EXPECT_EQ(ReadLegendFile(c, error, at), 0);
        EXPECT_EQ(error, 1);
        if (retry) boxes.answerNext(mb::kIdCancel);
        int32_t left = 0, top = 0, width = 0, height = 0;
        std::string flag;
        EXPECT_EQ(ReadLegendIntoDiagram(host, work.path(), error, at, flag, left, top, width, height), 0);
        EXPECT_EQ(error, 1);

        // 7 is for a file that is too large, 70 for one the user may not read, 75 for the other
        // kinds. The document's reader shows the number itself, the diagram's reader a text made
        // from it.
        const int32_t number = kind == Unreadable::TooLarge ? 7 : retry ? 70 : 75;
        const std::string reason =
            "\r\rThe file '" + at + "' cannot be read: " + qv::test::reasonOf(kind, "legend") + ".";
        ASSERT_EQ(boxes.messageBoxes().size(), 2u);
        for (const auto& box : boxes.messageBoxes()) {
            EXPECT_EQ(box.caption, "The Quellorvane 8.0");
            EXPECT_EQ(box.style, (retry ? mb::kRetryCancel : mb::kOk) | mb::kIconExclamation);
        }
        EXPECT_EQ(boxes.messageBoxes()[0].text,
                  "The following error has occured while trying to load a legend file:\r\r    Error Code -" +
                      std::to_string(number) + reason);
        // For 75 the diagram's reader has a sentence of its own without the path; the path then
        // stands just in the reason.
        EXPECT_EQ(boxes.messageBoxes()[1].text,
                  (number == 75 ? std::string("The path specified for the legend file is not valid.")
                                : "The following error has occured while trying to load the legend file " + at +
                                      ":     \r\r" + RunTimeErrorText(number)) +
                      reason);
        EXPECT_TRUE(unreadable.noReaderWaited());
        EXPECT_TRUE(host.calls.empty());
    }
}

// A link at the legend's name that leads to no file is told by both readers
// with the file's name and what stands there, OK alone: a loop as a name
// that holds no legend to read, a link to a file that does not exist as a
// legend not found. The open document stays.
TEST_F(LegendFiles, ALinkThatLeadsToNoFileIsToldWhatStandsThere) {
    using qv::test::Unreadable;
    for (const Unreadable kind : qv::test::kBrokenLinkKinds) {
        SCOPED_TRACE(qv::test::nameOf(kind));
        boxes.clearRecords();
        const std::string at = path("linked.leg");
        qv::test::UnreadableFile link(at, kind);
        ASSERT_TRUE(link.made());
        auto c = context();
        int32_t error = 0;
        EXPECT_EQ(ReadLegendFile(c, error, at), 0);
        const bool loop = kind == Unreadable::LinkLoop;
        // A loop counts as a name that cannot be read, code 1, and a link to nothing as a missing
        // file, code 4.
        EXPECT_EQ(error, loop ? 1 : 4);
        int32_t left = 0, top = 0, width = 0, height = 0;
        std::string flag;
        EXPECT_EQ(ReadLegendIntoDiagram(host, work.path(), error, at, flag, left, top, width, height), 0);
        EXPECT_EQ(error, loop ? 1 : 4);

        const std::string reason = "\r\rThe file '" + at + "' cannot be read: " + qv::test::reasonOf(kind, "legend") + ".";
        const std::string notFound = "The file '" + at + "' could not be found." + reason;
        // The first text is the document reader's and the second the diagram reader's. They differ
        // for the loop alone.
        const std::string texts[2] = {
            loop ? "The following error has occured while trying to load a legend file:\r\r    Error Code -75" + reason
                 : notFound,
            loop ? "The path specified for the legend file is not valid." + reason : notFound};
        ASSERT_EQ(boxes.messageBoxes().size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(boxes.messageBoxes()[i].text, texts[i]);
            EXPECT_EQ(boxes.messageBoxes()[i].style, mb::kOk | mb::kIconExclamation);
        }
        // Telling about the link must not remove or replace it.
        EXPECT_TRUE(std::filesystem::is_symlink(at));
        EXPECT_TRUE(host.calls.empty());
    }
}

// Retry reads the file again: one the user may read meanwhile loads.
TEST_F(LegendFiles, RetryReadsAFileMadeReadableMeanwhile) {
    writeBytes(folder.file("small.leg"), smallLegendFile());
    ::chmod(folder.file("small.leg").c_str(), 0);
    // A user who may ignore file rights would read the file at once and no box would come, so that
    // right is given up first or the test is skipped.
    qv::test::WithoutFileOverride plainUser;
    if (!plainUser.ok()) GTEST_SKIP() << "cannot give up the right to ignore file rights";
    boxes.answerNext(mb::kIdRetry);
    // The rights change while the box is up, before its Retry takes effect, so the second attempt
    // finds a readable file.
    boxes.duringNextBox([&] { ::chmod(folder.file("small.leg").c_str(), 0644); });
    auto c = context();
    int32_t error = -1;
    EXPECT_EQ(ReadLegendFile(c, error, path("small.leg")), 1);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(boxes.messageBoxes().size(), 1u);
}

TEST_F(LegendFiles, IntoTheDiagramTheDirectoryMustBeThere) {
    writeBytes(folder.file("plain.leg"), smallLegendFile(false));
    int32_t error = 0, left = 0, top = 0, width = 0, height = 0;
    std::string flag;
    EXPECT_EQ(ReadLegendIntoDiagram(host, work.path(), error, path("plain.leg"), flag, left, top, width, height), 0);
    // The file is whole and loads as a document, but a diagram's legend needs the picture
    // directory, so it is reported as a corrupted file.
    EXPECT_EQ(error, 1);
    ASSERT_EQ(boxes.messageBoxes().size(), 1u);
    EXPECT_EQ(boxes.messageBoxes()[0].text,
              "The file '" + path("plain.leg") + "' is either not a valid legend file or the file is corrupted.");
    EXPECT_EQ(GETUBLEGENDOBJECTS(), 0);
}

TEST_F(LegendFiles, ReadsIntoTheDiagramsLegend) {
    writeBytes(folder.file("small.leg"), smallLegendFile());
    SIZEDRAWINGOBJECTARRAY(0, 0);
    int32_t error = -1, left = 0, top = 0, width = 0, height = 0;
    std::string flag;
    ASSERT_EQ(ReadLegendIntoDiagram(host, work.path(), error, path("small.leg"), flag, left, top, width, height), 1);
    EXPECT_EQ(error, 0);
    // The caller gets the flag with its blanks, 50 characters in all.
    EXPECT_EQ(flag, "1" + std::string(49, ' '));
    EXPECT_EQ(left, 10);
    EXPECT_EQ(top, 5);
    EXPECT_EQ(width, 131);
    EXPECT_EQ(height, 56);
    EXPECT_EQ(GETUBLEGENDOBJECTS(), 3);
    // Counts the legend objects that show slot 2: just the one picture box.
    EXPECT_EQ(GETTOTALLEGENDBITMAPOBJECTPTR(2), 1);
    EXPECT_EQ(GETUBLEGENDTEXT(), 1);
    EXPECT_EQ(GETUBLEGENDPRETEXT(), 1);
    char text[16] = {};
    GETLEGENDFONTNAME(1, text, sizeof text);
    EXPECT_STREQ(text, "Arial");
    EXPECT_EQ(GETUBDRAWINGOBJECTS(0), 0);  // the drawing layer is not the legend
    // Reading into a diagram loads the picture and does nothing else to the document: no title, no
    // recent file, no clearing.
    EXPECT_EQ(host.calls, std::vector<std::string>{"bitmap 2"});
    EXPECT_EQ(readBytes(work.file(BitmapTempFileName(2))), qv::test::kLegendPicture);
}

// The drawing layer made of `count` picture boxes, showing slots 1..count.
void showDrawingLayerPictures(int32_t count) {
    SIZEDRAWINGOBJECTARRAY(0, count);
    for (int32_t i = 1; i <= count; ++i) {
        SYMBOLDRAWEDIT picture{};
        picture.Type = 13;
        // Picture i shows slot i, so a count of 2 takes slots 1 and 2, and 9 takes them all.
        picture.TextIndex = i;
        SETDRAWINGOBJECTSTRUCTURE(0, i, &picture);
    }
}

// The nine picture slots serve the drawing layer and the legend together.
TEST_F(LegendFiles, ALegendPictureMovesClearOfTheDrawingLayersPictures) {
    writeBytes(folder.file("small.leg"), smallLegendFile());
    // The drawing layer shows pictures in slots 1 and 2.
    showDrawingLayerPictures(2);
    for (int32_t i = 1; i <= 2; ++i)
        writeBytes(work.file(BitmapTempFileName(i)), "drawing layer " + std::to_string(i));
    int32_t error = -1, left = 0, top = 0, width = 0, height = 0;
    std::string flag;
    // The legend's picture is stored under slot 2, which the drawing layer already uses, so the
    // reader has to find it another place.
    ASSERT_EQ(ReadLegendIntoDiagram(host, work.path(), error, path("small.leg"), flag, left, top, width, height), 1);
    EXPECT_EQ(readBytes(work.file(BitmapTempFileName(1))), "drawing layer 1");
    EXPECT_EQ(readBytes(work.file(BitmapTempFileName(2))), "drawing layer 2") << "not overwritten";
    SYMBOLDRAWEDIT legendPicture{};
    GETLEGENDOBJECTSTRUCTURE(3, &legendPicture);
    // The object must follow its picture: TextIndex goes from the file's 2 to 3, and the temporary
    // file and the load use 3 as well.
    EXPECT_EQ(legendPicture.TextIndex, 3) << "the lowest slot neither uses";
    EXPECT_EQ(readBytes(work.file(BitmapTempFileName(3))), qv::test::kLegendPicture);
    EXPECT_EQ(host.calls, std::vector<std::string>{"bitmap 3"});
    EXPECT_TRUE(boxes.messageBoxes().empty());
    EXPECT_EQ(GETNEXTAVAILABLEBITMAPOBJECTPTR(0), 4) << "the legend's slot is taken for the drawing layer too";

    // With every slot shown by the drawing layer the legend's picture is
    // dropped, with the picture message, and nothing is overwritten.
    showDrawingLayerPictures(9);
    // Drops the legend read before, so the second read starts with slots held by the drawing layer
    // alone.
    SIZELEGENDOBJECTARRAY(0);
    ASSERT_EQ(ReadLegendIntoDiagram(host, work.path(), error, path("small.leg"), flag, left, top, width, height), 1);
    GETLEGENDOBJECTSTRUCTURE(3, &legendPicture);
    // Slot 0 stands for no picture. The legend itself still loads and the result stays 1.
    EXPECT_EQ(legendPicture.TextIndex, 0);
    EXPECT_EQ(readBytes(work.file(BitmapTempFileName(2))), "drawing layer 2");
    ASSERT_EQ(boxes.messageBoxes().size(), 1u);
    // Just the start of the message is compared here; the next test checks the whole text.
    EXPECT_EQ(boxes.messageBoxes()[0].text.substr(0, 60),
              std::string("An error has occured while loading one or more of the legends picture boxes.").substr(0, 60));
}

TEST_F(LegendFiles, APictureCutShortShowsNothingAndIsReportedOnce) {
    std::string cut = smallLegendFile();
    // 445 - 2 = 443 bytes: the directory is whole, but three of the picture's five bytes are left.
    cut.resize(cut.size() - 2);
    writeBytes(folder.file("cut.leg"), cut);
    // An older picture in the same slot must be removed, or the legend would show it in place of
    // its own.
    writeBytes(work.file(BitmapTempFileName(2)), "stale");
    int32_t error = -1, left = 0, top = 0, width = 0, height = 0;
    std::string flag;
    ASSERT_EQ(ReadLegendIntoDiagram(host, work.path(), error, path("cut.leg"), flag, left, top, width, height), 1);
    ASSERT_EQ(boxes.messageBoxes().size(), 1u);
    EXPECT_EQ(boxes.messageBoxes()[0].text,
              "An error has occured while loading one or more of the legends picture boxes. Some of the picture "
              "boxes may not appear correctly because of this problem.");
    EXPECT_EQ(boxes.messageBoxes()[0].caption, "The Quellorvane 8.0");
    EXPECT_FALSE(std::filesystem::exists(work.file(BitmapTempFileName(2))));
    // The object stays but is taken off the slot, so nothing refers to a picture that was not
    // loaded.
    EXPECT_EQ(GETTOTALLEGENDBITMAPOBJECTPTR(2), 0);
    EXPECT_TRUE(host.calls.empty());

    boxes.clearRecords();
    auto c = context();
    // The same file as a document: the objects load, and again one box reports the picture.
    ASSERT_EQ(ReadLegendFile(c, error, path("cut.leg")), 1);
    EXPECT_EQ(boxes.messageBoxes().size(), 1u);
    EXPECT_EQ(GETTOTALBITMAPOBJECTPTRPROCEDURE(0, 2), 0);
    EXPECT_EQ(GETUBDRAWINGOBJECTS(0), 3);
}

TEST_F(LegendFiles, OpeningABadFileKeepsTheOpenDiagram) {
    file.EditMode = 0;
    writeBytes(folder.file("bad.leg"), "not a legend");
    auto c = context();
    int32_t error = 0;
    OpenLegendFile(c, error, path("bad.leg"));
    EXPECT_EQ(error, 2);
    EXPECT_EQ(file.EditMode, 0);
    // Just the status text is shown and taken back. The missing "erase" proves that the file is
    // read before the open diagram is given up.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"status 4", "status 0"}));
}

TEST_F(LegendFiles, OpeningALegendMakesItTheNamedDocument) {
    file.EditMode = 0;
    writeBytes(folder.file("small.leg"), smallLegendFile());
    auto c = context();
    int32_t error = -1;
    OpenLegendFile(c, error, path("small.leg"));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(file.EditMode, 1);
    // The order is part of the test. The old diagram is erased and the arrays cleared before the
    // picture is loaded; the name enters the recent list and the title only after the legend was
    // read; the modified mark is cleared after that.
    const std::vector<std::string> expected = {
        "status 4", "erase", "new diagram 0", "reset for legend", "clear arrays", "bitmap 2", "legend loaded",
        "recent " + path("small.leg"), "title small.leg", "unmodified", "legend mode", "status 0"};
    EXPECT_EQ(host.calls, expected);
    EXPECT_EQ(settings.RecentFileUse[kSlotLegend].FileName, "small.leg");
    // The folder is kept with its slash at the end, so folder and name can simply be joined.
    EXPECT_EQ(settings.RecentFileUse[kSlotLegend].Folder, folder.path().string() + "/");
    EXPECT_EQ(file.AutoSaveReferenceTime, 4321);
    EXPECT_EQ(GETUBDRAWINGOBJECTS(0), 3);
}

TEST_F(LegendFiles, AnAutoSavedLegendStaysUnnamed) {
    writeBytes(folder.file("AutoSave.TMP"), smallLegendFile());
    settings.RecentFileUse[kSlotLegend] = {"old.leg", "/somewhere/", ""};
    auto c = context();
    int32_t error = -1;
    OpenLegendFile(c, error, path("AutoSave.TMP"));
    EXPECT_EQ(error, 0);
    // The old name must go, or the next Save would write the recovered legend over old.leg.
    EXPECT_EQ(settings.RecentFileUse[kSlotLegend].FileName, "");
    EXPECT_FALSE(host.has("recent " + path("AutoSave.TMP")));
    EXPECT_TRUE(host.has("title "));
    EXPECT_FALSE(host.has("legend mode"));  // already designing a legend
}

TEST_F(LegendFiles, AnEmptyPathStartsAnEmptyLegend) {
    auto c = context();
    int32_t error = -1;
    OpenLegendFile(c, error, "");
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(host.has("new legend"));
    // Without a path nothing is read, so the steps that prepare for a loaded legend are left out.
    EXPECT_FALSE(host.has("reset for legend"));
}

TEST_F(LegendFiles, SaveWritesToTheKnownFileAndClearsTheChange) {
    designSmallLegend();
    settings.RecentFileUse[kSlotLegend] = {"pump.leg", folder.path().string() + "/", ""};
    // Throughout these tests 1 sets the modified flag and 2 asks for it.
    ACCESSDIAGRAMMODIFIEDFLAG(1);
    auto c = context();
    EXPECT_EQ(SaveLegendFile(c), 0);
    EXPECT_EQ(readBytes(folder.file("pump.leg")), smallLegendFile());
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    // The settings hold a name and a folder, so no Save As dialog may appear.
    EXPECT_FALSE(host.has("dialog 3"));
}

// Two programs with the same legend open: when the other one (a second
// process here) has saved it since this one read or wrote it, a save asks
// first: Cancel keeps both, No saves under another name.
TEST_F(LegendFiles, ASaveAsksBeforeReplacingWhatAnotherProgramSaved) {
    ASSERT_EQ(openSmallLegend("shared.leg"), 0);
    auto c = context();
    ACCESSDIAGRAMMODIFIEDFLAG(1);
    ASSERT_TRUE(otherProgramSaves("shared.leg", "Fan"));
    const std::string theirs = readBytes(folder.file("shared.leg"));
    // Makes sure that the other text is really in the file; without this its absence further down
    // would prove nothing.
    ASSERT_NE(theirs.find("Fan"), std::string::npos);

    boxes.answerNext(mb::kIdCancel);
    EXPECT_EQ(SaveLegendFile(c), -1);
    ASSERT_TRUE(qv::test::askedAboutAnotherProgramsSave(boxes, path("shared.leg")));
    // The third button, Cancel, is the default, so pressing Enter in haste replaces nothing.
    EXPECT_EQ(boxes.messageBoxes()[0].style, mb::kYesNoCancel | mb::kIconExclamation | mb::kDefaultButton3);
    EXPECT_EQ(readBytes(folder.file("shared.leg")), theirs);
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 1);

    host.dialogAnswer.Cancel = 0;
    host.dialogAnswer.RetPath = folder.path().string() + "/";
    host.dialogAnswer.RetName = "mine.leg";
    // No leads to the Save As dialog, whose prepared answer names mine.leg.
    boxes.answerNext(mb::kIdNo);
    EXPECT_EQ(SaveLegendFile(c), 0);
    EXPECT_TRUE(host.has("dialog 3"));
    EXPECT_EQ(readBytes(folder.file("shared.leg")), theirs);
    // The new file holds this program's text, not the one the other program saved.
    EXPECT_EQ(readBytes(folder.file("mine.leg")).find("Fan"), std::string::npos);
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    EXPECT_EQ(SaveLegendFile(c), 0);
    // The two boxes are those answered with Cancel and No. The last save found mine.leg as this
    // program had left it and did not ask.
    EXPECT_EQ(boxes.messageBoxes().size(), 2u) << "our own save is no other program's";
}

// Another program's save that lands while the legend is being opened,
// after the read, is not taken for the file this program read: the next
// save asks.
TEST_F(LegendFiles, AnotherProgramsSaveDuringTheOpenIsAskedAboutOnSave) {
    // The other save lands after the bytes were read but before the open ends. What is remembered
    // about the file must therefore belong to the moment of reading; taken at the end, it would
    // match the other program's file.
    host.whenLoaded = [&] { EXPECT_TRUE(otherProgramSaves("shared.leg", "Fan")); };
    ASSERT_EQ(openSmallLegend("shared.leg"), 0);
    // The hook would run again at each later load, so it is taken off once used.
    host.whenLoaded = nullptr;
    auto c = context();
    const std::string theirs = readBytes(folder.file("shared.leg"));
    ASSERT_NE(theirs.find("Fan"), std::string::npos);

    boxes.answerNext(mb::kIdCancel);
    EXPECT_EQ(SaveLegendFile(c), -1);
    EXPECT_TRUE(qv::test::askedAboutAnotherProgramsSave(boxes, path("shared.leg")));
    EXPECT_EQ(readBytes(folder.file("shared.leg")), theirs);
}

// After New Legend, Save still names the legend opened before and writes
// there. That save checks like any other: another program's save of that
// file is not replaced unasked, and where nobody changed it the user is
// told which file the new legend would replace. Once written, the file is
// the new legend's own.
TEST_F(LegendFiles, ASaveAfterNewLegendAsksBeforeReplacingTheLegendOpenedBefore) {
    ASSERT_EQ(openSmallLegend("shared.leg"), 0);
    auto c = context();
    int32_t error = -1;
    ASSERT_TRUE(otherProgramSaves("shared.leg", "Fan"));
    const std::string theirs = readBytes(folder.file("shared.leg"));

    OpenLegendFile(c, error, "");  // New Legend
    ASSERT_EQ(error, 0);
    // New Legend leaves the name in the settings, which is why a plain Save still aims at the old
    // file.
    ASSERT_EQ(settings.RecentFileUse[kSlotLegend].FileName, "shared.leg");
    SETDRAWINGTEXT(0, 1, "New");
    boxes.answerNext(mb::kIdCancel);
    EXPECT_EQ(SaveLegendFile(c), -1);
    EXPECT_TRUE(qv::test::askedAboutAnotherProgramsSave(boxes, path("shared.leg")));
    EXPECT_EQ(readBytes(folder.file("shared.leg")), theirs);

    // Nobody else changed it: the question names the file it would replace.
    OpenLegendFile(c, error, path("shared.leg"));
    // The file was just read again and is known as it stands. New Legend then parts the document
    // from it, so the question is about another document and not about another program.
    OpenLegendFile(c, error, "");
    SETDRAWINGTEXT(0, 1, "New");
    boxes.clearRecords();
    boxes.answerNext(mb::kIdCancel);
    EXPECT_EQ(SaveLegendFile(c), -1);
    ASSERT_EQ(boxes.messageBoxes().size(), 1u);
    EXPECT_EQ(boxes.messageBoxes()[0].text,
              "Saving now would replace the file '" + path("shared.leg") +
                  "', which holds another document than this one.\r\rYes: replace the file.\rNo: save under "
                  "another name.\rCancel: do not save.");
    EXPECT_EQ(boxes.messageBoxes()[0].style, mb::kYesNoCancel | mb::kIconExclamation | mb::kDefaultButton3);
    EXPECT_EQ(readBytes(folder.file("shared.leg")), theirs);
    boxes.answerNext(mb::kIdYes);
    EXPECT_EQ(SaveLegendFile(c), 0);
    EXPECT_NE(readBytes(folder.file("shared.leg")).find("New"), std::string::npos);
    // After Yes the file belongs to this legend, so saving again must not ask.
    EXPECT_EQ(SaveLegendFile(c), 0);
    EXPECT_EQ(boxes.messageBoxes().size(), 2u) << "the file is the new legend's own now";
}

// A legend file marked read-only is not replaced: the save says so and
// offers another name.
TEST_F(LegendFiles, AFileMarkedReadOnlyOffersAnotherName) {
    designSmallLegend();
    writeBytes(folder.file("locked.leg"), "theirs");
    ::chmod(folder.file("locked.leg").c_str(), 0444);
    settings.RecentFileUse[kSlotLegend] = {"locked.leg", folder.path().string() + "/", ""};
    ACCESSDIAGRAMMODIFIEDFLAG(1);
    auto c = context();
    // No gives -1, nothing written, and the legend stays modified.
    boxes.answerNext(mb::kIdNo);
    EXPECT_EQ(SaveLegendFile(c), -1);
    ASSERT_EQ(boxes.messageBoxes().size(), 1u);
    EXPECT_EQ(boxes.messageBoxes()[0].text, "The file '" + path("locked.leg") +
                                                "' cannot be written: Permission denied.\r\rYes: save under another "
                                                "name.\rNo: do not save.");
    EXPECT_EQ(readBytes(folder.file("locked.leg")), "theirs");
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 1);

    // The four values are not cancelled, folder, name and description. With this description the
    // legend keeps its flag "1", so the new file can match the small legend byte for byte.
    host.dialogAnswer = {0, folder.path().string() + "/", "mine.leg", "<No description was added>"};
    boxes.answerNext(mb::kIdYes);
    EXPECT_EQ(SaveLegendFile(c), 0);
    EXPECT_TRUE(host.has("dialog 3"));
    EXPECT_EQ(readBytes(folder.file("mine.leg")), smallLegendFile());
    // Saving under the other name must leave the read-only file as it was.
    EXPECT_EQ(readBytes(folder.file("locked.leg")), "theirs");
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
}

TEST_F(LegendFiles, AFolderThatIsNotThereAsksRetryOrCancel) {
    designSmallLegend();
    settings.RecentFileUse[kSlotLegend] = {"pump.leg", path("gone") + "/", ""};
    ACCESSDIAGRAMMODIFIEDFLAG(1);
    // Two answers for two attempts: the folder is still missing after Retry, so the box comes
    // again and Cancel ends it.
    boxes.answerNext(mb::kIdRetry);
    boxes.answerNext(mb::kIdCancel);
    auto c = context();
    // A save that failed and was not retried gives 1, unlike the -1 of a save the user turned
    // down.
    EXPECT_EQ(SaveLegendFile(c), 1);
    ASSERT_EQ(boxes.messageBoxes().size(), 2u);
    EXPECT_EQ(boxes.messageBoxes()[1].text,
              "The file " + path("gone") + "/pump.leg" + " is in use by another user or is locked.");
    EXPECT_EQ(boxes.messageBoxes()[1].caption, "The Quellorvane 8.0");
    EXPECT_EQ(boxes.messageBoxes()[1].style, mb::kRetryCancel | mb::kIconExclamation);
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 1);
}

TEST_F(LegendFiles, AFailedWriteKeepsWhatWasThereAndTheChange) {
    designSmallLegend();
    // A folder of that name cannot be replaced by the finished file.
    std::filesystem::create_directory(folder.file("pump.leg"));
    // The file inside shows afterwards that the folder was not emptied or replaced.
    writeBytes(folder.file("pump.leg") / "inside", "kept");
    settings.RecentFileUse[kSlotLegend] = {"pump.leg", folder.path().string() + "/", ""};
    ACCESSDIAGRAMMODIFIEDFLAG(1);
    auto c = context();
    EXPECT_EQ(SaveLegendFile(c), 1);
    ASSERT_EQ(boxes.messageBoxes().size(), 1u);
    EXPECT_EQ(boxes.messageBoxes()[0].text, kUnknownError + path("pump.leg") + ".");
    EXPECT_EQ(readBytes(folder.file("pump.leg") / "inside"), "kept");
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 1);
    size_t files = 0;
    // Counts the entries of the folder: the folder pump.leg alone makes 1.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++files;
    EXPECT_EQ(files, 1u);  // no temporary file left behind
}

TEST_F(LegendFiles, AMissingPictureFileIsReportedButTheRestIsWritten) {
    designSmallLegend();
    std::filesystem::remove(work.file(BitmapTempFileName(2)));
    // The missing picture is reported by code 53, although a legend file was written.
    EXPECT_EQ(write("nopicture.leg"), 53);
    const std::string written = readBytes(folder.file("nopicture.leg"));
    // 445 - 5 = 440: everything except the picture's bytes. Its slot has neither position nor
    // length, so a reader finds an empty slot and not a broken one.
    EXPECT_EQ(written.size(), 440u);  // the directory stays all zeros
    EXPECT_EQ(written.substr(0, qv::test::kLegendDirectoryAt),
              smallLegendFile().substr(0, qv::test::kLegendDirectoryAt));
    EXPECT_EQ(written.substr(qv::test::kLegendDirectoryAt), std::string(72, '\0'));
}

// A Save As that wrote nothing (No to another name for a place that may not
// be written, no retry for a folder that is not there) leaves the legend its
// own file: its title, the name Save writes to and the recent list stay as
// they were, and the next Save writes the old file, unasked, even once the
// declined place could be written.
TEST_F(LegendFiles, ASaveAsThatWroteNothingLeavesTheLegendItsFile) {
    ASSERT_EQ(openSmallLegend("plant.leg"), 0);
    auto c = context();
    for (const qv::test::UnwritablePlace& place : qv::test::kUnwritablePlaces) {
        SCOPED_TRACE(place.what);
        const std::filesystem::path declined = qv::test::makePlace(folder.path(), place, "pump.leg");
        // The text differs from place to place, so finding it in plant.leg proves that this
        // round's save wrote the file.
        const std::string ours = std::string("Ours") + place.folderName;
        SETDRAWINGTEXT(0, 1, ours.c_str());
        ACCESSDIAGRAMMODIFIEDFLAG(1);
        // The open recorded calls of its own, among them "unmodified"; they must go before the
        // checks for missing calls mean anything.
        host.calls.clear();
        boxes.clearRecords();
        // The dialog's description would turn the legend's flag over: a save
        // that wrote nothing keeps the flag the legend's file holds.
        const std::string flag = file.LegendFlag;
        const std::string description = flag == "1" ? "" : "<No description was added>";
        host.dialogAnswer = {0, declined.parent_path().string() + "/", "pump.leg", description};
        boxes.answerNext(mb::kIdNo);  // no other name; no retry
        // The code depends on why the place could not be written, so it is just compared with 0.
        EXPECT_NE(SaveLegendFileAs(c), 0);
        EXPECT_EQ(file.LegendFlag, flag);
        EXPECT_FALSE(boxes.messageBoxes().empty()) << "why nothing was written is told";
        EXPECT_FALSE(host.has("title pump.leg"));
        EXPECT_FALSE(host.has("recent " + declined.string()));
        EXPECT_FALSE(host.has("unmodified"));
        EXPECT_EQ(settings.RecentFileUse[kSlotLegend].FileName, "plant.leg");
        EXPECT_EQ(settings.RecentFileUse[kSlotLegend].Folder, folder.path().string() + "/");

        // From here on a save that still aimed at the declined place would succeed there, and
        // keptAsItWas would show it.
        qv::test::makeWritable(declined, place);
        boxes.clearRecords();
        EXPECT_EQ(SaveLegendFile(c), 0);
        EXPECT_TRUE(boxes.messageBoxes().empty()) << boxes.messageBoxes().front().text;
        // The change was kept through the declined Save As and now reaches the legend's own file.
        EXPECT_NE(readBytes(folder.file("plant.leg")).find(ours), std::string::npos);
        EXPECT_TRUE(qv::test::keptAsItWas(declined, place));
        EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    }
}

TEST_F(LegendFiles, SaveAsTakesTheChosenNameOrNothing) {
    designSmallLegend();
    ACCESSDIAGRAMMODIFIEDFLAG(1);
    auto c = context();
    // Without a name Save becomes Save As, and the untouched dialogAnswer cancels it.
    EXPECT_EQ(SaveLegendFile(c), -1);  // no name yet: Save As, cancelled
    EXPECT_TRUE(host.has("dialog 3"));
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 1);

    host.dialogAnswer = {0, folder.path().string() + "/", "new.leg", "<No description was added>"};
    EXPECT_EQ(SaveLegendFileAs(c), 0);
    EXPECT_EQ(readBytes(folder.file("new.leg")), smallLegendFile());
    // The chosen name becomes the legend's own after the write, and the next plain Save goes
    // there.
    EXPECT_EQ(settings.RecentFileUse[kSlotLegend].FileName, "new.leg");
    EXPECT_TRUE(host.has("title new.leg"));
    EXPECT_TRUE(host.has("recent " + path("new.leg")));
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
}

}  // namespace

// A legend's write that finds no room (a full file system, the file size
// limit, the quota) is no save, as a diagram's: told by what left no room,
// naming the file, the file as it was, the legend still changed and under its own name. A machine that does
// not allow the mount skips that way.
namespace {
class LegendFilesWithoutRoom : public LegendFiles, public ::testing::WithParamInterface<qv::test::NoRoom> {};
}  // namespace

TEST_P(LegendFilesWithoutRoom, AWriteIsNoSave) {
    // A folder of its own takes the legend, so the lack of room can be limited to it.
    const std::filesystem::path small = folder.path() / "small";
    std::filesystem::create_directory(small);
    for (const bool saveAs : {false, true}) {
        SCOPED_TRACE(saveAs ? "Save As" : "Save");
        auto c = context();
        // Puts the legend in place and opens it while there is still room. It runs apart from the
        // save, which alone has to meet the shortage.
        const auto prepare = [&] {
            writeBytes(small / "pump.leg", smallLegendFile());
            file.EditMode = 0;
            int32_t error = -1;
            OpenLegendFile(c, error, (small / "pump.leg").string());
        };
        // Problems are collected in checks and returned as text for expectNoProblemWithoutRoom to
        // judge, instead of being raised here with EXPECT.
        const auto save = [&]() -> std::string {
            qv::test::ChildChecks checks;
            // prepare checks nothing itself, so a failed open is caught here; otherwise a save
            // without a name would look like a refused one.
            checks.expect(settings.RecentFileUse[kSlotLegend].FileName == "pump.leg", "not opened");
            SETDRAWINGTEXT(0, 1, "Changed");
            ACCESSDIAGRAMMODIFIEDFLAG(1);
            // Clears what the open recorded, or its own "unmodified" would count against the save.
            host.calls.clear();
            boxes.clearRecords();
            host.dialogAnswer = {0, small.string() + "/", "new.leg", ""};
            const int32_t result = saveAs ? SaveLegendFileAs(c) : SaveLegendFile(c);
            checks.expect(result != 0, "told as saved");
            checks.expect(readBytes(small / "pump.leg") == smallLegendFile(), "its file changed");
            checks.expect(!std::filesystem::exists(small / "new.leg"), "a new file was made");
            // The unfinished temporary file must be removed as well, since it would keep what
            // little room is left.
            checks.expect(qv::test::saveTempFilesIn(small).empty(), "a temporary file was left");
            checks.expect(ACCESSDIAGRAMMODIFIEDFLAG(2) != 0, "the legend counts as saved");
            checks.expect(!host.has("unmodified") && !host.has("title new.leg"), "the changes were cleared");
            checks.expect(settings.RecentFileUse[kSlotLegend].FileName == "pump.leg", "the name changed");
            // The box has to name the file being written: new.leg for Save As, pump.leg for Save.
            checks.expectToldNoRoom(boxes.messageBoxes(), GetParam(), small / (saveAs ? "new.leg" : "pump.leg"));
            return checks.text();
        };
        qv::test::expectNoProblemWithoutRoom(GetParam(), small, prepare, save);
    }
}

// Runs the test once for each way of having no room, with the name made by NoRoomName.
INSTANTIATE_TEST_SUITE_P(Ways, LegendFilesWithoutRoom, ::testing::ValuesIn(qv::test::kNoRoomWays),
                         qv::test::NoRoomName());
