/*
 * Tests the helpers that recognise a data file header, copy bytes between open streams, look for
 * folders and delete temporary files. The header tests build 133-byte headers in memory, write
 * them to a fresh temporary folder and compare the reported kind. The copy tests check the stream
 * position, the bytes written and the error code together, since a caller goes on using both
 * streams afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <string>

#include "app/files/file_utilities.h"
#include "tests/support/byte_builder.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"

using namespace qv::app;
using qv::test::ByteBuilder;
using qv::test::TempFolder;
using qv::test::writeBytes;
using qv::test::readBytes;

namespace {

// Signature, 0D 0A 1A, kind, version, 50 blanks, 2C E6 40 46, then a
// 50-character description.
std::string headerBytes(const std::string& signature, int16_t kind, uint8_t lastCheckByte = 0x46) {
    std::string padded = signature;
    // resize pads a short signature and would cut a long one, so the fixed bytes from 70 on stay
    // at their places.
    padded.resize(70, ' ');
    ByteBuilder b(133);
    b.text(0, padded).u8(70, 13).u8(71, 10).u8(72, 26).i16(73, kind).f32(75, 1.0f);
    b.text(79, std::string(50, ' ')).u8(129, 0x2C).u8(130, 0xE6).u8(131, 0x40).u8(132, lastCheckByte);
    return b.str();
}

// 18 characters and 32 blanks make the 50 that the description field holds.
const std::string kDescription = std::string("A legend of my own") + std::string(32, ' ');

}  // namespace

TEST(FileUtilities, CheckDataFileHeaderTable) {
    TempFolder folder;
    struct Case {
        const char* name;
        std::string bytes;
        int32_t kind;
        std::string description;
    };
    const std::string legend = headerBytes("The Quellorvane Legend File, by BXR Software", 6);
    // A header is accepted by its first words, in upper or lower case, and by its four check
    // bytes. The kind is handed back as found, even 42. All 133 bytes must be there: one less
    // gives -1, while a missing description just comes back empty.
    const Case cases[] = {
        {"whole header and description", legend + kDescription, 6, kDescription},
        {"133 bytes", legend, 6, ""},
        {"132 bytes", legend.substr(0, 132), -1, ""},
        {"lower-case signature", headerBytes("the quellorvane template file", 7) + kDescription, 7,
         kDescription},
        {"wrong check value", headerBytes("The Quellorvane Legend File", 6, 0x47) + kDescription, -1, ""},
        {"foreign signature", headerBytes("Another program's file", 6) + kDescription, -1, ""},
        {"kind not checked", headerBytes("THE QUELLORVANE anything", 42), 42, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(folder.file("f.dat"), c.bytes);
        int32_t error = 0;
        // Starting from a filled string shows that a refused file empties the description too.
        std::string description = "stale";
        EXPECT_EQ(CheckDataFileHeader(error, folder.file("f.dat"), description), c.kind);
        EXPECT_EQ(description, c.description);
        EXPECT_EQ(error, 0);
    }
}

TEST(FileUtilities, CheckDataFileHeaderOfAMissingFileGivesAnApostrophe) {
    TempFolder folder;
    int32_t error = 0;
    std::string description;
    EXPECT_EQ(CheckDataFileHeader(error, folder.file("none.leg"), description), -1);
    // Both a missing file and a refused one give -1 with error 0; the apostrophe is what tells
    // them apart.
    EXPECT_EQ(description, "'");
    EXPECT_EQ(error, 0);
}

TEST(FileUtilities, ReadFileHeaderTypeTable) {
    TempFolder folder;
    struct Case {
        const char* name;
        std::string bytes;
        int32_t kind;
    };
    std::string text(200, 'a');
    // The low byte comes first: 'B' is 0x42 at 73 and 'C' is 0x43 at 74.
    text[73] = 'B';
    text[74] = 'C';  // 0x4342
    // Neither the signature nor the check bytes matter here. With 74 bytes, offset 73 holds 'z'
    // (0x7A) and the absent byte 74 counts as zero, giving 0x007A.
    const Case cases[] = {
        {"legend", headerBytes("The Quellorvane Legend File", 6), 6},
        {"wrong check value still read", headerBytes("xyz", 3, 0), 3},
        {"a text file: the 16 bits at 73", text, 0x4342},
        {"short file: missing bytes are zero", std::string(74, 'z'), 0x7A},
        {"empty file", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(folder.file("f.dat"), c.bytes);
        EXPECT_EQ(ReadFileHeaderType(folder.file("f.dat")), c.kind);
    }
    EXPECT_EQ(ReadFileHeaderType(folder.file("missing.dat")), -1);
    EXPECT_EQ(ReadFileHeaderType(folder.path()), -1);
}

TEST(FileUtilities, CopyFileBytesByDecimalDigits) {
    TempFolder folder;
    std::string source;
    // The pattern repeats after 26 bytes, which divides no power of ten, so a decimal block copied
    // twice or left out would shift the text and show.
    for (int i = 0; i < 123456; ++i) source += static_cast<char>('a' + i % 26);
    writeBytes(folder.file("src"), source);
    struct Case {
        long start;
        int64_t count;
        size_t expected;
    };
    // A count of zero or below copies up to the end: from 123431, 25 of the 123456 bytes are left.
    // 12345 has a digit other than zero at each decimal place, 100000 just at the highest.
    const Case cases[] = {{0, 0, 123456}, {100, 12345, 12345}, {0, 100000, 100000}, {123431, -5, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::FILE* in = std::fopen(folder.file("src").c_str(), "rb");
        std::FILE* out = std::fopen(folder.file("dst").c_str(), "wb");
        std::fputs("head", out);
        std::fseek(in, c.start, SEEK_SET);
        int32_t error = 0;
        CopyFileBytes(error, in, out, c.count, false);
        EXPECT_EQ(error, 0);
        // The input must stand right behind the last byte copied, here 100 + 12345 = 12445 in the
        // second case.
        EXPECT_EQ(std::ftell(in), static_cast<long>(c.start + c.expected));
        std::fclose(in);
        std::fclose(out);
        EXPECT_EQ(readBytes(folder.file("dst")), "head" + source.substr(c.start, c.expected));
    }
}

TEST(FileUtilities, CopyFileBytesPastTheEndFailsWithOrWithoutAsking) {
    TempFolder folder;
    writeBytes(folder.file("src"), std::string(25, 'x'));
    qv::test::ScriptedHost host;
    for (bool ask : {false, true}) {
        std::FILE* in = std::fopen(folder.file("src").c_str(), "rb");
        std::FILE* out = std::fopen(folder.file("dst").c_str(), "wb");
        int32_t error = 0;
        host.clearRecords();
        if (ask) host.answerNext(4);  // Retry once, then the unattended Cancel
        CopyFileBytes(error, in, out, 30, ask);
        std::fclose(in);
        std::fclose(out);
        EXPECT_EQ(error, 62);
        // Retry meets the same 25 bytes again, so a second box follows and the code is 62 either
        // way.
        EXPECT_EQ(host.messageBoxes().size(), ask ? 2u : 0u);
        if (ask) {
            EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane 8.0 [Error]");
        }
        // The two blocks of 10 went over before the failing single bytes.
        EXPECT_EQ(readBytes(folder.file("dst")).substr(0, 20), std::string(20, 'x'));
    }
}

TEST(FileUtilities, FoldersAndQuietDeletes) {
    TempFolder folder;
    EXPECT_FALSE(DirectoryExists(""));
    EXPECT_TRUE(DirectoryExists(folder.path().string()));
    EXPECT_TRUE(DirectoryExists(folder.path().string() + "/"));
    EXPECT_TRUE(DirectoryExists(folder.path().string() + "\\"));
    const std::string sub = (folder.path() / "Backup").string();
    EXPECT_FALSE(DirectoryExists(sub));
    std::filesystem::create_directory(sub);
    EXPECT_TRUE(DirectoryExists(sub));

    EXPECT_EQ(TryDeleteFile(folder.file("none")), 53);
    // A slot without a file and a number beyond the nine slots both answer -1, without an
    // exception.
    EXPECT_EQ(DeleteBitmapTempFile(folder.path(), 3), -1);
    EXPECT_EQ(DeleteBitmapTempFile(folder.path(), 10), -1);
}

TEST(FileUtilities, DeleteTempFilesTakesTheListAndGoesOnAfterFailures) {
    // The auto save file goes too, unless it is kept.
    const std::pair<bool, std::vector<std::string>> cases[] = {
        {false, {"bitmap_10.tmp", "keep.tmp"}},
        {true, {"autosave.tmp", "bitmap_10.tmp", "keep.tmp"}},
    };
    for (const auto& [keepAutoSave, expected] : cases) {
        TempFolder folder;
        // Of the nine slots just 1 and 9 have files, so bitmap_9.tmp goes only if the missing ones
        // do not end the work.
        const char* names[] = {"SL_Copy.Tmp", "copydata.tmp", "Undo_Dat.Tmp", "autosave.tmp", "bitmap_1.tmp",
                               "bitmap_9.tmp", "keep.tmp", "bitmap_10.tmp"};
        for (const char* name : names) writeBytes(folder.file(name), "x");
        DeleteTempFiles(folder.path(), keepAutoSave);
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            left.push_back(entry.path().filename().string());
        // A folder is listed in no fixed order, so the names are sorted before comparing.
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, expected) << keepAutoSave;
    }
}
