/*
 * Checks four functions on file names: a classifier for names that carry no path, a lookup that
 * ignores ASCII case, a hash, and a shortener that leaves room for a suffix. The classifier runs
 * over a table of parameters. The lookup and shortener tests each declare their own TempFolder, so
 * none of them relies on files another test left.
 */
#include "platform/files/file_names.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace {

using qv::test::TempFolder;
using qv::test::writeBytes;

struct NameCase {
    const char* name;
    bool bare;
};

// GoogleTest finds this by argument-dependent lookup; without it a case would be printed as the
// raw bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class BareFileName : public ::testing::TestWithParam<NameCase> {};

TEST_P(BareFileName, Classifies) {
    EXPECT_EQ(qv::isBareFileName(GetParam().name), GetParam().bare) << GetParam().name;
}

// A leading dot is allowed, as only "." and ".." themselves are refused. Backslashes and drive
// prefixes are refused on every platform.
INSTANTIATE_TEST_SUITE_P(Table, BareFileName,
                         ::testing::Values(NameCase{"TQXGLB.DAT", true}, NameCase{"a b.sel", true},
                                           NameCase{"..x", true}, NameCase{".hidden", true},
                                           NameCase{"", false}, NameCase{".", false},
                                           NameCase{"..", false}, NameCase{"../x", false},
                                           NameCase{"a/b", false}, NameCase{"a\\b", false},
                                           NameCase{"/etc/passwd", false},
                                           NameCase{"C:\\x.dat", false}));

// The length is passed because the literal alone would stop at the NUL and test "a", a bare name.
TEST(BareFileName, NulInsideIsRefused) { EXPECT_FALSE(qv::isBareFileName(std::string("a\0b", 3))); }

TEST(FindFileNoCase, FindsOtherCase) {
    TempFolder folder;
    writeBytes(folder.file("tqxglb.dat"), "x");
    EXPECT_EQ(qv::findFileNoCase(folder.path(), "TQXGLB.DAT"), folder.file("tqxglb.dat"));
}

// Needs a case-sensitive file system, or the three writes would hit one file. Neither name asked
// for is first in byte order, so only the exact match can explain the results.
TEST(FindFileNoCase, ExactMatchWins) {
    TempFolder folder;
    writeBytes(folder.file("Sys_Lib._SL"), "a");
    writeBytes(folder.file("SYS_LIB._SL"), "b");
    writeBytes(folder.file("sys_lib._sl"), "c");
    EXPECT_EQ(qv::findFileNoCase(folder.path(), "sys_lib._sl"), folder.file("sys_lib._sl"));
    EXPECT_EQ(qv::findFileNoCase(folder.path(), "Sys_Lib._SL"), folder.file("Sys_Lib._SL"));
}

TEST(FindFileNoCase, SeveralVariantsTakeTheFirstInNameOrder) {
    TempFolder folder;
    writeBytes(folder.file("tqx.dat"), "a");
    writeBytes(folder.file("TQX.dat"), "b");
    // 'T' (0x54) sorts before 't' (0x74), so "TQX.dat" is taken although it was written second.
    EXPECT_EQ(qv::findFileNoCase(folder.path(), "Tqx.DAT"), folder.file("TQX.dat"));
}

TEST(FindFileNoCase, MissingGivesNothing) {
    TempFolder folder;
    writeBytes(folder.file("other.dat"), "x");
    EXPECT_EQ(qv::findFileNoCase(folder.path(), "absent.dat"), std::nullopt);
    // A folder that does not exist gives nullopt as well, not an exception.
    EXPECT_EQ(qv::findFileNoCase(folder.path() / "no-folder", "absent.dat"), std::nullopt);
}

TEST(FindFileNoCase, PathsAreRefusedEvenWhenTheyExist) {
    TempFolder folder;
    std::filesystem::create_directory(folder.file("inner"));
    writeBytes(folder.file("inner") / "x", "x");
    writeBytes(folder.file("x"), "x");
    EXPECT_EQ(qv::findFileNoCase(folder.file("inner"), "../x"), std::nullopt);
    EXPECT_EQ(qv::findFileNoCase(folder.path(), "inner/x"), std::nullopt);
    // Joining an absolute path to a folder replaces the folder, so this name would find the file
    // if it were not refused.
    EXPECT_EQ(qv::findFileNoCase(folder.path(), (folder.path() / "x").string()), std::nullopt);
    EXPECT_EQ(qv::findFileNoCase(folder.file("inner"), ".."), std::nullopt);
}

TEST(FindFileNoCase, AsciiFoldingOnly) {
    TempFolder folder;
    writeBytes(folder.file("\xC3\xA9t\xC3\xA9.dat"), "x");  // "été" in UTF-8
    EXPECT_EQ(qv::findFileNoCase(folder.path(), "\xC3\xA9T\xC3\xA9.DAT"),
              folder.file("\xC3\xA9t\xC3\xA9.dat"));
    // The capital É ends in byte 0x89 where the file's é has 0xA9, and bytes outside ASCII are
    // compared as they are.
    EXPECT_EQ(qv::findFileNoCase(folder.path(), "\xC3\x89T\xC3\x89.DAT"), std::nullopt);
}

// The published FNV-1a test vectors: the hash is the documented one, the
// same in every run and every program.
TEST(NameHash, IsFnv1aOfTheBytes) {
    EXPECT_EQ(qv::nameHash(""), 0x811c9dc5u);
    EXPECT_EQ(qv::nameHash("a"), 0xe40c292cu);
    EXPECT_EQ(qv::nameHash("foobar"), 0xbf9cf968u);
}

// Lock files add 6 bytes to a name ("." and ".lock"), so in a folder that
// takes names of 255 bytes a stem has room for 249. Names that share those
// first bytes keep stems of their own (the hashes computed apart from the
// program, from the names' bytes).
TEST(StemThatFits, ACutNameCarriesTheHashOfTheWholeName) {
    // A cut stem is 240 bytes, "~" and 8 hex digits, 249 in all. The last two names differ only in
    // the case of their extension, so their hashes must cover the part cut off.
    TempFolder folder;
    struct Case {
        std::string name, stem;
    } const cases[] = {
        {"GOOD.SLB", "GOOD.SLB"},
        {std::string(249, 'S'), std::string(249, 'S')},
        {std::string(250, 'S'), std::string(240, 'S') + "~d9f55abb"},
        {std::string(251, 'S') + ".SLB", std::string(240, 'S') + "~9c424bad"},
        {std::string(251, 'S') + ".slb", std::string(240, 'S') + "~e0f8fb0d"},
    };
    for (const Case& c : cases) EXPECT_EQ(qv::stemThatFits(folder.path(), c.name, 6), c.stem) << c.name.size();
}

}  // namespace
