#include <gtest/gtest.h>

#include <cstring>

#include "engine/rungcore.h"
#include "tests/support/byte_builder.h"
#include "tests/support/temp_folder.h"
#include "tools/datagen/class_table_file.h"
#include "tools/datagen/class_table_source.h"
#include "tools/datagen/text_table.h"

using namespace qv::datagen;
using qv::test::ByteBuilder;

namespace {

TEST(ClassTableFile, TheBytesOfASmallTable) {
    ClassTableFile file;
    file.WindowBound = 0;
    file.LayerBound = 1;
    file.SpotCount = 2;
    file.Spots = {{0, 15}, {30, 15}, {15, 0}, {15, 30}};
    SYMBOLCLASSINFO_PACKED empty{}, contact{};
    contact.Type = 10;
    std::memcpy(contact.Name, "NO Contact", 10);
    std::memset(contact.Name + 10, ' ', 30);
    contact.MaxFrames = 2;
    contact.MapValue = 0;
    contact.LineStyle = 1;
    contact.TextBoxUsage = 31;
    contact.MenuInfo = 0x0A;
    file.Classes = {empty, contact};
    SYMBOLLINECODE none{}, through{};
    through.Point[4] = 3;
    through.Point[5] = 3;
    file.LineCodes = {none, through};

    ByteBuilder b;
    b.addF32(1.2f).addI32(0).addI32(1).addI32(2);
    b.addI16(0).addI16(15).addI16(30).addI16(15).addI16(15).addI16(0).addI16(15).addI16(30);
    b.addI32(1).addZeros(49);
    b.addU8(10).addText("NO Contact" + std::string(30, ' ')).addU8(2).addU8(0).addU8(1).addU8(31).addI32(0x0A);
    b.addI32(0).addI16(0);
    b.addI32(1).addZeros(24).addI32(0).addI32(0).addI32(0).addI32(0).addI32(3).addI32(3);
    b.addF32(12346.0f);
    const std::vector<uint8_t> bytes = EncodeClassTableFile(file);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), b.str());

    qv::test::TempFolder folder;
    qv::test::writeBytes(folder.file("t.dat"), b.str());
    ASSERT_EQ(LOADDLLDATAFILE(folder.file("t.dat").c_str()), 1);
    EXPECT_EQ(GETCLASSTYPE(1), 10);
    EXPECT_EQ(GETCLASSMENUINFO(1), 0x0A);
}

TEST(ClassTableSource, MistakesNameTheirLine) {
    qv::test::TempFolder folder;
    qv::test::writeBytes(folder.file("lines.txt"), "0 | -\n1 | 5 6\n");
    qv::test::writeBytes(folder.file("spots.txt"), "");
    qv::test::writeBytes(folder.file("classes.txt"), "# header\n0 | 0 | 1 | 0 | 0 | 0 | - |\n1 | 2 | 9 | 0 | 1 | 31 | 3 | Bad\n");
    try {
        ReadClassTableSources(folder.file("classes.txt"), folder.file("lines.txt"), folder.file("spots.txt"));
        FAIL() << "accepted nine frames";
    } catch (const SourceError& e) {
        EXPECT_NE(std::string(e.what()).find("classes.txt:3: frames 9"), std::string::npos) << e.what();
    }
}

}  // namespace
