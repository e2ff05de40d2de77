#include "platform/files/known_bytes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/files/file_digest.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using qv::test::TempFolder;
using qv::test::writeBytes;

std::span<const uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Past the step of the file system's clock, as a real second program is.
void later() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

// A saved file is known by the digest of the bytes written while it stands
// as the save left it, under any spelling of its name; a change of its
// bytes or of its metadata, or another name, is not known.
TEST(KnownBytes, ASavedFileIsKnownWhileItStandsAsWritten) {
    struct Change {
        const char* what;
        std::function<void(const fs::path&)> change;
    } const changes[] = {
        {"written again in place", [](const fs::path& file) { writeBytes(file, "theirs"); }},
        {"its mode set again", [](const fs::path& file) { ::chmod(file.c_str(), 0640); }},
        {"saved over by another program",
         [](const fs::path& file) {
             writeBytes(fs::path(file).concat(".new"), "ours, written");
             fs::rename(fs::path(file).concat(".new"), file);
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const fs::path file = folder.file("plant.lad");
        const std::string ours = "ours, written";
        ASSERT_EQ(qv::saveBytesAtomically(file, bytesOf(ours)), 0);
        EXPECT_EQ(qv::test::readBytes(file), ours);
        const qv::FileStamp saved = qv::fileStampOf(file);
        EXPECT_EQ(qv::knownDigestOf(file, saved), qv::bytesDigestOf(bytesOf(ours)));
        EXPECT_EQ(qv::knownDigestOf(folder.path() / "." / "plant.lad", saved), qv::bytesDigestOf(bytesOf(ours)));
        EXPECT_EQ(qv::knownDigestOf(folder.file("other.lad"), saved), "");
        later();
        c.change(file);
        ASSERT_NE(qv::fileStampOf(file), saved);
        EXPECT_EQ(qv::knownDigestOf(file, qv::fileStampOf(file)), "");
    }
}

// Bytes read are known for the stamp the file had as it was opened: a
// change during or after the read leaves the file unknown as it stands
// now. A save that failed leaves known what was.
TEST(KnownBytes, ReadBytesAreKnownForTheStampBeforeTheReadAndAFailedSaveKeepsThem) {
    TempFolder folder;
    const fs::path file = folder.file("plant.leg");
    writeBytes(file, "as read");
    const qv::FileStamp opened = qv::fileStampOf(file);
    qv::rememberFileBytes(file, opened, bytesOf("as read"));
    EXPECT_EQ(qv::knownDigestOf(file, opened), qv::bytesDigestOf(bytesOf("as read")));
    EXPECT_EQ(qv::knownDigestOf(file, qv::FileStamp{}), "") << "no file has no bytes";

    fs::create_directory(folder.file("folder.leg"));
    EXPECT_NE(qv::saveBytesAtomically(folder.file("folder.leg"), bytesOf("ours")), 0);
    EXPECT_NE(qv::saveBytesAtomically(folder.file("none") / "plant.leg", bytesOf("ours")), 0);
    EXPECT_EQ(qv::knownDigestOf(folder.file("folder.leg"), qv::fileStampOf(folder.file("folder.leg"))), "");
    EXPECT_EQ(qv::knownDigestOf(file, opened), qv::bytesDigestOf(bytesOf("as read")));

    later();
    writeBytes(file, "changed");
    EXPECT_EQ(qv::knownDigestOf(file, qv::fileStampOf(file)), "");
}

}  // namespace
