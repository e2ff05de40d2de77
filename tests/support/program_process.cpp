/*
 * Starts the built program with fork and execve and follows it until it is reaped. The constructor
 * merges the environment, builds the argument and environment arrays, then forks; the child sets
 * up signals, limits, error output and folder before execve. The parent keeps the child's pid, and
 * running() turns a finished child into the text in end_. That text is also the mark that the pid
 * is spent, so every later call checks it first. end() therefore stays empty until running() or
 * waitForEnd() has noticed the end.
 */
#include "tests/support/program_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <thread>

extern char** environ;

namespace qv::test {

std::filesystem::path builtProgram() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "quellorvane";
}

ProgramProcess::ProgramProcess(const ProgramStart& start) {
    // Everything the child needs is made before the fork: after it, only
    // calls a signal handler may make.
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        // Split at the first equals sign, so a value may contain more of them: "A=b=c" gives A the
        // value "b=c".
        const std::string text = *entry;
        const size_t equals = text.find('=');
        if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : start.environment) {
        if (value)
            variables[name] = *value;
        else
            variables.erase(name);
    }
    // The strings are all in place before pointers into them are taken; a later push_back could
    // move them and leave the pointers dangling.
    std::vector<std::string> texts;
    for (const auto& [name, value] : variables) texts.push_back(name + "=" + value);
    std::vector<char*> environment;
    for (std::string& text : texts) environment.push_back(text.data());
    environment.push_back(nullptr);
    const std::string program = builtProgram().string();
    std::vector<std::string> words{program};
    words.insert(words.end(), start.arguments.begin(), start.arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int errors = ::open(start.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);

    pid_ = ::fork();
    // Parent, or a failed fork (-1), which leaves started() false. The child has its own copy of
    // the descriptor.
    if (pid_ != 0) {
        if (errors >= 0) ::close(errors);
        return;
    }
    // execve resets caught signals but keeps ignored ones, so without this the program would
    // inherit what the test ignores.
    for (int number = 1; number < NSIG; ++number) ::signal(number, SIG_DFL);
    for (const int number : start.ignoredSignals) ::signal(number, SIG_IGN);
    if (start.fileSizeLimit) {
        const rlimit limit{*start.fileSizeLimit, *start.fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // A blocked-signal mask also survives execve.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // A process group of its own, as a job of a shell: the test's own
    // terminal signals do not reach it.
    ::setpgid(0, 0);
    // The copy made by dup2 lacks the close-on-exec flag, so it stays open in the program while
    // the original closes.
    if (errors >= 0) ::dup2(errors, STDERR_FILENO);
    if (!start.workingFolder.empty() && ::chdir(start.workingFolder.c_str()) != 0) ::_exit(126);
    ::execve(argv[0], argv.data(), environment.data());
    ::_exit(127);
}

ProgramProcess::~ProgramProcess() {
    if (running()) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

void ProgramProcess::reaped(int status) {
    if (WIFEXITED(status))
        end_ = "exit status " + std::to_string(WEXITSTATUS(status));
    else if (WIFSIGNALED(status))
        end_ = "killed by signal " + std::to_string(WTERMSIG(status));
    else
        end_ = "ended with wait status " + std::to_string(status);
}

// waitpid gives 0 while the child runs and its pid once, when it is reaped; on an error the answer
// is false with end_ still empty.
bool ProgramProcess::running() {
    if (pid_ <= 0 || !end_.empty()) return false;
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) reaped(status);
    return done == 0;
}

void ProgramProcess::signal(int number) const {
    // Once the child is reaped its pid may belong to another process, so nothing is sent then.
    if (pid_ > 0 && end_.empty()) ::kill(pid_, number);
}

std::string ProgramProcess::disposition(int number) const {
    if (pid_ <= 0 || !end_.empty()) return {};
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    // The masks are hexadecimal with signal 1 in the lowest bit: SIGTERM (15) is bit 14, 0x4000.
    const uint64_t bit = uint64_t{1} << (number - 1);
    bool ignored = false, caught = false;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigIgn:", 0) == 0) ignored = (std::stoull(line.substr(7), nullptr, 16) & bit) != 0;
        if (line.rfind("SigCgt:", 0) == 0) caught = (std::stoull(line.substr(7), nullptr, 16) & bit) != 0;
    }
    return ignored ? "ignored" : caught ? "caught" : "default";
}

bool ProgramProcess::waitForEnd(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (running()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return !end_.empty();
}

}  // namespace qv::test
