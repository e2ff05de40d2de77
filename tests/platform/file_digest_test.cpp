#include "platform/files/file_digest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/named_pipe.h"
#include "tests/support/temp_folder.h"

namespace {

using qv::test::TempFolder;
using qv::test::writeBytes;

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// The digest tells the same bytes from others, one byte apart or one byte
// longer, whether read from the file or already in memory; a file that
// cannot be read has none.
TEST(FileDigest, TheSameBytesHaveTheSameDigestAndAFileThatCannotBeReadNone) {
    TempFolder folder;
    const std::string large(200 * 1024, 'x');  // read in more than one piece
    const std::string texts[] = {"", "ours", "ourS", "ours ", large, large + "y"};
    std::vector<std::string> digests;
    for (const std::string& text : texts) {
        writeBytes(folder.file("plant.lad"), text);
        const std::string digest = qv::fileDigestOf(folder.file("plant.lad"));
        EXPECT_FALSE(digest.empty());
        EXPECT_EQ(digest, qv::bytesDigestOf(bytesOf(text)));
        for (const std::string& other : digests) EXPECT_NE(digest, other);
        digests.push_back(digest);
    }
    EXPECT_EQ(qv::fileDigestOf(folder.file("none.lad")), "");
    EXPECT_EQ(qv::fileDigestOf(folder.path()), "");
    qv::test::NamedPipe pipe(folder.file("pipe.lad"));
    ASSERT_TRUE(pipe.made());
    EXPECT_EQ(qv::fileDigestOf(folder.file("pipe.lad")), "");
    EXPECT_FALSE(pipe.readerWaited());
}

}  // namespace
