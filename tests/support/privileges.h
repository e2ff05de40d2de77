#pragma once

#include <functional>

namespace qv::test {

// Tests that need a folder the process cannot write must not run with the
// power to ignore file rights (root in a container). While an object lives,
// the calling thread works without that power; ok() says whether it could be
// given up (or never was held).
class WithoutFileOverride {
public:
    WithoutFileOverride();
    ~WithoutFileOverride();
    WithoutFileOverride(const WithoutFileOverride&) = delete;
    WithoutFileOverride& operator=(const WithoutFileOverride&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
    bool dropped_ = false;
};

// Runs body in a forked child and gives its result (0..255), or -1 when the
// child did not end normally. The child ends with _exit, so nothing of the
// test program runs twice. Meant for tests that change process-wide state
// (mounts, limits) the rest of the suite must not see.
int runInChild(const std::function<int()>& body);

// Exit code a child body uses to say "this machine cannot run the test".
constexpr int kChildCannotRun = 77;

}  // namespace qv::test
