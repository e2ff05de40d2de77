/*
 * Checks the side files a DOS import needs: the symbol names, the title block template and the
 * symbol library. Small builders produce a valid names file and template, and the tests then
 * shorten or alter them to see what is refused. Accepted data is followed into the engine's
 * drawing and symbol arrays. These arrays are global, so set-up empties them and the expected
 * indexes count from there. Error messages are collected by a scripted host instead of being
 * shown.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/files/dos_support_files.h"
#include "app/symbols/library/symbol_extract.h"
#include "engine/rungcore.h"
#include "platform/files/app_folders.h"
#include "tests/app/symbols/library_test_support.h"
#include "tests/support/byte_builder.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"

using namespace qv::app;
using qv::test::ByteBuilder;
using qv::test::TempFolder;
using qv::test::writeBytes;

namespace {

ByteBuilder namesFile() {
    ByteBuilder b;
    // The leading number is the highest code, so 3 is followed by four names, 0 to 3, each with
    // its length in front. Entry 0 is empty.
    b.addI16(3);
    for (const std::string name : {"", "Head A", "Head B", "Relay Coil"})
        b.addI16(static_cast<int16_t>(name.size())).addText(name);
    return b;
}

// One line object with text 2, and texts 1..6 as placeholders.
ByteBuilder legendFile() {
    ByteBuilder b;
    // Both numbers are highest indexes: objects 0 and 1, texts 0 to 6. An object takes 36 bytes,
    // and object 0 is an unused, zeroed one.
    b.addI16(1).addI16(6);
    b.addZeros(36);
    // The last four values are X1, Y1, X2 and Y2; the title block test expects them moved but with
    // the same width and height.
    b.addI16(0).addI16(0).addI16(0).addU8(10).addU8(0).addI16(10).addI16(20).addI16(30).addI16(40);
    b.addI16(0).addI16(12).addI16(0).addI16(2).addI16(0).addI16(1).addI32(0).addI32(0);
    for (int k = 0; k <= 6; ++k) {
        const std::string text = k == 0 ? "" : "P" + std::to_string(k);
        b.addI16(static_cast<int16_t>(text.size())).addText(text);
    }
    return b;
}

class DosSupportFiles : public ::testing::Test {
protected:
    // The engine has to be started and its data file loaded before its arrays are sized. Size 0
    // leaves no entries in use, so the first symbol, object or text added gets number 1.
    void SetUp() override {
        LIBMAIN(0, 1, 0);
        ASSERT_EQ(LOADDLLDATAFILE((qv::dataFolder() / "TQXXYDLL.DAT").c_str()), 1);
        SIZELADSYMBOLARRAY(0);
        SIZELADDRAWPTRSARRAY(0);
        SIZELADDRAWARRAY(0);
        SIZEDRAWINGOBJECTARRAY(0, 0);
        SIZEDRAWINGTEXTARRAY(0, 0);
    }
    std::string drawingText(int32_t n) {
        char text[80] = {};
        GETDRAWINGTEXT(0, n, text, sizeof text);
        return text;
    }

    TempFolder folder;
    qv::test::ScriptedHost boxes;
};

TEST_F(DosSupportFiles, TheNamesAreReadByCode) {
    writeBytes(folder.file("DOSNAMES.DAT"), namesFile().str());
    std::vector<std::string> names;
    ASSERT_EQ(ReadDosSymbolNames(folder.path(), names), 0);
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[1], "Head A");
    EXPECT_EQ(names[3], "Relay Coil");
    EXPECT_TRUE(boxes.messageBoxes().empty());
}

TEST_F(DosSupportFiles, ABadOrMissingNamesFileIsReported) {
    const std::string whole = namesFile().str();
    const std::string path = folder.file("DOSNAMES.DAT").string();
    std::vector<std::string> cases;
    // Tries each shorter length, from an empty file to one byte short. Since the names carry their
    // lengths, a cut in a length or in a name can be noticed.
    for (size_t length = 0; length < whole.size(); ++length) cases.push_back(whole.substr(0, length));
    cases.push_back(ByteBuilder().addI16(-1).str());
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        writeBytes(folder.file("DOSNAMES.DAT"), bytes);
        boxes.clearRecords();
        // A failed read must leave the caller's list as it was, so a partly read list never gets
        // out.
        std::vector<std::string> names{"kept"};
        EXPECT_EQ(ReadDosSymbolNames(folder.path(), names), 1);
        EXPECT_EQ(names, std::vector<std::string>{"kept"});
        ASSERT_EQ(boxes.messageBoxes().size(), 1u);
        EXPECT_EQ(boxes.messageBoxes()[0].text, "An error has occured while accessing the file " + path + ".");
        EXPECT_EQ(boxes.messageBoxes()[0].caption, "The Quellorvane 8.0 [Error]");
    }
    std::filesystem::remove(path);
    std::vector<std::string> names;
    EXPECT_EQ(ReadDosSymbolNames(folder.path(), names), 1);
}

TEST_F(DosSupportFiles, TheTemplateNeedsItsSixPlaceholders) {
    writeBytes(folder.file("Legend.Dat"), legendFile().str());
    DosLegendTemplate legend;
    ASSERT_EQ(ReadDosLegendTemplate(folder.path(), legend), 0);
    EXPECT_EQ(legend.objects.size(), 2u);
    EXPECT_EQ(legend.texts.size(), 7u);
    EXPECT_EQ(legend.objects[1].X2, 30);

    const std::string whole = legendFile().str();
    for (size_t length = 0; length < whole.size(); ++length) {
        writeBytes(folder.file("Legend.Dat"), whole.substr(0, length));
        EXPECT_EQ(ReadDosLegendTemplate(folder.path(), legend), 1) << length;
    }
    ByteBuilder five = legendFile();
    // Overwrites the highest text index at offset 2 with 5. The strings remain in the file, but
    // with five placeholders declared the template is refused.
    five.i16(2, 5);
    writeBytes(folder.file("Legend.Dat"), five.str());
    EXPECT_EQ(ReadDosLegendTemplate(folder.path(), legend), 1);
}

TEST_F(DosSupportFiles, TheTitleBlockFollowsTheDrawingLayer) {
    writeBytes(folder.file("Legend.Dat"), legendFile().str());
    // Five objects and three texts are there already, so the template's object becomes 6 and its
    // six texts become 4 to 9. Slot 0 of the template is not copied.
    RESIZEDRAWINGOBJECTARRAYPROCEDURE(0, 5);
    RESIZEDRAWINGTEXTARRAY(0, 3);
    AddDosTitleBlock(folder.path(), {"Plant", "12/01", "Conveyor", "A", "Smith", "Rev 2"}, 7);
    EXPECT_TRUE(boxes.messageBoxes().empty());
    ASSERT_EQ(GETUBDRAWINGOBJECTS(0), 6);
    ASSERT_EQ(GETUBDRAWINGTEXT(0), 9);
    SYMBOLDRAWEDIT object{};
    GETDRAWINGOBJECTSTRUCTURE(0, 6, &object);
    // The object pointed at template text 2; with three texts in front of it, that is now 2 + 3 =
    // 5.
    EXPECT_EQ(object.TextIndex, 5);
    // Both X values move by 560: 10 becomes 570 and 30 becomes 590. Y is placed relative to rung
    // 7, the number passed in.
    EXPECT_EQ(object.X1, 570);
    EXPECT_EQ(object.X2, 590);
    DISPLAY display{};
    SYMBOLSIZE size{};
    GETDLLDISPLAYSTRUCTURE(&display, 0);
    GETDLLSYMBOLSIZESTRUCTURE(&size, 0);
    EXPECT_EQ(object.Y1, 20 + GETSYMBOLUR(&display, &size, 7, 1) - 95);
    EXPECT_EQ(object.Y2 - object.Y1, 20);
    // The placeholders do not follow the order of the title fields: they take fields 0, 2 and 4
    // first, then 1, 3 and 5.
    const char* expected[] = {"Plant", "Conveyor", "Smith", "12/01", "A", "Rev 2"};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(drawingText(4 + k), expected[k]);
}

TEST_F(DosSupportFiles, ABlankTitleBlockAddsNothingAndABadTemplateIsReported) {
    // No template has been written to the folder, so the silence shows that a title of blanks ends
    // the call before a missing template can matter.
    AddDosTitleBlock(folder.path(), {" ", "", "   ", "", "", ""}, 3);
    EXPECT_TRUE(boxes.messageBoxes().empty());
    EXPECT_EQ(GETUBDRAWINGOBJECTS(0), 0);

    AddDosTitleBlock(folder.path(), {"Plant", "", "", "", "", ""}, 3);
    // One filled field is enough to need the template. Its absence gives two messages, the second
    // naming the legend, and adds no objects.
    ASSERT_EQ(boxes.messageBoxes().size(), 2u);
    EXPECT_EQ(boxes.messageBoxes()[1].text,
              "Error adding legend to diagram. The file 'LEGEND.DAT' may be bad or missing.");
    EXPECT_EQ(GETUBDRAWINGOBJECTS(0), 0);
}

TEST_F(DosSupportFiles, DosSymbolsAreTakenOnceAndOnlyFromTheirLibrary) {
    using qv::test::recordOf;
    qv::test::writeLibrary(folder.file("DOS.SLB"), kDosLibraryName,
                           {{"Relay Coil", 4, 20, recordOf(2)}, {"Contact", 5, 24, recordOf(1)}});
    qv::test::writeLibrary(folder.file("other.slb"), "Other Library", {{"Contact", 5, 24, recordOf(1)}});
    int32_t slot = 0;
    // Puts a symbol of the same name into slot 1 first. A search by name alone would find this one
    // instead of the DOS library's Contact.
    ASSERT_EQ(qv::app::ExtractLibrarySymbol(folder.file("other.slb"), 1, slot, "Other Library"), 0);
    ASSERT_EQ(slot, 1);

    DosSymbolLibrary library(folder.path());
    ASSERT_TRUE(library.Open());
    const int32_t coil = library.GetDosSymbol("Relay Coil");
    EXPECT_EQ(coil, 2);
    // Names match regardless of case and trailing blanks, and a symbol already taken is given back
    // from its slot, so repeated calls do not grow the array.
    for (int k = 0; k < 10; ++k) EXPECT_EQ(library.GetDosSymbol("relay coil "), coil);
    EXPECT_EQ(library.GetDosSymbol("Contact"), 3);  // not the other library's
    EXPECT_EQ(GETUBLADSYMBOL(), 3);
    // An unknown name gives 0 without a message, which leaves it to the caller to treat 0 as a
    // failure.
    EXPECT_EQ(library.GetDosSymbol("Missing"), 0);
    EXPECT_TRUE(boxes.messageBoxes().empty());
}

TEST_F(DosSupportFiles, AMissingLibraryIsReported) {
    DosSymbolLibrary library(folder.path());
    // Open reports the failure itself and returns false, so a caller should not ask for symbols
    // afterwards.
    EXPECT_FALSE(library.Open());
    ASSERT_EQ(boxes.messageBoxes().size(), 1u);
    EXPECT_EQ(boxes.messageBoxes()[0].text,
              "An unknown error has occured while accessing the symbol library 'DOS FORMAT CONVERSION LIBRARY'.");
}

}  // namespace
