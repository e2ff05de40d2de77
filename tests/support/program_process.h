#pragma once

// The program as a user starts it: the built quellorvane in a process of its
// own, with the environment and the ignored signals a shell or nohup would
// give it, ended by real signals.

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qv::test {

// The program built beside the test programs.
std::filesystem::path builtProgram();

struct ProgramStart {
    std::vector<std::string> arguments;
    // Over the test's own environment; nullopt removes a variable.
    std::map<std::string, std::optional<std::string>> environment;
    // Ignored in the program from its start, as `nohup` or a shell's `&`
    // leave them; every other signal has its default action.
    std::vector<int> ignoredSignals;
    // The largest file it may write, in bytes (`ulimit -f`); none when
    // not given.
    std::optional<unsigned long> fileSizeLimit;
    // Where its error output goes.
    std::filesystem::path errorFile;
    // The folder it starts in; empty: the test's own.
    std::filesystem::path workingFolder;
};

class ProgramProcess {
public:
    explicit ProgramProcess(const ProgramStart& start);
    // A program still running is killed (SIGKILL) and reaped.
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    bool started() const { return pid_ > 0; }
    bool running();
    void signal(int number) const;
    // How it takes a signal now, from /proc: "ignored", "caught" or
    // "default"; empty once it ended.
    std::string disposition(int number) const;
    // Waits until the program ended, at most `limit`; true when it did.
    bool waitForEnd(std::chrono::milliseconds limit);
    // How it ended, "exit status N" or "killed by signal N"; empty while it
    // runs.
    std::string end() const { return end_; }

private:
    void reaped(int status);

    int pid_ = -1;
    std::string end_;
};

}  // namespace qv::test
