// Reading "SYMEDIT.DAT" when the editor opens: a wrong check value, a file
// that cannot be read, and the shipped file.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "app/symbol_editor/editor_names.h"
#include "platform/files/app_folders.h"
#include "platform/host/message_box.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"

using namespace qv::app;

namespace {

// The names file with a frame name and a point name of class 3 and the
// given check value.
std::vector<uint8_t> namesFile(float check) {
    // The first index is the class and the second the number of the frame or point. Names not set
    // here stay empty.
    SymbolEditorNames names;
    names.FrameNames[3][1] = "Open";
    names.FrameNames[3][2] = "Closed";
    names.ConnectionPointNames[3][5] = "Left Lead";
    // Encoded as given, so a caller can build a file whose check value is wrong.
    names.CheckValue = check;
    return EncodeSymbolEditorNames(names);
}

void write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    // Binary mode keeps the bytes as they are. The stream closes when the function returns, so the
    // file is complete before a test loads it.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Each test gets a fresh folder, empty names and its own record of message boxes, so any name
// found afterwards came from the load.
class EditorNames : public ::testing::Test {
protected:
    qv::test::ScriptedHost host;
    qv::test::TempFolder folder;
    SymbolEditorNames names;
};

TEST_F(EditorNames, AWrongCheckValueKeepsThePointNamesOnly) {
    std::vector<uint8_t> bytes = namesFile(12345.543f);
    // The last four bytes are the check value: 2C E6 40 46.
    ASSERT_EQ(std::vector<uint8_t>(bytes.end() - 4, bytes.end()), (std::vector<uint8_t>{0x2C, 0xE6, 0x40, 0x46}));
    // The float is stored low byte first, so this changes its exponent: 0x46 to 0x47 makes the
    // value four times as large, about 49382.
    bytes.back() = 0x47;
    write(folder.file("SYMEDIT.DAT"), bytes);
    // A wrong check value is reported, but the load still returns true and the editor can open.
    EXPECT_TRUE(LoadEditorNames(folder.path(), names));
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Error reading file 'SYMEDIT.DAT'.");
    EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane 8.0 [Error]");
    EXPECT_EQ(host.messageBoxes()[0].style, qv::mb::kOk | qv::mb::kIconExclamation);
    // The file did hold "Open" and "Closed"; the failed check empties the frame names, while the
    // point names below survive.
    EXPECT_EQ(names.FrameNames[3][1], "");
    EXPECT_EQ(names.FrameNames[3][2], "");
    EXPECT_EQ(names.ConnectionPointNames[3][5], "Left Lead");
}

TEST_F(EditorNames, AGoodFileIsReadWithoutAWordAndFoundWhateverItsCase) {
    // The lower-case name must be found even where the file system tells case apart.
    write(folder.file("symedit.dat"), namesFile(12345.543f));
    EXPECT_TRUE(LoadEditorNames(folder.path(), names));
    EXPECT_TRUE(host.messageBoxes().empty());
    EXPECT_EQ(names.FrameNames[3][2], "Closed");
}

TEST_F(EditorNames, AFileThatEndsEarlyStopsTheEditor) {
    std::vector<uint8_t> bytes = namesFile(12345.543f);
    // Half the file is gone, the check value at its end included, so this is a failed read and not
    // a failed check: the result is false and the message differs.
    bytes.resize(bytes.size() / 2);
    write(folder.file("SYMEDIT.DAT"), bytes);
    EXPECT_FALSE(LoadEditorNames(folder.path(), names));
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "An unknown error has occured while accessing the file 'SYMEDIT.DAT'. Unable to continue loading the "
              "Symbol Editor.");
}

TEST_F(EditorNames, TheShippedFileNamesEveryFrameOfTheSwitches) {
    // Reads the real data folder instead of the temporary one. ASSERT ends the test here if the
    // load fails, as the names would then mean nothing.
    ASSERT_TRUE(LoadEditorNames(qv::dataFolder(), names));
    EXPECT_TRUE(host.messageBoxes().empty());
    EXPECT_FALSE(names.FrameNames[3][1].empty());
    EXPECT_FALSE(names.FrameNames[3][2].empty());
    EXPECT_FALSE(names.ConnectionPointNames[3][5].empty());
}

}  // namespace
