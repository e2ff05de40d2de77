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

// A thread's name, as the system shows it.
std::string threadName(const std::filesystem::path& folder) {
    std::ifstream comm(folder / "comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// The names of this process's threads, for the note of a fork beside them.
std::string threadNames() {
    std::string names;
    for (const auto& folder : threadFolders()) names += (names.empty() ? "" : ", ") + threadName(folder);
    return names;
}

// The threads of Qt's pools.
std::vector<std::filesystem::path> pooledThreads() {
    std::vector<std::filesystem::path> pooled;
    for (const auto& folder : threadFolders())
        if (threadName(folder) == "Thread (pooled)") pooled.push_back(folder);
    return pooled;
}

// Waits, a few seconds at most, until every thread of `threads` has gone.
void waitUntilGone(const std::vector<std::filesystem::path>& threads) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    const auto anyLeft = [&] {
        std::error_code error;
        for (const auto& folder : threads)
            if (std::filesystem::exists(folder, error)) return true;
        return false;
    };
    while (anyLeft() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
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
    const std::vector<std::filesystem::path> pooled = pooledThreads();
    // waitForDone lets the pool's threads go once no work is queued. Qt's
    // threads are detached: each still runs to its end for a moment after,
    // the very moment whose locks a child would keep.
    QThreadPool::globalInstance()->waitForDone();
    waitUntilGone(pooled);
    if (const int threads = threadsOfThisProcess(); threads > 1)
        std::cerr << "Forking beside other threads (" << threadNames() << "): the child may wait on a lock one held.\n";
    return ::fork();
}

}  // namespace qv::test
