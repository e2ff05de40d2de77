// The tests' forked children: forked by a process without other threads,
// and a child that never ends is ended and told rather than waited for until
// the whole run's time is up.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QThreadPool>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include "tests/support/lone_fork.h"

namespace {

using namespace std::chrono_literals;

// An image conversion leaves Qt's pool with idle threads for half a minute;
// one of them ending while the test forks held the allocator's lock the
// child then waited on.
TEST(LoneFork, TheProcessForksAloneWhereQtsPoolKeptIdleThreads) {
    std::atomic<int> ran{0};
    for (int task = 0; task < 3; ++task)
        QThreadPool::globalInstance()->start([&ran] {
            std::this_thread::sleep_for(20ms);
            ++ran;
        });
    while (ran < 3) std::this_thread::sleep_for(1ms);
    ASSERT_GT(qv::test::threadsOfThisProcess(), 1) << "the pool keeps its idle threads";

    const pid_t child = qv::test::forkAlone();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    EXPECT_EQ(qv::test::threadsOfThisProcess(), 1) << "threads beside the one that forked";
    EXPECT_EQ(qv::test::waitForChild(child), 0);
}

TEST(LoneFork, TheWaitGivesTheExitStatusOrEndsAChildThatRunsOnPastItsTime) {
    for (const int status : {0, 3, 77, 255}) {
        const pid_t child = qv::test::forkAlone();
        if (child == 0) ::_exit(status);
        EXPECT_EQ(qv::test::waitForChild(child), status);
    }
    const pid_t stuck = qv::test::forkAlone();
    if (stuck == 0)
        for (;;) ::pause();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(qv::test::waitForChild(stuck, 1s), -1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    errno = 0;
    EXPECT_EQ(::kill(stuck, 0), -1) << "the child is gone and reaped";
    EXPECT_EQ(errno, ESRCH);
}

}  // namespace
