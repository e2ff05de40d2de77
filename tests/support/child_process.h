#pragma once

// Child processes for the power-cut and two-instance tests: work run in a
// forked child, killed with SIGKILL at a chosen moment or waited for.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qv::test {

// Forks a child that runs `step` over and over until it is killed, waits
// `delay`, kills it with SIGKILL and reaps it. True when the child died of
// the kill (false when it ended on its own, which a step does by calling
// _exit when something went wrong).
bool killChildAfter(const std::function<void()>& step, std::chrono::microseconds delay);
// The same with `delay` counted from the end of the child's first step: a
// child slow to start (its first writes copy the pages it shares with the
// test program, a busy machine) is killed at the same place of its work.
// False too when the first step did not end within a minute.
bool killChildAfterItsFirstStep(const std::function<void()>& step, std::chrono::microseconds delay);

// Forks a child that runs `work` once and leaves with its result as exit
// status; gives the process id.
int startChild(const std::function<int()>& work);
// Waits for a child; its exit status, or -1 when it did not exit normally.
int waitChild(int pid);

// The names in `folder` that follow the pattern of our saves' temporary
// files.
std::vector<std::string> saveTempFilesIn(const std::filesystem::path& folder);

}  // namespace qv::test
