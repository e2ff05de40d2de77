#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/file_stamp.h"

namespace rungcore::store {

// A diagram file opened for reading only: nothing is created, changed or
// deleted on disk.
struct ReadOnlyFile {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, &std::fclose};
    int64_t length = 0;
    qv::FileStamp stamp;  // as opened, before anything was read
    bool missing = false;  // no such file in an existing folder
    int32_t error = 0;     // the open or the length failed
};

ReadOnlyFile openReadOnly(const std::string& path);
// Reads the whole open file; 0 or the run-time error number.
int32_t readAll(ReadOnlyFile& file, std::vector<uint8_t>& bytes);

// The writability test of a save's open: a file that exists must be one we
// may write, and not a folder. 0 or the run-time error number.
int32_t checkSaveTarget(const std::string& path);

}  // namespace rungcore::store
