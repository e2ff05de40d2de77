#include "tests/support/child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

#include "platform/files/save_temp.h"
#include "tests/support/lone_fork.h"

namespace qv::test {

bool killChildAfter(const std::function<void()>& step, std::chrono::microseconds delay) {
    const pid_t pid = forkAlone();
    if (pid < 0) return false;
    if (pid == 0) {
        for (;;) step();
    }
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

int startChild(const std::function<int()>& work) {
    const pid_t pid = forkAlone();
    if (pid == 0) ::_exit(work());
    return pid;
}

int waitChild(int pid) { return waitForChild(pid); }

std::vector<std::string> saveTempFilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (qv::isSaveTempName(name)) names.push_back(name);
    }
    return names;
}

}  // namespace qv::test
