#pragma once

// A named pipe (FIFO) in place of a file, for the tests of readers that
// must refuse it rather than wait in open(2) for a writer that never comes.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace qv::test {

// Makes the pipe at `path` and removes it when the object goes. Should a
// reader wait on it after all, the guard lets the reader go after
// `patience` (it opens the pipe to write and closes it at once: the reader
// sees an empty file) and says so in readerWaited(), so that the test
// fails instead of hanging.
class NamedPipe {
public:
    explicit NamedPipe(std::filesystem::path path,
                       std::chrono::milliseconds patience = std::chrono::milliseconds(4000));
    ~NamedPipe();
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    bool made() const { return made_; }
    bool readerWaited() const { return waited_; }

private:
    void guard(std::chrono::milliseconds patience);

    std::filesystem::path path_;
    bool made_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<bool> waited_{false};
    std::thread guard_;
};

}  // namespace qv::test
