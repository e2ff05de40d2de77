#pragma once

// How often the files of a folder are read, as the kernel tells it
// (inotify): a test sees whether a file was read at all, and how many
// times, without a timing.

#include <filesystem>
#include <map>
#include <string>

namespace qv::test {

class FileReads {
public:
    explicit FileReads(const std::filesystem::path& folder);
    ~FileReads();
    FileReads(const FileReads&) = delete;
    FileReads& operator=(const FileReads&) = delete;

    bool watching() const { return wd_ >= 0; }
    // The opens of the file `name` in the folder through which something
    // was read, since the watch began or the last call for it. A file
    // still open counts once it is read.
    int reads(const std::string& name);

private:
    void collect();

    int fd_ = -1;
    int wd_ = -1;
    std::map<std::string, int> reads_;
    std::map<std::string, bool> readNow_;  // read since its last close
};

}  // namespace qv::test
