/*
 * Checks how errno values become runtime error numbers, first through a table without a path, then
 * with a path beside the error. With a path, ENOENT divides in two: 53 where the parent folder
 * exists, 76 where it does not.
 */
#include "platform/files/runtime_errors.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "tests/support/temp_folder.h"

namespace {

struct ErrnoCase {
    int err;
    int32_t expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ErrnoCase.
void PrintTo(const ErrnoCase& c, std::ostream* os) { *os << "errno" << c.err; }

class ErrnoMapping : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(ErrnoMapping, GivesRuntimeErrorNumber) {
    EXPECT_EQ(qv::runtimeErrorFromErrno(GetParam().err), GetParam().expected)
        << "errno " << GetParam().err;
}

// The last row, 12345, stands for an errno with no mapping of its own and expects 75, as EISDIR,
// ELOOP and EXDEV do.
INSTANTIATE_TEST_SUITE_P(
    Table, ErrnoMapping,
    ::testing::Values(ErrnoCase{0, 0}, ErrnoCase{ENOENT, 53}, ErrnoCase{ENOTDIR, 76},
                      ErrnoCase{EACCES, 70}, ErrnoCase{EPERM, 70}, ErrnoCase{EROFS, 70},
                      ErrnoCase{ENOSPC, 61}, ErrnoCase{EDQUOT, 1062}, ErrnoCase{EFBIG, 1061}, ErrnoCase{EIO, 57},
                      ErrnoCase{EEXIST, 58}, ErrnoCase{EMFILE, 67}, ErrnoCase{ENFILE, 67},
                      ErrnoCase{ENOMEM, 7}, ErrnoCase{EBUSY, 55}, ErrnoCase{ETXTBSY, 55},
                      ErrnoCase{ENAMETOOLONG, 52}, ErrnoCase{EINVAL, 52}, ErrnoCase{ENODEV, 71},
                      ErrnoCase{ENXIO, 71}, ErrnoCase{ENOMEDIUM, 71}, ErrnoCase{EISDIR, 75},
                      ErrnoCase{ELOOP, 75}, ErrnoCase{EXDEV, 75}, ErrnoCase{12345, 75}));

TEST(RuntimeErrorForPath, MissingFileInExistingFolderIsFileNotFound) {
    qv::test::TempFolder folder;
    EXPECT_EQ(qv::runtimeErrorForPath(ENOENT, folder.file("absent.dat")), 53);
}

TEST(RuntimeErrorForPath, MissingFolderIsPathNotFound) {
    qv::test::TempFolder folder;
    EXPECT_EQ(qv::runtimeErrorForPath(ENOENT, folder.path() / "no-such" / "absent.dat"), 76);
}

TEST(RuntimeErrorForPath, FileWhereAFolderShouldBeIsPathNotFound) {
    qv::test::TempFolder folder;
    qv::test::writeBytes(folder.file("plain"), "x");
    // The parent exists here but is a plain file, so existence alone is not enough for 53.
    EXPECT_EQ(qv::runtimeErrorForPath(ENOENT, folder.file("plain") / "absent.dat"), 76);
}

TEST(RuntimeErrorForPath, OtherErrorsMapAsWithoutPath) {
    qv::test::TempFolder folder;
    EXPECT_EQ(qv::runtimeErrorForPath(EACCES, folder.file("x")), 70);
    EXPECT_EQ(qv::runtimeErrorForPath(ENOSPC, folder.file("x")), 61);
}

}  // namespace
