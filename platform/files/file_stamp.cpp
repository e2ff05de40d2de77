/*
 * Turns one stat result into a FileStamp, asked for by path, by open descriptor or through a
 * SavePlace; where the call fails, the caller gets a default stamp, whose exists is false.
 */
#include "platform/files/file_stamp.h"

#include <sys/stat.h>

namespace qv {

namespace {

int64_t nanoseconds(const timespec& time) { return static_cast<int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec; }

FileStamp stampOf(const struct stat& st) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = static_cast<uint64_t>(st.st_dev);
    stamp.inode = static_cast<uint64_t>(st.st_ino);
    stamp.size = static_cast<int64_t>(st.st_size);
    stamp.modifiedNs = nanoseconds(st.st_mtim);
    stamp.changedNs = nanoseconds(st.st_ctim);
    return stamp;
}

}  // namespace

FileStamp fileStampOf(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? stampOf(st) : FileStamp{};
}

FileStamp fileStampOfOpen(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? stampOf(st) : FileStamp{};
}

FileStamp fileStampAt(const SavePlace& place) {
    struct stat st {};
    if (place.look(st) != 0) return {};
    return stampOf(st);
}

bool onlyChangeTimeMoved(const FileStamp& before, const FileStamp& now) {
    // With the old change time put into the copy, the defaulted == compares just the other fields:
    // changedNs 100 then 200 with the rest equal gives true, a new size as well gives false.
    FileStamp same = now;
    same.changedNs = before.changedNs;
    return before.exists && now.exists && now.changedNs != before.changedNs && same == before;
}

}  // namespace qv
