#pragma once

// fork() for tests whose child goes on with work of the test program rather
// than starting another program. A child keeps only the thread that forked,
// with every lock another thread held at that moment still held: one of
// Qt's pooled threads ending while a test forks left the child waiting for
// ever on the sanitizer allocator's lock. The pooled threads an image
// conversion left are ended first, so the test program forks alone.

#include <sys/types.h>

#include <chrono>

namespace qv::test {

// Ends the idle threads of Qt's pool, then forks; as fork().
pid_t forkAlone();

// The threads this process runs now, itself included.
int threadsOfThisProcess();

// Waits for a forked child up to `limit`; a child still running then is
// killed and named on the test's output. Its exit status (0..255), or -1
// when it did not end normally or could not be waited for.
int waitForChild(pid_t pid, std::chrono::seconds limit = std::chrono::seconds(300));

}  // namespace qv::test
