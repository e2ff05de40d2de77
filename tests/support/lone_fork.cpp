#include "tests/support/lone_fork.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QThreadPool>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace qv::test {

namespace {

// One folder in /proc/self/task per thread of this process.
std::vector<std::filesystem::path> threadFolders() {
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        folders.push_back(it->path());
    return folders;
}

// The names of this process's threads, for the note of a fork beside them.
std::string threadNames() {
    std::string names;
    for (const auto& folder : threadFolders()) {
        std::ifstream comm(folder / "comm");
        std::string name;
        std::getline(comm, name);
        names += (names.empty() ? "" : ", ") + name;
    }
    return names;
}

}  // namespace

int threadsOfThisProcess() { return static_cast<int>(threadFolders().size()); }

int waitForChild(pid_t pid, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (ended < 0 && errno != EINTR) return -1;
        if (std::chrono::steady_clock::now() >= end) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::cerr << "The child process " << pid << " did not end within " << limit.count() << " s: killed.\n";
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return -1;
}

pid_t forkAlone() {
    // waitForDone joins the pool's threads once no work is queued.
    QThreadPool::globalInstance()->waitForDone();
    if (const int threads = threadsOfThisProcess(); threads > 1)
        std::cerr << "Forking beside other threads (" << threadNames() << "): the child may wait on a lock one held.\n";
    return ::fork();
}

}  // namespace qv::test
