#include "tests/support/named_pipe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::test {

NamedPipe::NamedPipe(std::filesystem::path path, std::chrono::milliseconds patience) : path_(std::move(path)) {
    made_ = ::mkfifo(path_.c_str(), 0644) == 0;
    if (made_) guard_ = std::thread([this, patience] { guard(patience); });
}

NamedPipe::~NamedPipe() {
    stop_ = true;
    if (guard_.joinable()) guard_.join();
    if (made_) ::unlink(path_.c_str());
}

void NamedPipe::guard(std::chrono::milliseconds patience) {
    constexpr auto kStep = std::chrono::milliseconds(20);
    const auto until = std::chrono::steady_clock::now() + patience;
    while (!stop_) {
        std::this_thread::sleep_for(kStep);
        if (std::chrono::steady_clock::now() < until) continue;
        // Opening to write without waiting succeeds only while a reader
        // holds the pipe open: one that waits in its open.
        const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        waited_ = true;
        ::close(fd);
    }
}

}  // namespace qv::test
