/*
 * Checks the file header layout byte by byte, how a header is recognised, and how CheckFileHeader
 * judges files on disk. handMadeHeader builds the expected bytes without the program's own
 * templates, so a mistake in those cannot hide in the expectation. The first two tests work in
 * memory; the CheckFileHeaderTest ones write such headers to a temporary folder and look at the
 * result, the description and the message boxes shown.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "app/core/util/check_file_header.h"
#include "app/core/util/file_header.h"
#include "platform/host/message_box.h"
#include "tests/support/byte_builder.h"
#include "tests/support/privileges.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"

using namespace qv::app;
using qv::test::ByteBuilder;
using qv::test::TempFolder;
namespace mb = qv::mb;

namespace {

// Pads with blanks to exactly `size`; a longer text would be cut, so a field never runs into the
// next one.
std::string padded(const std::string& text, size_t size) {
    std::string out = text;
    out.resize(size, ' ');
    return out;
}

// A header laid out by hand: signature, 0D 0A 1A, kind, version, 50 blanks,
// 2C E6 40 46.
ByteBuilder handMadeHeader(const std::string& signature, int16_t kind, float version) {
    // The fields follow one another without gaps: 70 + 3 + 2 + 4 + 50 + 4 = 133, which puts the
    // version at 75, the blanks at 79 and the check value at 129.
    ByteBuilder b(133);
    b.text(0, padded(signature, 70)).u8(70, 13).u8(71, 10).u8(72, 26).i16(73, kind);
    b.f32(75, version).text(79, std::string(50, ' '));
    // Read as a little-endian single these bytes are 0x4640E62C, the single nearest to
    // 12345.54321.
    b.u8(129, 0x2C).u8(130, 0xE6).u8(131, 0x40).u8(132, 0x46);
    return b;
}

TEST(FileHeader, TemplatesAreTheBytesOfTheLayout) {
    struct Case {
        const FileHeader* header;
        const char* signature;
        int16_t kind;
        float version;
    };
    const Case cases[] = {
        {&LadderDiagramFileHeader, "The Quellorvane Ladder Diagram File, by BXR Software", 1, 1.06f},
        {&DiagramFormatFileHeader, "The Quellorvane Diagram Format File, by BXR Software", 2, 1.0f},
        {&SymbolLibraryFileHeader, "The Quellorvane Symbol Library, by BXR Software", 3, 1.0f},
        {&SymbolCopyFileHeader, "The Quellorvane Symbol Library Copy Data, by BXR Software", 4, 1.0f},
        {&DiagramCopyFileHeader, "The Quellorvane Diagram Copy Data, by BXR Software", 5, 1.4f},
        {&LegendFileHeader, "The Quellorvane Legend File, by BXR Software", 6, 1.0f},
        {&TemplateFileHeader, "The Quellorvane Template File, by BXR Software", 7, 1.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const ByteBuilder expected = handMadeHeader(c.signature, c.kind, c.version);
        // Compares the struct's raw memory, so it also fails if padding is added: the version sits
        // at the odd offset 75, where an unpacked struct would not put a float.
        EXPECT_EQ(std::memcmp(c.header, expected.bytes().data(), 133), 0);
    }
}

TEST(FileHeader, RecognitionIgnoresLetterCaseButNotTheCheckValue) {
    FileHeader header{};
    // The signature also stops before ", by BXR Software", so recognition cannot depend on that
    // ending.
    ASSERT_TRUE(DecodeFileHeader(handMadeHeader("the quellorvane symbol library", 3, 1.0f).bytes(), header));
    EXPECT_TRUE(IsOwnFileHeader(header));
    header.CheckValue = 12345.5f;
    EXPECT_FALSE(IsOwnFileHeader(header));
    // The engine's constant 12345.54321 is the same single.
    header.CheckValue = 12345.54321f;
    EXPECT_TRUE(IsOwnFileHeader(header));
    // A blank replaces one letter, so the rest keeps its column. Decoding still succeeds; it is
    // IsOwnFileHeader that refuses the signature.
    ASSERT_TRUE(DecodeFileHeader(handMadeHeader("The Quellorvan  Symbol", 3, 1.0f).bytes(), header));
    EXPECT_FALSE(IsOwnFileHeader(header));
}

class CheckFileHeaderTest : public ::testing::Test {
protected:
    qv::test::ScriptedHost host;
    TempFolder folder;
};

TEST_F(CheckFileHeaderTest, AcceptsTheKindAndReturnsTheTrimmedDescription) {
    ByteBuilder file = handMadeHeader("The Quellorvane Symbol Library, by BXR Software", 3, 1.0f);
    // The description starts right after the 133 header bytes; blanks on both sides show that both
    // ends are trimmed.
    file.text(133, padded("  My Lib", 50));
    qv::test::writeBytes(folder.file("a.slb"), file.str());
    std::string description;
    // -1 means accepted and 0 refused, so a result must not be tested for being positive.
    EXPECT_EQ(CheckFileHeader(folder.file("a.slb"), 3, description), -1);
    EXPECT_EQ(description, "My Lib");
    EXPECT_EQ(CheckFileHeader(folder.file("a.slb"), 4, description), 0);
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(CheckFileHeaderTest, AShortFileFailsAndAMissingOneIsNeverCreated) {
    std::string description;
    // 132 bytes is one short of a whole header: only the check value's last byte is missing.
    qv::test::writeBytes(folder.file("short.slb"),
                         handMadeHeader("The Quellorvane Symbol Library", 3, 1.0f).str().substr(0, 132));
    EXPECT_EQ(CheckFileHeader(folder.file("short.slb"), 3, description), 0);
    EXPECT_EQ(CheckFileHeader(folder.file("missing.slb"), 3, description), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.file("missing.slb")));
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(CheckFileHeaderTest, AReadOnlyLibraryIsReadWithoutComplaint) {
    ByteBuilder file = handMadeHeader("The Quellorvane Symbol Library", 3, 1.0f);
    file.text(133, padded("Read Only", 50));
    qv::test::writeBytes(folder.file("ro.slb"), file.str());
    ::chmod(folder.file("ro.slb").c_str(), 0444);
    std::string description;
    EXPECT_EQ(CheckFileHeader(folder.file("ro.slb"), 3, description), -1);
    EXPECT_EQ(description, "Read Only");
    EXPECT_EQ(qv::test::readBytes(folder.file("ro.slb")), file.str());
}

// A library the user may not read is told so, not as one in use by
// another user; Retry reads it again.
TEST_F(CheckFileHeaderTest, ALibraryTheUserMayNotReadIsToldSo) {
    ByteBuilder file = handMadeHeader("The Quellorvane Symbol Library", 3, 1.0f);
    file.text(133, padded("Theirs", 50));
    const auto path = folder.file("theirs.slb");
    qv::test::writeBytes(path, file.str());
    ::chmod(path.c_str(), 0);
    // Root reads a file whatever its mode, so without this mode 0 would refuse nothing and no box
    // would appear.
    qv::test::WithoutFileOverride plainUser;
    if (!plainUser.ok()) GTEST_SKIP() << "cannot give up the right to ignore file rights";
    // The answer and the change of mode are set up beforehand because the box opens inside
    // CheckFileHeader. The file becomes readable while the box is up, so the retry succeeds.
    host.answerNext(mb::kIdRetry);
    host.duringNextBox([&] { ::chmod(path.c_str(), 0644); });
    std::string description;
    EXPECT_EQ(CheckFileHeader(path, 3, description), -1);
    EXPECT_EQ(description, "Theirs");
    // One box proves the retry did not fail again, and guards the indexing below.
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The file '" + path.string() + "' cannot be read: you have no permission to read it.");
    EXPECT_EQ(host.messageBoxes()[0].style, mb::kRetryCancel | mb::kIconExclamation);
}

}  // namespace
