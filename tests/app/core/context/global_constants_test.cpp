/*
 * These tests spoil a private copy of the data folder and check that start-up ends with the right
 * message boxes, then check some of the built-in tables and font rules. The fixture's SetUp copies
 * the folder and points QUELLORVANE_DATA at the copy; a test then damages a file, calls start()
 * and reads what the host recorded. The damage has to be done before start(), and the box count is
 * asserted before a box is indexed. The undo, colour and font tests need no fixture and call the
 * functions directly.
 */
#include <cstring>
#include <filesystem>

#include "app/core/context/fonts.h"
#include "app/core/context/global_constants.h"
#include "app/core/util/color_schemes.h"
#include "app/core/util/qb_colors.h"
#include "app/shell/window/application.h"
#include "platform/files/app_folders.h"
#include "platform/host/message_box.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/support/unreadable_file.h"

namespace {

using qv::test::ShellTest;
namespace mb = qv::mb;

// A copy of the shipped data folder whose TQXGLB.DAT the test may spoil.
class DataFolderCopy : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A skip inside the base SetUp only returns from that function, so without this check the
        // copy would still be made for a skipped test.
        if (IsSkipped()) return;
        std::filesystem::copy(qv::dataFolder(), data.path(), std::filesystem::copy_options::recursive |
                                                              std::filesystem::copy_options::overwrite_existing);
        dataEnv = std::make_unique<qv::test::ScopedEnv>("QUELLORVANE_DATA", data.path().string());
    }
    std::string globalFile() { return qv::test::readBytes(data.file("TQXGLB.DAT")); }
    void writeGlobalFile(const std::string& bytes) { qv::test::writeBytes(data.file("TQXGLB.DAT"), bytes); }

    qv::test::TempFolder data;
    // Members go in reverse order, so the override ends before the folder it names is removed. The
    // pointer lets the override wait until SetUp has made the copy.
    std::unique_ptr<qv::test::ScopedEnv> dataEnv;
};

TEST_F(DataFolderCopy, ABadCheckValueStopsStartUp) {
    std::string bytes = globalFile();
    // The last four bytes are the check value as a little-endian float, 2C E6 40 46. Clearing the
    // top byte 46 leaves a number close to zero, while the length stays right, so the read gets as
    // far as the check.
    bytes[bytes.size() - 1] = 0;  // 12345.543 no more
    writeGlobalFile(bytes);
    EXPECT_FALSE(start());
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "Error reading file '" + (data.path() / "TQXGLB.DAT").string() + "'. Unable to continue without this file.");
    EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane 8.0 [Error]");
    EXPECT_EQ(host.messageBoxes()[0].style, mb::kOk | mb::kIconStop);
}

TEST_F(DataFolderCopy, AnotherVersionStopsStartUp) {
    std::string bytes = globalFile();
    const float version = 1.2f;
    // The version is the float in the first four bytes, 1.3 in a current file. Length and check
    // value stay good, so the version alone causes the refusal.
    std::memcpy(bytes.data(), &version, 4);
    writeGlobalFile(bytes);
    EXPECT_FALSE(start());
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The file TQXGLB.DAT needs to be updated and will not work with this version of The Quellorvane. "
              "Unable to continue loading the program.");
    EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane 8.0 [Error]");
    EXPECT_EQ(host.messageBoxes()[0].style, mb::kOk | mb::kIconExclamation);
}

TEST_F(DataFolderCopy, AShortFileIsAnUnknownErrorThenTheEnd) {
    // 400 bytes keep the version intact but fall far short of the 19340 that even a file with
    // empty tables takes, so the version passes and the read fails partway.
    writeGlobalFile(globalFile().substr(0, 400));
    EXPECT_FALSE(start());
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "An unknown error has occured while accessing the file '" + (data.path() / "TQXGLB.DAT").string() + "'.");
    EXPECT_EQ(host.messageBoxes()[1].text, "Unable to continue loading The Quellorvane.");
}

// A data file the program may not read, or a folder at its name, is not one
// an update would mend: the start's end says what it met, naming the file;
// met by the read of the global data itself (made unreadable after the
// version was read), it is told the same way, with Retry where the rights
// may change, never as a file in use.
TEST_F(DataFolderCopy, ADataFileThatCannotBeReadIsToldWhy) {
    for (const char* name : {"TQXGLB.DAT", "TQXXYDLL.DAT"}) {
        for (const qv::test::Unreadable kind : {qv::test::Unreadable::NoReadPermission, qv::test::Unreadable::Folder}) {
            SCOPED_TRACE(std::string(name) + ", " + qv::test::nameOf(kind));
            const std::filesystem::path file = data.file(name);
            // Kept so that the file can be put back after each kind of damage; the next round
            // needs an otherwise good folder.
            const std::string bytes = qv::test::readBytes(file);
            const std::string why =
                "The file '" + file.string() + "' cannot be read: " + qv::test::reasonOf(kind, "data file") + ".";
            host.clearRecords();
            {
                std::filesystem::remove(file);
                qv::test::UnreadableFile unreadable(file, kind);
                ASSERT_TRUE(unreadable.made());
                EXPECT_FALSE(start());
            }
            // The name may have been a folder, which remove_all takes with its contents; it also
            // accepts a name that is already gone.
            std::filesystem::remove_all(file);
            qv::test::writeBytes(file, bytes);
            ASSERT_EQ(host.messageBoxes().size(), 1u);
            EXPECT_EQ(host.messageBoxes()[0].text,
                      std::string("The file ") + name +
                          " needs to be updated and will not work with this version of The Quellorvane. Unable to "
                          "continue loading the program.\r\r" + why);
            // The second half calls the reader of the global data directly, so it has no meaning
            // for the other file.
            if (std::string(name) != "TQXGLB.DAT") continue;
            host.clearRecords();
            {
                std::filesystem::remove(file);
                qv::test::UnreadableFile unreadable(file, kind);
                qv::app::ShellState shell;
                // Called without start(), so the version check does not meet the unreadable file
                // first. The failure then comes from the read and gives two boxes, as a short file
                // does, instead of one.
                EXPECT_FALSE(qv::app::InitializeGlobalConstants(shell, data.path()));
            }
            std::filesystem::remove_all(file);
            qv::test::writeBytes(file, bytes);
            ASSERT_EQ(host.messageBoxes().size(), 2u);
            EXPECT_EQ(host.messageBoxes()[0].text, why);
            // The mask drops the icon bits and leaves the set of buttons to compare.
            EXPECT_EQ(host.messageBoxes()[0].style & 0x0f,
                      kind == qv::test::Unreadable::NoReadPermission ? mb::kRetryCancel : mb::kOk);
            EXPECT_EQ(host.messageBoxes()[1].text, "Unable to continue loading The Quellorvane.");
        }
    }
}

TEST_F(DataFolderCopy, AMissingEngineDataFileStopsStartUp) {
    // A missing file gets the same text as an outdated one, with no reason added after it, unlike
    // a file that is there but cannot be read.
    std::filesystem::remove(data.file("TQXXYDLL.DAT"));
    EXPECT_FALSE(start());
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The file TQXXYDLL.DAT needs to be updated and will not work with this version of The Quellorvane. "
              "Unable to continue loading the program.");
}

TEST(GlobalConstants, UndoCaptions) {
    qv::app::UndoState undo;
    qv::app::SetUndoCaptions(undo);
    // Row 0 holds the captions for when there is nothing to undo or redo; column 0 is undo and
    // column 1 redo.
    EXPECT_EQ(undo.Captions[0][0], "Can't Undo");
    EXPECT_EQ(undo.Captions[0][1], "Can't Redo");
    EXPECT_EQ(undo.Captions[9][0], "&Undo Fill With Rung Numbers");
    EXPECT_EQ(undo.Captions[17][1], "&Redo Change Connecting Line Style");
}

TEST(GlobalConstants, OriginalColorsShowEveryLabel) {
    SCHEMEINFO scheme{};
    qv::app::SetOriginalColorScheme(scheme);
    using qv::app::QBColor;
    // The name is padded with blanks. "Original Colors" has 15 characters, so the 16th one
    // compared is the first blank of the padding.
    EXPECT_EQ(qv::app::SchemeName(scheme).substr(0, 16), "Original Colors ");
    EXPECT_FLOAT_EQ(qv::app::SchemeScale(scheme), 1.0f);
    EXPECT_EQ(scheme.Slot[29], QBColor(7));
    EXPECT_EQ(scheme.Slot[13 + 12], QBColor(12));
    EXPECT_EQ(scheme.Slot[48], QBColor(8));
    EXPECT_EQ(scheme.Slot[37], QBColor(15));
    // Switch-group labels: text and background differ and neither is the
    // background of the diagram.
    EXPECT_NE(scheme.Slot[33], scheme.Slot[38]);
    EXPECT_NE(scheme.Slot[33], scheme.Slot[29]);
    // Being listed takes both a name that is not blank and the right check value, so this also
    // proves that the check value was filled in.
    EXPECT_TRUE(qv::app::IsListedScheme(scheme));
}

TEST(Fonts, DefaultFontFollowsThePriorityWhateverTheOrder) {
    using qv::app::SystemFont;
    // Element 0 is an empty placeholder, as the list counts from 1. Courier New wins although
    // Times New Roman stands before it.
    const std::vector<SystemFont> withoutArial{{}, {"Times New Roman", 1}, {"Courier New", 1}, {"Zeta", 1}};
    EXPECT_EQ(qv::app::ChooseDefaultFontName(withoutArial), "Courier New");
    const std::vector<SystemFont> withArial{{}, {"Zeta", 1}, {"ARIAL", 1}};
    // The result has the spelling of the priority list, not the "ARIAL" of the system list. With
    // no preferred font present the first real entry is taken, and with no entry at all "SYSTEM".
    EXPECT_EQ(qv::app::ChooseDefaultFontName(withArial), "Arial");
    EXPECT_EQ(qv::app::ChooseDefaultFontName({{}, {"Zeta", 0}}), "Zeta");
    EXPECT_EQ(qv::app::ChooseDefaultFontName({{}}), "SYSTEM");
    // Blanks and case are ignored, and the index counts the placeholder: Zeta is 1, ARIAL is 2.
    EXPECT_EQ(qv::app::FindFontIndex(withArial, " arial "), 2);
}

TEST(Fonts, TrueTypeAndEmptyNamesOfferFortyDownToSix) {
    const std::vector<qv::app::SystemFont> list{{}, {"Arial", 1}};
    const std::vector<int32_t> sizes = qv::app::BuildFontSizeList(list, "Arial");
    // Every whole size from 40 down to 6 gives 40 - 6 + 1 = 35 entries.
    ASSERT_EQ(sizes.size(), 35u);
    EXPECT_EQ(sizes.front(), 40);
    EXPECT_EQ(sizes.back(), 6);
    EXPECT_EQ(qv::app::BuildFontSizeList(list, ""), sizes);
}

}  // namespace
