#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/core/util/fixed_text.h"
#include "app/files/dos_support_files.h"
#include "app/symbols/library/library_index.h"
#include "platform/files/whole_file.h"
#include "tests/data/shipped_data.h"
#include "tests/data/shipped_library.h"
#include "tests/support/scripted_host.h"

using namespace qv::app;
using qv::test::shippedData;

namespace {

std::vector<uint8_t> shippedBytes(const std::string& name) {
    std::vector<uint8_t> bytes;
    EXPECT_EQ(qv::readWholeFile(shippedData(name), 1u << 20, bytes), 0) << name;
    return bytes;
}

std::vector<uint8_t> slice(const std::vector<uint8_t>& bytes, size_t at, size_t count) {
    if (at + count > bytes.size()) return {};
    return {bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + count)};
}

std::vector<uint8_t> ascii(const std::string& text) { return {text.begin(), text.end()}; }

class DosImportData : public ::testing::Test {
protected:
    void SetUp() override {
        std::string description;
        for (const qv::test::ShippedSymbol& symbol : qv::test::readShippedLibrary("DOS.SLB", &description))
            library[SymbolNameKey(symbol.entry.Name)] = symbol.entry;
        libraryDescription = TrimBlanks(description);
        ASSERT_EQ(ReadDosSymbolNames(shippedData("").parent_path(), names), 0);
    }
    const LibraryIndexEntry& symbolOfCode(int code) {
        static const LibraryIndexEntry none;
        const auto found = library.find(SymbolNameKey(names.at(static_cast<size_t>(code))));
        EXPECT_NE(found, library.end()) << "code " << code;
        return found == library.end() ? none : found->second;
    }

    qv::test::ScriptedHost host;
    std::map<std::string, LibraryIndexEntry> library;
    std::string libraryDescription;
    std::vector<std::string> names;
};

TEST_F(DosImportData, TheNamesFileStartsWithItsHighestIndexAndLengthPrefixedNames) {
    const std::vector<uint8_t> bytes = shippedBytes("DOSNAMES.DAT");
    // n = 75, name 0 empty, name 1 "2-Position Selector" (19 characters).
    EXPECT_EQ(slice(bytes, 0, 6), (std::vector<uint8_t>{0x4B, 0x00, 0x00, 0x00, 0x13, 0x00}));
    EXPECT_EQ(slice(bytes, 6, 19), ascii("2-Position Selector"));
    // Name 3 follows name 2 ("3-Position Selector"): 13 characters.
    EXPECT_EQ(slice(bytes, 25 + 2 + 19, 2), (std::vector<uint8_t>{0x0D, 0x00}));
    EXPECT_EQ(slice(bytes, 25 + 2 + 19 + 2, 13), ascii("Control Relay"));

    ASSERT_EQ(names.size(), 76u);
    EXPECT_EQ(names[0], "");
    EXPECT_EQ(names[4], "Timer Relay");
    EXPECT_EQ(names[75], "Diode");
}

TEST_F(DosImportData, EveryCodeNamesASymbolOfTheKindTheImportTreatsItAs) {
    EXPECT_EQ(libraryDescription, "DOS Format Conversion Library");
    for (int code = 1; code <= 75; ++code) EXPECT_GT(symbolOfCode(code).Class, 0) << code;

    // Relay and timer coils carry the contacts the coil records list.
    EXPECT_EQ(symbolOfCode(3).ClassType, 7);
    EXPECT_EQ(symbolOfCode(4).ClassType, 7);
    // Contacts: 11 and 15 normally closed (class 23), 12 and 16 open (24);
    // a selector switch's own cell is its first, normally closed contact.
    for (int code : {11, 15, 27, 28}) EXPECT_EQ(symbolOfCode(code).Class, 23) << code;
    for (int code : {12, 16}) EXPECT_EQ(symbolOfCode(code).Class, 24) << code;
    // The panel buttons' targets: switches, pushbuttons, selector heads.
    for (int code : {10, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 41, 42, 43})
        EXPECT_EQ(symbolOfCode(code).ClassType, 2) << code;
    for (int code : {13, 14, 30, 31}) EXPECT_EQ(symbolOfCode(code).ClassType, 14) << code;
    EXPECT_EQ(symbolOfCode(13).Class, 32);
    EXPECT_EQ(symbolOfCode(14).Class, 31);
    // Heads of the two selector switches: two and three positions, as the
    // positions the import gives their contacts.
    EXPECT_EQ(symbolOfCode(1).Class, 37);
    EXPECT_EQ(symbolOfCode(2).Class, 38);
    // The contact-location marker that the import repeats beside coils.
    EXPECT_EQ(symbolOfCode(40).ClassType, 13);
}

TEST_F(DosImportData, TheTitleBlockTemplateHoldsItsObjectsAndSixPlaceholders) {
    const std::vector<uint8_t> bytes = shippedBytes("Legend.Dat");
    // 10 objects, 6 texts; object 0 is 36 zero bytes.
    EXPECT_EQ(slice(bytes, 0, 4), (std::vector<uint8_t>{0x0A, 0x00, 0x06, 0x00}));
    EXPECT_EQ(slice(bytes, 4, 36), std::vector<uint8_t>(36, 0));
    // Object 1: the frame, a rectangle (type 3) from (0, 95) to (330, 185),
    // line width 1, black.
    EXPECT_EQ(slice(bytes, 40, 36), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 3, 0,          // flags, group, status, type
                                                          0x00, 0x00, 0x5F, 0x00,          // X1 0, Y1 95
                                                          0x4A, 0x01, 0xB9, 0x00,          // X2 330, Y2 185
                                                          0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    // font, size, flags, text, style
                                                          1, 0,                            // line width
                                                          0, 0, 0, 0, 0, 0, 0, 0}));       // colours
    // Object 5: the text box of text 1 at (4, 99)-(242, 122), font 1 at 10
    // points, line height 16.
    EXPECT_EQ(slice(bytes, 4 + 5 * 36, 36), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 10, 0,  //
                                                                  0x04, 0x00, 0x63, 0x00,  //
                                                                  0xF2, 0x00, 0x7A, 0x00,  //
                                                                  1, 0, 10, 0, 0, 0, 1, 0, 16, 0, 0, 0,  //
                                                                  0, 0, 0, 0, 0, 0, 0, 0}));
    // The texts after the 11 records: text 0 empty, then "Title".
    EXPECT_EQ(slice(bytes, 4 + 11 * 36, 9), (std::vector<uint8_t>{0, 0, 5, 0, 'T', 'i', 't', 'l', 'e'}));

    DosLegendTemplate legend;
    ASSERT_EQ(ReadDosLegendTemplate(shippedData("").parent_path(), legend), 0);
    ASSERT_EQ(legend.objects.size(), 11u);
    ASSERT_EQ(legend.texts.size(), 7u);
    EXPECT_EQ(legend.texts[6], "Drawing No.");
    // Each placeholder's box lies inside the frame.
    const SYMBOLDRAWEDIT_PACKED& frame = legend.objects[1];
    int boxes = 0;
    for (const SYMBOLDRAWEDIT_PACKED& o : legend.objects) {
        if (o.Type != 10) continue;
        ++boxes;
        EXPECT_GT(o.X1, frame.X1);
        EXPECT_LT(o.X2, frame.X2);
        EXPECT_GT(o.Y1, frame.Y1);
        EXPECT_LT(o.Y2, frame.Y2);
    }
    EXPECT_EQ(boxes, 6);
}

}  // namespace
