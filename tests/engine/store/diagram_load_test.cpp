/*
 * Loads diagram files made byte by byte and checks the returned version, the error code, the
 * message boxes and the engine's state afterwards. Most tests of refused files call openDiagram
 * first, load a broken file over it, and then confirm that the open diagram is still there. Files
 * come from the builders in this code or from versionFile, and one test body is run for five
 * format versions. The engine and the scripted host keep their state between loads, so loops over
 * several cases set both up again or clear the host's records before counting boxes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "tests/engine/store/diagram_bytes.h"
#include "tests/engine/store/diagram_file_fixture.h"
#include "tests/engine/store/diagram_versions.h"
#include "tests/support/privileges.h"
#include "tests/support/unreadable_file.h"

namespace {

namespace fs = std::filesystem;
using namespace qv::test::diagram;
using qv::test::ByteBuilder;
using qv::test::readBytes;
using qv::test::writeBytes;

// Differs from each error code expected here, 0 to 6, so an error variable the load left alone can
// be told from one it set to 0.
constexpr int32_t kUntouched = -77;

// Suits a Fixed whose counts are zero or negative. A positive count would announce a block that
// addEmptyBody does not write, and the reader would take the following bytes for it.
std::string emptyFile(const Fixed& f) {
    ByteBuilder b = fixedPart(f);
    addEmptyBody(b, f);
    return b.str();
}

// Starts from the defaults of a loadable 1.06 file, so each row of a table names just the field it
// spoils.
Fixed fixed(std::function<void(Fixed&)> change) {
    Fixed f;
    change(f);
    return f;
}

// Sorted because a directory iterator gives the names in no fixed order, and the lists are
// compared as a whole.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Works for each pair of length and text calls with these signatures. The buffer has one byte more
// than the length for the terminator, which is taken off again before the text is compared.
std::string textOf(int32_t (*length)(int32_t), int32_t (*get)(int32_t, char*, int32_t), int32_t n) {
    std::string buffer(static_cast<size_t>(length(n)) + 1, '\0');
    get(n, buffer.data(), static_cast<int32_t>(buffer.size()));
    buffer.pop_back();
    return buffer;
}

SOUNDEFFECTCHANNEL channel(int32_t n) {
    SOUNDEFFECTCHANNEL record{};
    GETSOUNDEFFECTCHANNELSTRUCTURE(n, &record);
    return record;
}

class DiagramLoad : public DiagramFileTest {
protected:
    // An open diagram that a failed load must leave as it is, text formats
    // and sound channels included.
    void openDiagram() {
        // Five by five, while versionFile has 3 rungs and 4 columns and the Fixed default is 2 by
        // 2, so a size taken over from a refused file would be noticed.
        newDiagram(5, 5);
        SIZELADSYMBOLARRAY(7);
        SETLADINDEXSYMBOLPTR(2, 1, 2, 3);
        SIZEDESCRIPTIONTEXTARRAY(1);
        SETDESCRIPTIONTEXT(1, "open");
        FONTOPTIONS format{};
        // An unusual size, put in windows 0 and 1 and in the unzoomed format, as a load could
        // overwrite any of the three.
        format.FontSize = 77.0f;
        SETDLLDESCRIPTIONSTRUCTURE(0, &format);
        SETDLLDESCRIPTIONSTRUCTURE(1, &format);
        SETDLLDESCRIPTIONZOOM100STRUCTURE(&format);
        // The record is not loaded and names sound 3, which expectOpenDiagramUntouched looks for
        // in channel 7.
        const std::string record = channelRecord(0, 40, "Open.sel", 3);
        SOUNDEFFECTCHANNEL ch{};
        std::memcpy(&ch, record.data(), sizeof ch);
        SETSOUNDEFFECTCHANNELSTRUCTURE(7, &ch);
        // Taken after all the settings above, since expectSameDiagramSaved compares a later save
        // with these bytes.
        snapshot_ = saved("snapshot.lad");
        // Clears what the preparation left in the host, so a test can expect exactly one box from
        // its own load.
        host.clearRecords();
    }

    // Makes sense only after openDiagram, whose values it looks for: 7 symbols, pointer 3 at cell
    // (2, 1, 2), five rungs, font size 77 and sound 3.
    void expectOpenDiagramUntouched() {
        EXPECT_EQ(GETUBLADSYMBOL(), 7);
        EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 2), 3);
        DIAGRAMSIZE size{};
        GETDLLDIAGRAMSIZESTRUCTURE(&size);
        EXPECT_EQ(size.MaxRungs, 5);
        FONTOPTIONS w0{}, w1{}, unzoomed{};
        GETDLLDESCRIPTIONSTRUCTURE(0, &w0);
        GETDLLDESCRIPTIONSTRUCTURE(1, &w1);
        GETDLLDESCRIPTIONZOOM100STRUCTURE(&unzoomed);
        EXPECT_EQ(w0.FontSize, 77.0f);
        EXPECT_EQ(w1.FontSize, 77.0f);
        EXPECT_EQ(unzoomed.FontSize, 77.0f);
        EXPECT_EQ(channel(7).SoundIndex, 3);
    }
    // Compares complete files, so it also notices a change in parts that the single checks above
    // do not read.
    void expectSameDiagramSaved() { EXPECT_TRUE(saved("after.lad") == snapshot_); }

    std::string snapshot_;
};

// One row of the table below. The bytes are given as a function and are built when the row's turn
// comes.
struct Outcome {
    const char* name;
    std::function<std::string()> bytes;
    float result;
    int32_t error;  // kUntouched: left as the caller set it
};

TEST_F(DiagramLoad, OutcomesOfAFile) {
    // The header has 133 bytes, and a file with fewer gives 2, even one that starts with the old
    // signature. With enough bytes that signature is matched in any letter case and gives 1.0.
    // Versions 1.01 and 1.02 are returned although nothing is loaded, 1.02 with error 6 besides.
    // Kind 101 loads like kind 1. A file cut after the header gives 1.
    const Outcome outcomes[] = {
        {"empty file", [] { return std::string(); }, 0.0f, 4},
        {"bad check value", [] { return emptyFile(fixed([](Fixed& f) { f.checkValue = 1.0f; })); }, 0.0f, 2},
        {"ten bytes", [] { return std::string("THE QUELLO"); }, 0.0f, 2},
        {"dos signature",
         [] { return std::string("tHe QuelLORVANE diagram of the old version") + std::string(200, 'x'); },
         1.0f, kUntouched},
        {"dos signature alone", [] { return std::string("THE QUELLORVANE"); }, 0.0f, 2},
        {"own signature, damaged",
         [] { return emptyFile(fixed([](Fixed& f) { f.checkValue = 0.0f; })); }, 0.0f, 2},
        {"short header", [] { return emptyFile(Fixed{}).substr(0, 100); }, 0.0f, 2},
        {"file kind 3", [] { return emptyFile(fixed([](Fixed& f) { f.fileType = 3; })); }, 0.0f, 2},
        {"file kind 101", [] { return emptyFile(fixed([](Fixed& f) { f.fileType = 101; })); }, 1.06f,
         kUntouched},
        {"version 1.07", [] { return emptyFile(fixed([](Fixed& f) { f.version = 1.07f; })); }, 0.0f, 5},
        {"version not a number",
         [] { return emptyFile(fixed([](Fixed& f) { f.version = std::nanf(""); })); }, 0.0f, 5},
        {"version 1.02", [] { return emptyFile(fixed([](Fixed& f) { f.version = 1.02f; })); }, 1.02f, 6},
        {"version 1.01", [] { return emptyFile(fixed([](Fixed& f) { f.version = 1.01f; })); }, 1.01f,
         kUntouched},
        {"no columns", [] { return emptyFile(fixed([](Fixed& f) { f.cols = 0; })); }, 0.0f, 3},
        {"negative rungs", [] { return emptyFile(fixed([](Fixed& f) { f.rungs = -1; })); }, 0.0f, 3},
        {"truncated", [] { return emptyFile(Fixed{}).substr(0, 3000); }, 0.0f, 1},
    };
    for (const Outcome& o : outcomes) {
        SCOPED_TRACE(o.name);
        // Called again for each row, because the row with file kind 101 does load and replaces the
        // open diagram.
        SetUp();
        openDiagram();
        const Loaded loaded = loadBytes(o.bytes(), kUntouched);
        EXPECT_EQ(loaded.result, o.result);
        EXPECT_EQ(loaded.error, o.error);
        // A result of 1.06 is the one case here in which the file took the open diagram's place.
        // Rows that return 1.0, 1.01 or 1.02 must leave it alone as well.
        if (o.result != 1.06f) expectOpenDiagramUntouched();
    }
}

TEST_F(DiagramLoad, AMissingFileGivesFourAndCreatesNothing) {
    // Taken before the load, so that a file the load created under the missing name or beside it
    // would show up in the comparison.
    const std::vector<std::string> before = namesIn(folder.path());
    const Loaded loaded = load("nothing here.lad", kUntouched);
    EXPECT_EQ(loaded.result, 0.0f);
    EXPECT_EQ(loaded.error, 4);
    EXPECT_EQ(namesIn(folder.path()), before);
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(DiagramLoad, AnEmptyFileIsNotDeleted) {
    writeBytes(folder.file("empty.lad"), "");
    // The same code as for a missing file; the difference is that the file must still be there
    // afterwards.
    EXPECT_EQ(load("empty.lad").error, 4);
    EXPECT_TRUE(fs::exists(folder.file("empty.lad")));
}

TEST_F(DiagramLoad, AMissingFolderAsksRetryOrCancel) {
    // The folder is missing here and not just the file: that gives error 1 and a box, where a
    // missing file in an existing folder gives 4 and no box.
    std::string name = (folder.path() / "gone" / "x.lad").string();
    int32_t error = 0;
    char t[3][51] = {};
    EXPECT_EQ(LOADDIAGRAM(&error, name.data(), t[0], t[1], t[2]), 0.0f);
    EXPECT_EQ(error, 1);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Path not found");
    // Retry and Cancel buttons (5) with the warning icon (48).
    EXPECT_EQ(host.messageBoxes()[0].style, 5 | 48);
    EXPECT_FALSE(fs::exists(folder.path() / "gone"));
}

// A name that holds no diagram to read is named with its reason, and the
// open diagram stays. Retry is offered only where trying again can help:
// a folder, a pipe or a device stays what it is.
TEST_F(DiagramLoad, ANameThatCannotBeReadIsNamedWithItsReason) {
    using qv::test::Unreadable;
    for (const Unreadable kind : qv::test::kUnreadableKinds) {
        SCOPED_TRACE(qv::test::nameOf(kind));
        // Each kind gets a fresh engine, and openDiagram clears the boxes of the kind before, so
        // the count of one holds for each pass.
        SetUp();
        openDiagram();
        // Positions in a diagram file are 32-bit: no diagram is larger.
        qv::test::UnreadableFile file(folder.file("plant.lad"), kind, uint64_t{1} << 31);
        // Stops here if the case could not be set up, since the load would then be judged on a
        // different file.
        ASSERT_TRUE(file.made());
        const Loaded loaded = load("plant.lad");
        EXPECT_EQ(loaded.error, 1);
        EXPECT_EQ(loaded.result, 0.0f);
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        const auto& box = host.messageBoxes()[0];
        // The second half of the text is the same for all kinds; the switch below checks the words
        // in front of it and the buttons.
        const std::string reason =
            "\r\rThe file '" + path("plant.lad") + "' cannot be read: " + qv::test::reasonOf(kind, "ladder diagram") + ".";
        // Missing permission offers Retry, because the user can change it while the box is open. A
        // file too large and the remaining kinds get a box with OK alone.
        switch (kind) {
        case Unreadable::NoReadPermission:
            EXPECT_EQ(box.text, "Permission denied" + reason);
            EXPECT_EQ(box.style, 5 | 48);
            break;
        case Unreadable::TooLarge:
            EXPECT_EQ(box.text,
                      "An unknown error has occured while accessing the file " + path("plant.lad") + ":\r\nOut of memory" + reason);
            EXPECT_EQ(box.style, 0 | 48);
            break;
        default:
            EXPECT_EQ(box.text, "Path/file access error" + reason);
            EXPECT_EQ(box.style, 0 | 48);
            break;
        }
        // Opening a pipe for reading blocks until something opens it for writing, so a load that
        // simply opened the name could hang the program.
        EXPECT_TRUE(file.noReaderWaited());
        expectOpenDiagramUntouched();
    }
}

// A link at the diagram's name that leads to no file: a loop is named with
// what stands there and OK alone, where it was a path error to retry for
// ever; a link to a file that does not exist is a missing file, which the
// program tells (with the same reason). The open diagram stays.
TEST_F(DiagramLoad, ALinkThatLeadsToNoFileIsToldWhatStandsThere) {
    using qv::test::Unreadable;
    for (const Unreadable kind : qv::test::kBrokenLinkKinds) {
        SCOPED_TRACE(qv::test::nameOf(kind));
        SetUp();
        openDiagram();
        qv::test::UnreadableFile link(folder.file("plant.lad"), kind);
        ASSERT_TRUE(link.made());
        const Loaded loaded = load("plant.lad");
        EXPECT_EQ(loaded.result, 0.0f);
        // A loop gives error 1 and a box; a link whose target is absent gives 4 without a box,
        // just as a missing file does.
        if (kind == Unreadable::LinkLoop) {
            EXPECT_EQ(loaded.error, 1);
            ASSERT_EQ(host.messageBoxes().size(), 1u);
            EXPECT_EQ(host.messageBoxes()[0].text, "Path/file access error\r\rThe file '" + path("plant.lad") +
                                                       "' cannot be read: it is a loop of symbolic links.");
            EXPECT_EQ(host.messageBoxes()[0].style, 0 | 48);
        } else {
            EXPECT_EQ(loaded.error, 4);
            EXPECT_TRUE(host.messageBoxes().empty());
        }
        // The link itself must survive: a load may neither delete it nor put a file in its place.
        EXPECT_TRUE(fs::is_symlink(folder.file("plant.lad")));
        expectOpenDiagramUntouched();
    }
}

// Retry reads the file again: one the user may now read loads.
TEST_F(DiagramLoad, RetryReadsAFileMadeReadableMeanwhile) {
    // Written before its rights are taken away, while the test can still create it.
    writeBytes(folder.file("plant.lad"), versionFile(1.06f));
    ::chmod(folder.file("plant.lad").c_str(), 0);
    // A privileged user may read a file whatever its mode says. Without giving that up, the first
    // attempt would succeed and no box would appear.
    qv::test::WithoutFileOverride plainUser;
    if (!plainUser.ok()) GTEST_SKIP() << "cannot give up the right to ignore file rights";
    // Reply 4 is Retry. The mode is changed while the box is up, so the attempt that follows the
    // reply finds a readable file.
    host.answerNext(4);
    host.duringNextBox([&] { ::chmod(folder.file("plant.lad").c_str(), 0644); });
    const Loaded loaded = load("plant.lad");
    EXPECT_EQ(loaded.result, 1.06f);
    // One box, so the second attempt went through without asking again.
    EXPECT_EQ(host.messageBoxes().size(), 1u);
}

TEST_F(DiagramLoad, AReadOnlyDiagramOpensAndNothingIsWritten) {
    // The folder is made read-only as well as the file, so a load that needed to create a file
    // beside the diagram would fail.
    const fs::path locked = folder.path() / "locked";
    fs::create_directory(locked);
    writeBytes(locked / "ro.lad", versionFile(1.06f));
    ::chmod((locked / "ro.lad").c_str(), 0444);
    ::chmod(locked.c_str(), 0555);
    // Declared outside the block so that the result outlives the limited rights, which end with
    // the block. The folder's mode is put back on both ways out, as its contents could not be
    // deleted while it is read-only.
    Loaded loaded;
    {
        qv::test::WithoutFileOverride plainUser;
        if (!plainUser.ok()) {
            ::chmod(locked.c_str(), 0755);
            GTEST_SKIP() << "cannot give up the right to ignore file rights";
        }
        loaded = load("locked/ro.lad");
    }
    ::chmod(locked.c_str(), 0755);
    EXPECT_EQ(loaded.result, 1.06f);
    EXPECT_EQ(loaded.error, 0);
    // Nothing but the diagram itself: no temporary or lock file stayed beside it.
    EXPECT_EQ(namesIn(locked), std::vector<std::string>{"ro.lad"});
}

// The box names the file as the file system spells it, whatever letters
// its name holds, and with the blanks at its ends.
TEST_F(DiagramLoad, ADamagedFileIsNamedAsTheFileSystemSpellsIt) {
    // 2000 bytes reach well past the 133 of the header, so the file is recognised as a diagram and
    // then found to be damaged.
    const std::string damaged = versionFile(1.06f).substr(0, 2000);
    // Both names hold letters outside ASCII, written as UTF-8 bytes, and the first has a blank at
    // each end that must not be trimmed.
    for (const std::string name : {" P\xc3\xbcmpe.lad ", "\xd0\xa1\xd1\x85\xd0\xb5\xd0\xbc\xd0\xb0.lad"}) {
        SCOPED_TRACE(name);
        // Without this the second name would find two boxes.
        host.clearRecords();
        writeBytes(folder.file(name), damaged);
        EXPECT_EQ(load(name).error, 1);
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        EXPECT_EQ(host.messageBoxes()[0].text,
                  "The file '" + path(name) + "' is either not a valid ladder diagram file or the file is corrupted.");
    }
}

TEST_F(DiagramLoad, ADamagedFileIsReportedAndLeavesTheOpenDiagram) {
    openDiagram();
    const Loaded loaded = loadBytes(versionFile(1.06f).substr(0, 2000));
    EXPECT_EQ(loaded.result, 0.0f);
    EXPECT_EQ(loaded.error, 1);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    // The file named as it is spelt, and said to be damaged, not a run-time error's words.
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The file '" + path("in.lad") + "' is either not a valid ladder diagram file or the file is corrupted.");
    EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane [Error]");
    // The warning icon with OK alone, since reading a damaged file again would not help.
    EXPECT_EQ(host.messageBoxes()[0].style, 48);
    expectOpenDiagramUntouched();
    expectSameDiagramSaved();
}

// Every prefix of a whole file is refused without harm.
TEST_F(DiagramLoad, EveryTruncationIsRefused) {
    // Opened once for the whole loop and not per length, so even a small change left by one of the
    // many refused loads is still there to be found at the end.
    openDiagram();
    const std::string whole = versionFile(1.06f);
    for (size_t length = 0; length < whole.size(); ++length) {
        const Loaded loaded = loadBytes(whole.substr(0, length));
        // No bytes give 4, 1 to 132 bytes are less than a header and give 2, and from 133 on the
        // header is whole and the missing rest gives 1.
        const int32_t expected = length == 0 ? 4 : length < 133 ? 2 : 1;
        ASSERT_EQ(loaded.error, expected) << length;
        ASSERT_EQ(loaded.result, 0.0f) << length;
    }
    expectOpenDiagramUntouched();
    expectSameDiagramSaved();
}

TEST_F(DiagramLoad, FileNamesAreUsedAsGiven) {
    writeBytes(folder.file(" spaced name.lad "), versionFile(1.06f));
    std::string name = path(" spaced name.lad ");
    const std::string given = name;
    int32_t error = 0;
    char t[3][51] = {};
    EXPECT_EQ(LOADDIAGRAM(&error, name.data(), t[0], t[1], t[2]), 1.06f);
    // The engine receives the caller's own buffer and must not trim the name in it.
    EXPECT_EQ(name, given);
    writeBytes(folder.file("trimmed.lad"), versionFile(1.06f));
    name = path(" trimmed.lad");  // the blank is part of the name
    EXPECT_EQ(LOADDIAGRAM(&error, name.data(), t[0], t[1], t[2]), 0.0f);
    EXPECT_EQ(error, 4);
}

TEST_F(DiagramLoad, BytesBeyondTheEndAreIgnored) {
    EXPECT_EQ(loadBytes(versionFile(1.06f) + std::string(500, '\x7f')).result, 1.06f);
    // The two symbols of versionFile arrived, so the extra bytes did not disturb the reading.
    EXPECT_EQ(GETUBLADSYMBOL(), 2);
}

// Offsets within versionFile(1.06f): 581 fixed part, 19 power point, 24
// transformer, the cell count at 624.
TEST_F(DiagramLoad, IndexesAndLengthsThatPointNowhereAreRefusedAsADamagedFile) {
    // Numbers are stored low byte first. The counts begin at 283, after the header and three texts
    // of 50 bytes, so count 5, the symbols, lies 8 bytes further on. After the cell count at 624
    // come the cell's rung at 626, its layer at 628 and its column at 629. The value 4 is refused
    // as a rung because the diagram has three.
    const struct {
        const char* name;
        std::function<void(std::string&)> apply;
    } damages[] = {
        {"cell beyond the last rung", [](std::string& b) { b[626] = 4; }},
        {"cell in layer 2", [](std::string& b) { b[628] = 2; }},
        {"cell in column 0", [](std::string& b) { b[629] = 0; }},
        {"negative cell count", [](std::string& b) { b[624] = b[625] = '\xff'; }},
        {"negative symbol count", [](std::string& b) { b[283 + 8] = b[283 + 9] = '\xff'; }},
        {"more symbols than bytes", [](std::string& b) { b[283 + 9] = 0x7f; }},
        {"size beyond the file", [](std::string& b) { b[489] = b[491] = 0x7f; }},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.name);
        SetUp();
        openDiagram();
        // A fresh copy for each row, so one damage is tested at a time.
        std::string bytes = versionFile(1.06f);
        d.apply(bytes);
        const Loaded loaded = loadBytes(bytes);
        EXPECT_EQ(loaded.error, 1);
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        EXPECT_EQ(host.messageBoxes()[0].text, "The file '" + path("in.lad") +
                                                   "' is either not a valid ladder diagram file or the file is corrupted.");
        expectOpenDiagramUntouched();
    }
}

// Adds the version as a parameter and keeps the helpers of DiagramLoad.
class VersionLoad : public DiagramLoad, public ::testing::WithParamInterface<float> {};

// Expectations that depend on the version switch at 1.04 (multi-cell symbols), 1.05 (switch groups
// and the geometry of window 2) and 1.06 (sound channels).
TEST_P(VersionLoad, ReadsEveryBlockOfTheVersion) {
    const float version = GetParam();
    FONTOPTIONS window1{};
    // Set before the load and read near the end, to show that the file's formats do not reach
    // window 1.
    window1.FontSize = 55.0f;
    SETDLLDESCRIPTIONSTRUCTURE(1, &window1);
    const Loaded loaded = loadBytes(versionFile(version), kUntouched);
    ASSERT_EQ(loaded.result, version);
    // A successful load leaves the caller's error variable alone and does not set it to 0.
    EXPECT_EQ(loaded.error, kUntouched);
    EXPECT_EQ(loaded.texts[0], "Pump station");
    EXPECT_EQ(loaded.texts[1], "");
    EXPECT_EQ(loaded.texts[2], "1");
    EXPECT_TRUE(host.messageBoxes().empty());

    DIAGRAMSIZE size{};
    GETDLLDIAGRAMSIZESTRUCTURE(&size);
    EXPECT_EQ(size.MaxRungs, 3);
    EXPECT_EQ(size.MaxCols, 4);
    EXPECT_EQ(GETUBLADINDEX(1), 3);
    EXPECT_EQ(GETUBLADINDEX(3), 4);

    LADINDEX coil{}, sw{};
    GETLADINDEX(1, 1, 2, &coil);
    GETLADINDEX(2, 0, 3, &sw);
    EXPECT_EQ(coil.SymbolPtr, 1);
    EXPECT_EQ(coil.LtLine, 1);
    EXPECT_EQ(coil.DescriptionPtr, 1);
    EXPECT_EQ(coil.Status, 5);
    // A negative status must keep its sign on the way from the packed record.
    EXPECT_EQ(sw.Status, -2);
    EXPECT_EQ(sw.LtWirePtr, 1);
    EXPECT_EQ(sw.RbTerminalPtr, 1);
    // Switch groups come with version 1.05; in older files the second assignment is expected to be
    // 0.
    EXPECT_EQ(sw.Assignment2Ptr, version >= 1.05f ? 1 : 0);
    EXPECT_EQ(GETLADXOVER(2, 3), 1);
    // The neighbour of the marked position is checked too, as marks read with rungs and columns
    // swapped or shifted by one would land elsewhere.
    EXPECT_EQ(GETLADXOVER(2, 2), 0);

    POWERPOINT point{};
    GETPOWERPOINTSTRUCTURE(1, &point);
    EXPECT_EQ(point.PowerType, 3);
    EXPECT_EQ(point.ColorIndex, 12);
    XFMR transformer{};
    GETXFMRSTRUCTURE(1, &transformer);
    EXPECT_EQ(transformer.Style, 4);
    EXPECT_EQ(std::string(transformer.Label[0], 2), "X1");
    EXPECT_EQ(GETUBLADDRAW(), 2);
    EXPECT_EQ(GETLADDRAWPTRSEND(1), 2);
    EXPECT_EQ(GETLADSYMBOLCLASSTYPE(2), 2);
    // Looks up the assignment by the position of the switch cell read above.
    EXPECT_EQ(GETASSIGNMENTINDEXFROMCHILDPOSITION(2, 0, 3), 1);
    EXPECT_EQ(GETCOMMONPOINTINDEXNUMBER(3, 1, 4), 2);
    EXPECT_EQ(GETUBCOMMONPOINTPTR(), 1);
    PBASSIGNMENT button{};
    GETPANELBUTTONSTRUCTURE(0, &button);
    EXPECT_EQ(std::string(button.Caption, 5), "Start");
    EXPECT_EQ(textOf(GETDESCRIPTIONTEXTLENGTH, GETDESCRIPTIONTEXT, 1), "Pump");
    EXPECT_EQ(textOf(GETWIREIDTEXTLENGTH, GETWIREIDTEXT, 1), "W1");
    EXPECT_EQ(textOf(GETTERMINALIDTEXTLENGTH, GETTERMINALIDTEXT, 1), "T1");
    EXPECT_EQ(textOf(GETFONTNAMELENGTH, GETFONTNAME, 1), "Arial");
    EXPECT_EQ(GETUBFONTTABLE(), 1);

    SYMBOLDRAWEDIT note{};
    GETDRAWINGOBJECTSTRUCTURE(0, 1, &note);
    EXPECT_EQ(note.Type, 10);
    EXPECT_EQ(GETUBDRAWINGOBJECTS(2), 1);
    // The anchors come from the corners (100, 120) and (180, 140) in window
    // 2's geometry: window 0's in files before 1.05 (cells 60 x 50, margin
    // 95), the file's own later (61 x 51, margin 96, symbols 33).
    DRAWINGOBJECTGRIDREFERENCE ref{};
    GETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(1, &ref);
    using Anchor = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>;
    // Compared as one tuple, so a mismatch prints the complete anchor. The first corner shows the
    // margin at work: 100 - 96 = 4 with the file's own geometry and 100 - 95 = 5 with that of
    // window 0.
    const Anchor first{ref.Rung[0], ref.Layer[0], ref.Col[0], ref.XOffset[0], ref.YOffset[0]};
    const Anchor second{ref.Rung[1], ref.Layer[1], ref.Col[1], ref.XOffset[1], ref.YOffset[1]};
    if (version >= 1.05f) {
        EXPECT_EQ(first, Anchor(1, 0, 1, 4, 14));
        EXPECT_EQ(second, Anchor(1, 0, 2, 24, 34));
    } else {
        EXPECT_EQ(first, Anchor(1, 0, 1, 5, 16));
        EXPECT_EQ(second, Anchor(1, 1, 2, -3, 11));
    }
    EXPECT_EQ(GETDRAWINGTEXTLENGTH(0, 1), 4);
    EXPECT_EQ(GETLEGENDWIDTH(), 300);
    EXPECT_EQ(GETLEGENDYOFS(), 20);
    EXPECT_EQ(textOf(GETLEGENDTEXTLENGTH, GETLEGENDTEXT, 1), "Title");
    EXPECT_EQ(textOf(GETLEGENDPRETEXTLENGTH, GETLEGENDPRETEXT, 1), "Title");
    // Text and earlier text are both "Title", so a freshly loaded legend does not count as
    // modified.
    EXPECT_EQ(ISLEGENDTEXTMODIFIED(), 0);
    EXPECT_EQ(textOf(GETLEGENDFONTNAMELENGTH, GETLEGENDFONTNAME, 1), "Courier New");

    // Below 1.04 the file has no multi-cell blocks, and all three arrays must end with bound 0.
    EXPECT_EQ(GETUBMULTICELLSYMBOLS(), version >= 1.04f ? 1 : 0);
    EXPECT_EQ(GETUBDRAWINGOBJECTS(1), version >= 1.04f ? 1 : 0);
    EXPECT_EQ(GETUBMULTICELLSYMBOLOBJECTINFO(), version >= 1.04f ? 1 : 0);
    if (version >= 1.04f) {
        MULTICELLSYMBOLOBJECTINFO info{};
        GETMULTICELLSYMBOLOBJECTINFOSTRUCTURE(1, &info);
        EXPECT_EQ(info.X1.Pixels, 5);
        EXPECT_EQ(info.FlowColored, 1);
    }
    EXPECT_EQ(GETUBSWITCHGROUP(), version >= 1.05f ? 2 : 0);
    EXPECT_EQ(GETUBSWITCHGROUPPTRS(), version >= 1.05f ? 1 : 0);

    // Older files kept window 0's geometry in window 2's place.
    DISPLAY d0{}, d2{};
    GETDLLDISPLAYSTRUCTURE(&d0, 0);
    GETDLLDISPLAYSTRUCTURE(&d2, 2);
    EXPECT_EQ(d0.CellSizeX, 60);
    EXPECT_EQ(d2.CellSizeX, version >= 1.05f ? 61 : 60);
    SYMBOLSIZE s1{}, s2{};
    GETDLLSYMBOLSIZESTRUCTURE(&s1, 1);
    GETDLLSYMBOLSIZESTRUCTURE(&s2, 2);
    EXPECT_EQ(s1.Size, 15);
    // 33 is window 2's own size in the file; older versions take the 31 of window 0.
    EXPECT_EQ(s2.Size, version >= 1.05f ? 33 : 31);
    XOVER xover{};
    GETDLLXOVERSTRUCTURE(&xover);
    EXPECT_EQ(xover.Connection, 1);

    // The unzoomed formats come from the file; windows 0 and 1 keep theirs.
    FONTOPTIONS unzoomed{}, w1{}, wire{};
    GETDLLDESCRIPTIONZOOM100STRUCTURE(&unzoomed);
    GETDLLDESCRIPTIONSTRUCTURE(1, &w1);
    GETDLLWIREIDZOOM100STRUCTURE(&wire);
    EXPECT_EQ(unzoomed.FontSize, 10.0f);
    EXPECT_EQ(unzoomed.FontIndex, 1);
    EXPECT_EQ(w1.FontSize, 55.0f);
    EXPECT_EQ(wire.BoxWidth[2], 33);

    if (version >= 1.06f) {
        // Restored as stored, not loaded; a channel without a sound stays empty.
        const SOUNDEFFECTCHANNEL three = channel(3);
        EXPECT_EQ(three.Loaded, 0);
        EXPECT_EQ(three.Volume, 80);
        EXPECT_EQ(three.SoundIndex, 4);
        // These bytes are carried through unread, so the filler must come back exactly.
        EXPECT_EQ(three.Reserved[0], 0xAB);
        EXPECT_EQ(channel(5).Volume, 0);
        EXPECT_EQ(channel(5).Reserved[0], 0);
        EXPECT_EQ(coil.SoundEffectIndex, 9);
    } else {
        // A file before 1.06 has no channel block. The first twelve channels then get these sounds
        // from the standard library at volume 100, without being loaded.
        const int32_t expected[] = {1, 2, 7, 15, 16, 13, 14, 8, 9, 17, 18, 21};
        for (int32_t ch = 1; ch <= 20; ++ch) {
            SCOPED_TRACE(ch);
            const SOUNDEFFECTCHANNEL record = channel(ch);
            EXPECT_EQ(record.SoundIndex, ch <= 12 ? expected[ch - 1] : 0);
            EXPECT_EQ(record.Volume, ch <= 12 ? 100 : 0);
            EXPECT_EQ(record.Loaded, 0);
            // The name fills its 52 bytes with blanks and has no terminator, so the full field is
            // compared. Channels 13 to 20 hold zero bytes instead.
            EXPECT_EQ(std::string(record.LibraryName, 52),
                      ch <= 12 ? padded("Standard Library.sel", 52) : std::string(52, '\0'));
        }
        // The cell's sound comes from its class type in these files; from 1.06 on the stored
        // number, 9 in this cell, is kept.
        EXPECT_EQ(coil.SoundEffectIndex, 6);  // relay coil
        EXPECT_EQ(sw.SoundEffectIndex, 3);    // switch
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionLoad, ::testing::Values(1.0f, 1.03f, 1.04f, 1.05f, 1.06f));

TEST_F(DiagramLoad, OlderFilesSetChannelsByClassTypeAndKeepOthers) {
    // A 1.05 file whose cells carry a light, a motor and a contact.
    Fixed f;
    f.version = 1.05f;
    f.rungs = 1;
    f.cols = 3;
    // Count 5 is the number of symbols; it has to match the three records written below.
    f.counts[5] = 3;
    ByteBuilder b = fixedPart(f);
    b.addI16(3);
    // First the positions of all cells, then their records in the same order: rung 1, layer 1,
    // columns 1 to 3.
    for (int16_t c = 1; c <= 3; ++c) b.addI16(1).addU8(1).addI16(c);
    for (int16_t c = 1; c <= 3; ++c) {
        LADINDEX_PACKED cell{};
        cell.SymbolPtr = c;
        // All three start with sound 9, so a 9 afterwards means the cell was left alone and any
        // other number means it was set.
        cell.SoundEffectIndex = 9;
        addRecord(b, cell);
    }
    // The class types of a light, a motor and a contact, in the order in which the cells point to
    // them.
    for (uint8_t type : {4, 18, 10}) {
        LADSYMBOL_PACKED symbol{};
        symbol.ClassType = type;
        addRecord(b, symbol);
    }
    // One crossover mark for each position of the 1 by 3 diagram. No channel records follow the
    // legend sizes, as the version is below 1.06.
    b.addZeros(3);
    addPanelButtons(b);
    b.addZeros(8);
    ASSERT_EQ(loadBytes(b.str()).result, 1.05f);
    EXPECT_EQ(GETLADINDEXSOUNDEFFECTINDEX(1, 1, 1), 0);   // indicator light
    EXPECT_EQ(GETLADINDEXSOUNDEFFECTINDEX(1, 1, 2), 11);  // motor
    EXPECT_EQ(GETLADINDEXSOUNDEFFECTINDEX(1, 1, 3), 9);   // contact: unchanged
}

TEST_F(DiagramLoad, AnOlderCellNamingNoSymbolIsRefused) {
    openDiagram();
    Fixed f;
    f.version = 1.05f;
    f.rungs = 1;
    f.cols = 1;
    ByteBuilder b = fixedPart(f);
    b.addI16(1).addI16(1).addU8(1).addI16(1);
    LADINDEX_PACKED cell{};
    // In these older files a cell's sound is found through its symbol, so a pointer past the
    // symbols cannot be followed and the file is refused.
    cell.SymbolPtr = 4;  // no symbols at all
    addRecord(b, cell);
    b.addZeros(1);
    addPanelButtons(b);
    b.addZeros(8);
    EXPECT_EQ(loadBytes(b.str()).error, 1);
    expectOpenDiagramUntouched();
}

TEST_F(DiagramLoad, NegativeSwitchGroupCountsMeanNone) {
    Fixed f;
    f.version = 1.05f;
    // A negative number of switch groups is read as none, unlike a negative number of cells or
    // symbols, which makes the file damaged.
    f.counts[10] = -1;
    f.counts[11] = -1;
    EXPECT_EQ(loadBytes(emptyFile(f)).result, 1.05f);
    EXPECT_EQ(GETUBSWITCHGROUP(), 0);
}

// A 1.06 file with 30 objects of multi-cell symbols and one symbol whose
// items 3 and 7 reach beyond them.
std::string multiCellFile(int32_t itemThreeFirst) {
    // Count 18 is the multi-cell symbols and 19 their objects, so valid item ranges end at 30.
    Fixed f;
    f.counts[18] = 1;
    f.counts[19] = 30;
    ByteBuilder b = fixedPart(f);
    b.addI16(0);
    b.addZeros(4);
    addPanelButtons(b);
    b.addZeros(8);
    MULTICELLSYMBOL symbol{};
    symbol.ColStart = symbol.RungStart = symbol.Width = 1;
    // Item 0 also points past 30 and must stay as it is. Item 7 passes the end by one, while item
    // 8 ends exactly at 30 and is still valid.
    symbol.Items[0] = {50, 60};
    symbol.Items[3] = {itemThreeFirst, 45};
    symbol.Items[7] = {2, 31};
    symbol.Items[8] = {1, 30};
    addRecord(b, symbol);
    // All objects of 36 bytes first, then the 52-byte record of each. Zeroes will do, as the test
    // looks at the ranges only.
    b.addZeros(30 * 36 + 30 * 52);
    for (int i = 0; i < 20; ++i) b.addText(std::string(372, '\0'));
    return b.str();
}

TEST_F(DiagramLoad, ItemRangesBeyondTheObjectsAreEmptiedWithOneBox) {
    ASSERT_EQ(loadBytes(multiCellFile(40)).result, 1.06f);
    MULTICELLSYMBOL symbol{};
    GETMULTICELLSYMBOLSTRUCTURE(1, &symbol);
    // First is cleared as well as Last, so the item is empty and does not keep half of its old
    // range.
    EXPECT_EQ(symbol.Items[3].First, 0);
    EXPECT_EQ(symbol.Items[3].Last, 0);
    EXPECT_EQ(symbol.Items[7].Last, 0);
    EXPECT_EQ(symbol.Items[8].Last, 30);
    EXPECT_EQ(symbol.Items[0].First, 50);  // the base picture is left alone
    // Two items were emptied, but the user is told once.
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "This file appears to have corrupt information. An attempt will be made to restore the file. "
              "Some items in your diagram may have been lost due to this corruption.");
    EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane Error");
    EXPECT_EQ(host.messageBoxes()[0].style, 0);
}

// Fonts: a table of five names without "Arial"; the description format
// names font 12, a drawing-layer text box font 9, and the text box of the
// item that covered cell (1, 1, 1) shows names font 7.
std::string fontFile(uint8_t shownItem) {
    Fixed f;
    f.rungs = 1;
    f.cols = 1;
    f.counts[15] = 1;
    // Five names, so index 5 is the last valid one: format 1 below uses it and keeps it, while 12
    // in format 0 is beyond the table.
    f.counts[17] = 5;
    f.counts[18] = 1;
    f.counts[19] = 2;
    f.formats[0].FontIndex = 12;
    f.formats[1].FontIndex = 5;
    ByteBuilder b = fixedPart(f);
    b.addI16(1).addI16(1).addU8(1).addI16(1);
    LADINDEX_PACKED covered{};
    // A negative pointer marks a cell covered by a multi-cell symbol. The first test point then
    // holds the number of the item it shows.
    covered.SymbolPtr = -4;
    covered.TestPointPtr[0] = shownItem;
    addRecord(b, covered);
    b.addZeros(1);
    addPanelButtons(b);
    SYMBOLDRAWEDIT_PACKED box{};
    box.Type = 10;
    box.FontIndex = 9;
    addRecord(b, box);
    b.addZeros(80);
    for (const char* name : {"Symbol", "Courier New", "Times New Roman", "Wingdings", "Tahoma"})
        addTextElement(b, name);
    b.addZeros(8);
    MULTICELLSYMBOL symbol{};
    symbol.ColStart = symbol.RungStart = symbol.Width = 1;
    // Item 2 consists of object 2 alone, the text box written below. A shown item of 2 therefore
    // leads to that box.
    symbol.Items[2] = {2, 2};
    addRecord(b, symbol);
    SYMBOLDRAWEDIT_PACKED line{};
    // Object 1 has the same invalid font as the text box but is a line, to show that only the kind
    // of object decides.
    line.Type = 2;
    line.FontIndex = 7;
    addRecord(b, line);
    box.FontIndex = 7;
    addRecord(b, box);
    b.addZeros(2 * 52);
    for (int i = 0; i < 20; ++i) b.addText(std::string(372, '\0'));
    return b.str();
}

TEST_F(DiagramLoad, FontsBeyondTheTableBecomeArialWithOneBox) {
    FONTOPTIONS w1{};
    // The same invalid index as in the file, in a window the load does not check.
    w1.FontIndex = 12;
    SETDLLDESCRIPTIONSTRUCTURE(1, &w1);
    ASSERT_EQ(loadBytes(fontFile(2)).result, 1.06f);
    // "Arial" was not among the five names, so it is added as the sixth and the invalid indexes
    // point to it.
    EXPECT_EQ(GETUBFONTTABLE(), 6);
    EXPECT_EQ(textOf(GETFONTNAMELENGTH, GETFONTNAME, 6), "Arial");
    FONTOPTIONS unzoomed{}, w0{}, window1{}, wire{};
    GETDLLDESCRIPTIONZOOM100STRUCTURE(&unzoomed);
    GETDLLDESCRIPTIONSTRUCTURE(0, &w0);
    GETDLLDESCRIPTIONSTRUCTURE(1, &window1);
    GETDLLWIREIDZOOM100STRUCTURE(&wire);
    EXPECT_EQ(unzoomed.FontIndex, 6);
    EXPECT_EQ(w0.FontIndex, 6);
    EXPECT_EQ(window1.FontIndex, 12);  // window 1 is not part of the check
    // Index 5 is the last name of the original table and remains valid.
    EXPECT_EQ(wire.FontIndex, 5);
    SYMBOLDRAWEDIT object{};
    GETDRAWINGOBJECTSTRUCTURE(0, 1, &object);
    EXPECT_EQ(object.FontIndex, 6);
    GETDRAWINGOBJECTSTRUCTURE(1, 1, &object);
    EXPECT_EQ(object.FontIndex, 7);  // not a text box
    GETDRAWINGOBJECTSTRUCTURE(1, 2, &object);
    EXPECT_EQ(object.FontIndex, 6);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "One or more font types in the diagram were invalid. The fonts have been changed to use the "
              "font 'Arial'.");
    EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane Error");
}

// A drawing layer of three objects whose second is of the given type: type
// 0, no kind at all, is what a new object's drag ended by Escape left.
std::string drawingLayerFile(int16_t middleType) {
    Fixed f;
    f.counts[15] = 3;
    ByteBuilder b = fixedPart(f);
    b.addI16(0);
    b.addZeros(4);
    addPanelButtons(b);
    const int16_t types[] = {3, middleType, 2};
    for (int16_t i = 0; i < 3; ++i) {
        SYMBOLDRAWEDIT_PACKED object{};
        object.Type = types[i];
        // Left edges at 20, 30 and 40, which tell the three objects apart after one is dropped.
        object.X1 = static_cast<int16_t>(20 + 10 * i);
        object.Y1 = 20;
        object.X2 = static_cast<int16_t>(60 + 10 * i);
        object.Y2 = 50;
        object.LineWidth = 1;
        object.Status = 1;
        addRecord(b, object);
        b.addZeros(sizeof(DRAWINGOBJECTGRIDREFERENCE));
    }
    b.addZeros(8);
    for (int i = 0; i < 20; ++i) b.addText(std::string(372, '\0'));
    return b.str();
}

// An object of no kind in a file is left out as the reader leaves out every
// invalid drawing object, without a word; the objects after it move up with
// their places, and a save writes none.
TEST_F(DiagramLoad, ADrawingObjectOfNoKindIsLeftOut) {
    ASSERT_EQ(loadBytes(drawingLayerFile(0)).result, 1.06f);
    ASSERT_EQ(GETUBDRAWINGOBJECTS(0), 2);
    // Type and left edge of the first and third objects.
    const int32_t kept[][2] = {{3, 20}, {2, 40}};
    for (int32_t n = 1; n <= 2; ++n) {
        // Works out the corners again from the object's anchor. If the objects moved up but their
        // anchors did not, the second would get the place of the dropped one, 30 and not 40.
        SETDRAWINGOBJECTVALUESFROMGRIDREFERENCE(2, n);
        SYMBOLDRAWEDIT object{};
        GETDRAWINGOBJECTSTRUCTURE(0, n, &object);
        EXPECT_EQ(object.Type, kept[n - 1][0]) << n;
        EXPECT_EQ(object.X1, kept[n - 1][1]) << n;
    }
    EXPECT_TRUE(host.messageBoxes().empty());
    // Saves the cleaned diagram and loads it again, so an invalid object written by the save would
    // be dropped or counted here.
    ASSERT_EQ(loadBytes(saved("again.lad")).result, 1.06f);
    EXPECT_EQ(GETUBDRAWINGOBJECTS(0), 2);
    // Its neighbours of a kind load whole.
    ASSERT_EQ(loadBytes(drawingLayerFile(17)).result, 1.06f);
    EXPECT_EQ(GETUBDRAWINGOBJECTS(0), 3);
}

TEST_F(DiagramLoad, ACoveredCellShowingNoItemIsRefused) {
    openDiagram();
    // Item 26 does not exist. This is refused as damage, not repaired with a box as an invalid
    // font or item range is.
    EXPECT_EQ(loadBytes(fontFile(26)).error, 1);
    expectOpenDiagramUntouched();
}

// A 1.06 file whose legend shows pictures in slots 2 and 4; slot 4's
// picture is empty and slot 6 is marked absent.
std::string pictureFile() {
    // The same picture record serves the drawing layer and the legend; its TextIndex names the
    // slot.
    Fixed f;
    f.counts[15] = 1;
    f.counts[21] = 2;
    f.counts[24] = 2;
    f.counts[22] = 1;
    ByteBuilder b = fixedPart(f);
    b.addI16(0);
    b.addZeros(4);
    addPanelButtons(b);
    SYMBOLDRAWEDIT_PACKED picture{};
    picture.Type = 13;
    picture.TextIndex = 2;
    addRecord(b, picture);  // a drawing-layer picture of slot 2
    b.addZeros(80);
    b.addZeros(8);
    addRecord(b, picture);
    picture.TextIndex = 4;
    addRecord(b, picture);
    addTextElement(b, "after the objects");
    // Nine pairs of position and size, one for each slot from 1 on. Position 0 means that no
    // picture is there.
    b.addI32(0).addI32(0);
    // Slot 2 has five bytes. They do not stand at 999: a position other than 0 marks the picture
    // as present, and the bytes are read in order after the table.
    b.addI32(999).addI32(5);
    b.addI32(0).addI32(0);
    // Slot 4 is present with size 0, so it gets a file without contents.
    b.addI32(1).addI32(0);
    b.addI32(0).addI32(0);
    b.addI32(0).addI32(999);  // slot 6: no position, so no bytes
    for (int i = 0; i < 3; ++i) b.addI32(0).addI32(0);
    // The bytes of slot 2, the one picture that has some.
    b.addText("ABCDE");
    for (int i = 0; i < 20; ++i) b.addText(std::string(372, '\0'));
    return b.str();
}

TEST_F(DiagramLoad, LegendPicturesGoBackIntoTheirFiles) {
    // An earlier file of slot 4; its contents must go, although the new picture brings no bytes to
    // write over them.
    writeBytes(folder.file("bitmap_4.tmp"), "old picture");
    ASSERT_EQ(loadBytes(pictureFile()).result, 1.06f);
    EXPECT_EQ(readBytes(folder.file("bitmap_2.tmp")), "ABCDE");
    EXPECT_TRUE(fs::exists(folder.file("bitmap_4.tmp")));
    EXPECT_EQ(readBytes(folder.file("bitmap_4.tmp")), "");  // size 0 copies nothing
    EXPECT_FALSE(fs::exists(folder.file("bitmap_6.tmp")));
    EXPECT_EQ(textOf(GETLEGENDTEXTLENGTH, GETLEGENDTEXT, 1), "after the objects");
    EXPECT_TRUE(host.messageBoxes().empty());
}

// Another diagram's pictures are still in the work folder: a slot this
// file marks absent (6) or never names (7) must not show them.
TEST_F(DiagramLoad, NoSlotKeepsAPictureTheFileDoesNotHold) {
    // Slot 6 has a size but no position in the file, and slot 7 has neither, so both leftovers
    // must be removed.
    writeBytes(folder.file("bitmap_6.tmp"), "another diagram's picture");
    writeBytes(folder.file("bitmap_7.tmp"), "another diagram's picture");
    ASSERT_EQ(loadBytes(pictureFile()).result, 1.06f);
    EXPECT_FALSE(fs::exists(folder.file("bitmap_6.tmp")));
    EXPECT_FALSE(fs::exists(folder.file("bitmap_7.tmp")));
    EXPECT_EQ(readBytes(folder.file("bitmap_2.tmp")), "ABCDE");
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(DiagramLoad, APictureThatCannotBeWrittenIsReportedAndUnlinked) {
    // Changed before the load, so that creating the picture files fails while the diagram itself
    // can be read.
    SETDLLWORKPATH((folder.path() / "no such folder").c_str());
    ASSERT_EQ(loadBytes(pictureFile()).result, 1.06f);
    // Slots 2 and 4 each report once, the second although it is empty, as its file has to be
    // created too.
    ASSERT_EQ(host.messageBoxes().size(), 2u);  // one per picture
    EXPECT_EQ(host.messageBoxes()[0].text,
              "An error has occured while loading one or more of the legends picture boxes. Some of the "
              "picture boxes may not appear correctly because of this problem.");
    EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane");
    // The drawing-layer picture now names slot 0, where it named slot 2 in the file.
    EXPECT_EQ(GETTOTALBITMAPOBJECTPTRPROCEDURE(0, 2), 0);
    EXPECT_EQ(GETTOTALBITMAPOBJECTPTRPROCEDURE(0, 0), 1);
    EXPECT_EQ(GETTOTALLEGENDBITMAPOBJECTPTR(2), 1);  // the legend keeps naming its slot
}

TEST_F(DiagramLoad, APictureBeyondTheFileIsRefused) {
    openDiagram();
    std::string bytes = pictureFile();
    // Takes off the 20 channel records of 372 bytes and then three bytes more, so the size of 5
    // given for slot 2 reaches past the end of the file.
    bytes.resize(bytes.size() - 20 * 372 - 3);  // "ABCDE" cut to two bytes
    EXPECT_EQ(loadBytes(bytes).error, 1);
    expectOpenDiagramUntouched();
}

}  // namespace
