/*
 * Counts reads of a folder's files from inotify events. The kernel queues the events; reads drains
 * the queue through collect, then gives and resets the count for one name, while other names keep
 * theirs.
 */
#include "tests/support/file_reads.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace qv::test {

FileReads::FileReads(const std::filesystem::path& folder) {
    // Non-blocking, so that collect ends when the queue is empty instead of waiting for the next
    // event.
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ >= 0) wd_ = ::inotify_add_watch(fd_, folder.c_str(), IN_ACCESS | IN_CLOSE);
}

FileReads::~FileReads() {
    if (fd_ >= 0) ::close(fd_);
}

// Reads through one open come as one event or several (the kernel merges
// those in a row); the close ends them.
void FileReads::collect() {
    alignas(inotify_event) std::array<char, 64 * 1024> buffer{};
    for (;;) {
        const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
        if (got <= 0) return;
        for (ssize_t at = 0; at < got;) {
            inotify_event event{};
            std::memcpy(&event, buffer.data() + at, sizeof event);
            const std::string name = event.len > 0 ? std::string(buffer.data() + at + sizeof event) : std::string();
            // Records vary in length: the name's field, with its zero padding, counts in len.
            at += static_cast<ssize_t>(sizeof event + event.len);
            // Events for the folder itself carry no name.
            if (name.empty()) continue;
            if (event.mask & IN_ACCESS) readNow_[name] = true;
            // A close after no read adds nothing, so merely opening a file is not counted.
            if ((event.mask & IN_CLOSE) && readNow_[name]) {
                readNow_[name] = false;
                ++reads_[name];
            }
        }
    }
}

int FileReads::reads(const std::string& name) {
    collect();
    const int count = reads_[name] + (readNow_[name] ? 1 : 0);
    reads_[name] = 0;
    // A file counted while still open is not counted again at its close, unless more is read
    // before that.
    readNow_[name] = false;
    return count;
}

}  // namespace qv::test
