/*
 * Puts three ways of reading a path through one table of names and expects the same error number
 * and the same bytes from each. Every reader is wrapped to the same shape, a path in and an error
 * and a string out, so a single loop can compare them. A second test looks at the flags of an
 * opened descriptor and writes through it.
 */
#include "platform/files/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/runtime_errors.h"
#include "platform/files/whole_file.h"
#include "tests/support/named_pipe.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using qv::test::NamedPipe;
using qv::test::TempFolder;

struct Reader {
    const char* what;
    std::function<int32_t(const fs::path&, std::string&)> read;
};

const Reader kReaders[] = {
    {"the descriptor",
     [](const fs::path& path, std::string& bytes) {
         int fd = -1;
         const int32_t error = qv::openRegularFile(path, O_RDONLY, fd);
         if (error == 0) {
             char buffer[64];
             const ssize_t got = ::read(fd, buffer, sizeof buffer);
             // A failed read returns -1, which as a size_t would be a huge length; the clamp makes
             // it an empty string.
             bytes.assign(buffer, static_cast<size_t>(std::max<ssize_t>(got, 0)));
             ::close(fd);
         }
         return error;
     }},
    {"the stdio stream",
     [](const fs::path& path, std::string& bytes) {
         qv::ReadFile file;
         const int32_t error = qv::openRegularFileToRead(path, file);
         if (error == 0) {
             char buffer[64];
             bytes.assign(buffer, std::fread(buffer, 1, sizeof buffer, file.get()));
         }
         return error;
     }},
    {"the whole file",
     [](const fs::path& path, std::string& bytes) {
         std::vector<uint8_t> read;
         const int32_t error = qv::readWholeFile(path, 1024, read);
         // Copied on an error too, so bytes left behind by a refused read would show up against
         // the empty string the table expects.
         bytes.assign(read.begin(), read.end());
         return error;
     }},
};

// Only a regular file is read. A named pipe in its place is refused at
// once, as a folder is, instead of waiting for good in the open for a
// writer that never comes.
TEST(RegularFile, OnlyARegularFileIsOpenedAndAPipeIsRefusedWithoutWaiting) {
    TempFolder folder;
    qv::test::writeBytes(folder.file("plant.ini"), "[Files]");
    fs::create_directory(folder.file("folder.ini"));
    NamedPipe pipe(folder.file("pipe.ini"));
    ASSERT_TRUE(pipe.made());
    struct Case {
        const char* name;
        int32_t error;
        const char* bytes;
    } const cases[] = {
        {"plant.ini", qv::kErrNone, "[Files]"},
        {"pipe.ini", qv::kErrPathFileAccess, ""},
        {"folder.ini", qv::kErrPathFileAccess, ""},
        {"none.ini", qv::kErrFileNotFound, ""},
        {"no folder/none.ini", qv::kErrPathNotFound, ""},
    };
    for (const Reader& reader : kReaders) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(reader.what) + ", " + c.name);
            std::string bytes;
            EXPECT_EQ(reader.read(folder.file(c.name), bytes), c.error);
            EXPECT_EQ(bytes, c.bytes);
        }
    }
    // Asked once after the loops, so it covers the pipe's turn with all three readers.
    EXPECT_FALSE(pipe.readerWaited());
}

// The descriptor of a regular file reads and writes as usual, waiting for
// its data: the open without waiting is not kept.
TEST(RegularFile, TheOpenFileWaitsAsUsual) {
    TempFolder folder;
    qv::test::writeBytes(folder.file("plant.ini"), "old");
    int fd = -1;
    ASSERT_EQ(qv::openRegularFile(folder.file("plant.ini"), O_RDWR, fd), 0);
    // F_GETFL gives the status flags of the open file, while close-on-exec belongs to the
    // descriptor and needs F_GETFD.
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    // Three bytes at offset 0 cover "old" exactly, so the file reads "new" with nothing left over.
    EXPECT_EQ(::pwrite(fd, "new", 3, 0), 3);
    ::close(fd);
    EXPECT_EQ(qv::test::readBytes(folder.file("plant.ini")), "new");
}

}  // namespace
