/*
 * Checks which library names, folders and temp paths the sound calls accept, and which file they
 * end up reading or writing. Small libraries are written to the user's folder, the shipped folder
 * and places outside both, each with its own sound name. After a load, the sound name in the
 * channel record tells which file was used. The refusal tests put a real file where a bad path
 * would lead, or look afterwards for files that should not exist.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "sound/rungcorese.h"
#include "tests/sound/sound_session.h"
#include "tests/support/sound_bytes.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using qv::test::libraryFile;
using qv::test::recordHeader;
using qv::test::waveFile;

// Builds the smallest useful library: one record with one sound of eight 8-bit samples. The value
// 0x80 is the midpoint of unsigned 8-bit audio, so the sound is silent; only its name matters
// here.
std::string libraryNamed(const std::string& soundName) {
    return libraryFile(
        {{recordHeader(soundName, "2"), {{0, waveFile(1, 1, 8000, 8, std::string(8, '\x80'))}}}});
}

std::string loadedSoundName(int32_t channel) {
    SOUNDEFFECTCHANNEL record{};
    GETSOUNDEFFECTCHANNELSTRUCTURE(channel, &record);
    // The field has a fixed width and is padded with blanks, so it is read by its size and not up
    // to a terminator. For a name of blanks only, find_last_not_of gives npos, and npos + 1 wraps
    // to 0, which yields an empty string.
    std::string name(record.LoadedSoundName, sizeof record.LoadedSoundName);
    return name.substr(0, name.find_last_not_of(' ') + 1);
}

class LibraryNames : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.started());
        session.addLibrary("Standard Library.sel", libraryNamed("Mine"));
    }
    // Loads always go to channel 3 with sound index 1, so a second load in one test replaces the
    // first, and loadedSoundName(3) shows the latest.
    std::string load(const std::string& name, const std::string& folder) {
        return qv::test::assignAndLoad(3, qv::test::channelRecord(name, 1), folder);
    }
    std::string folder() const { return session.libraryFolder().string(); }
    qv::test::SoundSession session;
};

struct NameCase {
    const char* name;
    const char* error;
};

// googletest finds this by argument lookup and prints the name in failure messages, where it would
// otherwise dump the struct's bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class StoredName : public LibraryNames, public ::testing::WithParamInterface<NameCase> {};

TEST_P(StoredName, IsAcceptedOrRefused) {
    // Something worth reaching, in case a name did escape the folder.
    session.addLibrary("../x.sel", libraryNamed("Escaped"));
    EXPECT_EQ(load(GetParam().name, folder()), GetParam().error);
}

// A refused folder gives this same text, so it does not tell which of the two arguments was at
// fault.
const char* const kBadName = "The sound effect library name is not valid.";

INSTANTIATE_TEST_SUITE_P(
    Table, StoredName,
    ::testing::Values(NameCase{"Standard Library.sel", ""}, NameCase{"STANDARD LIBRARY.SEL", ""},
                      NameCase{"standard library.Sel", ""}, NameCase{"  Standard Library.sel", ""},
                      NameCase{"..", kBadName}, NameCase{"../x.sel", kBadName},
                      NameCase{"..\\x.sel", kBadName}, NameCase{"/etc/passwd", kBadName},
                      NameCase{"a/b.sel", kBadName}, NameCase{"a\\b.sel", kBadName},
                      NameCase{"Standard Library", kBadName}, NameCase{"notes.txt", kBadName},
                      NameCase{".sel", kBadName}, NameCase{"Other.sel", "File not found"}));

TEST_F(LibraryNames, FolderArgumentMustBeALibraryFolder) {
    qv::test::TempFolder elsewhere;
    // The folder holds a library of the right name, so the refusal comes from the folder and not
    // from a missing file.
    qv::test::writeBytes(elsewhere.file("Standard Library.sel"), libraryNamed("Elsewhere"));
    EXPECT_EQ(load("Standard Library.sel", elsewhere.path().string()), kBadName);
    EXPECT_EQ(load("Standard Library.sel", folder() + "/../Sound Effect Libraries"), kBadName);
    EXPECT_EQ(load("Standard Library.sel", ""), kBadName);
    // One trailing separator of either kind is accepted.
    EXPECT_EQ(load("Standard Library.sel", folder() + "\\"), "");
    EXPECT_EQ(load("Standard Library.sel", folder() + "/"), "");
}

TEST_F(LibraryNames, ShippedLibraryServesWhenTheUserHasNone) {
    qv::test::writeBytes(session.shippedFolder() / "Shipped.sel", libraryNamed("From data"));
    // The user's folder is the one passed in, yet the file exists only in the shipped one. The
    // different letter case shows that the fallback ignores case too.
    EXPECT_EQ(load("SHIPPED.sel", folder()), "");
    EXPECT_EQ(loadedSoundName(3), "From data");
}

TEST_F(LibraryNames, UsersLibraryComesBeforeTheShippedOne) {
    qv::test::writeBytes(session.shippedFolder() / "Standard Library.sel", libraryNamed("Shipped"));
    EXPECT_EQ(load("Standard Library.sel", folder()), "");
    EXPECT_EQ(loadedSoundName(3), "Mine");
    // Asked for by the shipped folder, the shipped one is looked at first.
    EXPECT_EQ(load("Standard Library.sel", session.shippedFolder().string()), "");
    EXPECT_EQ(loadedSoundName(3), "Shipped");
}

// The path may begin with the marker <lib>, because the table is built before a session exists and
// the real folder is not yet known.
struct PathCase {
    const char* what;
    std::string path;
    int32_t type;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.what; }

class PathArgument : public LibraryNames, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PathArgument, GivesTheTypeOnlyInsideTheLibraryFolders) {
    session.addLibrary("../x.sel", libraryNamed("Escaped"));
    std::string path = GetParam().path;
    const std::string marker = "<lib>";
    // rfind with position 0 matches only at the start of the string. So "<lib>/x.sel" loses its
    // five marker characters and becomes the library folder followed by "/x.sel".
    if (path.rfind(marker, 0) == 0) path = folder() + path.substr(marker.size());
    EXPECT_EQ(GETLIBRARYTYPE(path.c_str()), GetParam().type) << path;
}

// Refused paths give 0. The "dot" case names a file that does exist, so a "." step alone is enough
// to be refused. The x.sel written above the folder does the same job for the "dot dot" cases.
INSTANTIATE_TEST_SUITE_P(Table, PathArgument,
                         ::testing::Values(PathCase{"plain", "<lib>/Standard Library.sel", 1},
                                           PathCase{"backslash", "<lib>\\Standard Library.sel", 1},
                                           PathCase{"other case", "<lib>/standard library.SEL", 1},
                                           PathCase{"bare name", "Standard Library.sel", 1},
                                           PathCase{"dot dot", "<lib>/../x.sel", 0},
                                           PathCase{"dot dot backslash", "<lib>\\..\\x.sel", 0},
                                           PathCase{"dot", "<lib>/./Standard Library.sel", 0},
                                           PathCase{"system file", "/etc/passwd", 0},
                                           PathCase{"not .sel", "<lib>/Standard Library.txt", 0},
                                           PathCase{"empty", "", 0}));

TEST_F(LibraryNames, TempPathMustLieInTheWorkFolder) {
    const fs::path work = session.libraryFolder().parent_path();
    EXPECT_EQ(SETDLLTEMPPATH((work / "Temp").c_str()), 1);
    // Backslashes count as separators, and the missing folders are created; the stat below finds
    // Temp/Preview on disk.
    EXPECT_EQ(SETDLLTEMPPATH((work.string() + "\\Temp\\Preview\\").c_str()), 1);
    struct stat info {};
    ASSERT_EQ(::stat((work / "Temp" / "Preview").c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: access for the owner only.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(SETDLLTEMPPATH("/tmp"), 0);
    EXPECT_EQ(SETDLLTEMPPATH((work / ".." / "escape").c_str()), 0);
    EXPECT_EQ(SETDLLTEMPPATH(""), 0);
    EXPECT_EQ(SETDLLTEMPPATH(nullptr), 0);
    // A refused path must not leave a folder behind either.
    EXPECT_FALSE(fs::exists(work.parent_path() / "escape"));
}

TEST_F(LibraryNames, ExtractWritesTheWaveIntoTheTempFolder) {
    // 16000 bytes of 16-bit mono are 8000 frames, which at 8000 Hz last the 1000 ms expected
    // below.
    const std::string wave = waveFile(1, 1, 8000, 16, std::string(16000, '\x01'));
    const std::string path = session.addLibrary(
        "Extract.sel", libraryFile({{recordHeader("Tone", "3"), {{0, wave}, {1, wave}}}}));
    const fs::path temp = session.libraryFolder().parent_path() / "Temp";
    ASSERT_EQ(SETDLLTEMPPATH(temp.c_str()), 1);
    int32_t bytes = -1, rate = -1, ms = -1;
    EXPECT_EQ(EXTRACTWAVFILEFROMLIBRARY(path.c_str(), 1, 1, 2, "temp.wav", &bytes, &rate, &ms), 1);
    EXPECT_EQ(qv::test::readBytes(temp / "temp.wav"), wave);
    // The count is the size of the whole wave file as written, not just of its 16000 sample bytes.
    EXPECT_EQ(bytes, static_cast<int32_t>(wave.size()));
    EXPECT_EQ(rate, 8000);
    EXPECT_EQ(ms, 1000);
    // The three result pointers are optional; a null one does not make the call fail.
    EXPECT_EQ(
        EXTRACTWAVFILEFROMLIBRARY(path.c_str(), 1, 1, 1, "other.wav", nullptr, nullptr, nullptr),
        1);
}

TEST_F(LibraryNames, ExtractRefusesBadNamesAndSounds) {
    const std::string path = session.addLibrary("Extract.sel", libraryNamed("Tone"));
    const fs::path temp = session.libraryFolder().parent_path() / "Temp";
    ASSERT_EQ(SETDLLTEMPPATH(temp.c_str()), 1);
    int32_t bytes = -1;
    EXPECT_EQ(
        EXTRACTWAVFILEFROMLIBRARY(path.c_str(), 1, 1, 1, "../x.wav", &bytes, nullptr, nullptr), 0);
    // A refusal overwrites the count with 0, so the caller does not keep the old -1.
    EXPECT_EQ(bytes, 0);
    // This call and the next two each raise one of the three numbers to 2 and leave the others at
    // 1; the library has just one record with one sound.
    EXPECT_EQ(
        EXTRACTWAVFILEFROMLIBRARY(path.c_str(), 1, 1, 2, "temp.wav", nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(
        EXTRACTWAVFILEFROMLIBRARY(path.c_str(), 1, 2, 1, "temp.wav", nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(
        EXTRACTWAVFILEFROMLIBRARY(path.c_str(), 2, 1, 1, "temp.wav", nullptr, nullptr, nullptr), 0);
    EXPECT_FALSE(fs::exists(temp / "temp.wav"));
    EXPECT_FALSE(fs::exists(temp.parent_path() / "x.wav"));
}

}  // namespace
