#pragma once

// A poll of the event loop that belongs to the test that set it: tests
// wait for a dialog or a menu that opens inside a command's own loop by
// asking every few milliseconds. A poll whose moment never came ends with
// its test, so it never acts in a later test with this one's objects gone.

#include <QObject>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

namespace qv::test {

// Calls `tryOnce` every `intervalMs` until it returns true, within the
// running test; a poll given an owner also ends with the owner.
inline void pollWithinTheTest(std::function<bool()> tryOnce, QObject* owner = nullptr, int intervalMs = 10) {
    auto* timer = new QTimer(owner);
    timer->setInterval(intervalMs);
    const testing::TestInfo* setIn = testing::UnitTest::GetInstance()->current_test_info();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tryOnce = std::move(tryOnce), setIn] {
        const bool testEnded = testing::UnitTest::GetInstance()->current_test_info() != setIn;
        if (!testEnded && !tryOnce()) return;
        timer->stop();
        timer->deleteLater();
    });
    timer->start();
}

}  // namespace qv::test
