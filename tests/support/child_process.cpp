/*
 * Runs test work in forked children and ends them by SIGKILL or waits for them. The two kill
 * functions share killAndReap, so a started child is reaped on either path; the caller of
 * startChild must do so through waitChild.
 */
#include "tests/support/child_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

#include "platform/files/save_temp.h"
#include "tests/support/lone_fork.h"

namespace qv::test {

namespace {

// Kills the child and reaps it; true when it died of the kill.
bool killAndReap(pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    // A signal can interrupt the wait, which then has to be taken up again.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    // A child that ended earlier keeps its own status until reaped, so the late kill does not make
    // this true.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace

bool killChildAfter(const std::function<void()>& step, std::chrono::microseconds delay) {
    const pid_t pid = forkAlone();
    if (pid < 0) return false;
    if (pid == 0) {
        for (;;) step();
    }
    std::this_thread::sleep_for(delay);
    return killAndReap(pid);
}

bool killChildAfterItsFirstStep(const std::function<void()>& step, std::chrono::microseconds delay) {
    // The child sends one byte through this pipe when its first step is done.
    int done[2];
    if (::pipe(done) != 0) return false;
    const pid_t pid = forkAlone();
    if (pid < 0) {
        ::close(done[0]);
        ::close(done[1]);
        return false;
    }
    if (pid == 0) {
        ::close(done[0]);
        step();
        const char byte = 1;
        if (::write(done[1], &byte, 1) != 1) ::_exit(5);
        for (;;) step();
    }
    ::close(done[1]);
    // The parent has closed its writing end, so a child that dies in its first step closes the
    // last one: poll wakes at once, read gives 0 and stepped stays false.
    pollfd first{done[0], POLLIN, 0};
    int ready = 0;
    while ((ready = ::poll(&first, 1, 60000)) < 0 && errno == EINTR) {
    }
    char byte = 0;
    const bool stepped = ready == 1 && ::read(done[0], &byte, 1) == 1;
    ::close(done[0]);
    if (stepped) std::this_thread::sleep_for(delay);
    // The kill stands first so that the child is reaped even when its first step did not end.
    return killAndReap(pid) && stepped;
}

int startChild(const std::function<int()>& work) {
    const pid_t pid = forkAlone();
    // _exit skips the exit handlers and static destructors the child inherited from the test
    // program.
    if (pid == 0) ::_exit(work());
    return pid;
}

int waitChild(int pid) { return waitForChild(pid); }

std::vector<std::string> saveTempFilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code given, a folder that cannot be opened yields an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (qv::isSaveTempName(name)) names.push_back(name);
    }
    return names;
}

}  // namespace qv::test
