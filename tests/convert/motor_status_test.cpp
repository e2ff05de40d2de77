#include <gtest/gtest.h>

#include <cstdint>

#include "convert/rungcoreconvert.h"

namespace {

constexpr int32_t bit(int n) { return 1 << n; }

// Key 0 (normal-run switches) steps are bits 1..4, key 1 (overload) bits 5..8.
constexpr int32_t kRunActivate = bit(1) | bit(3);
constexpr int32_t kRunDeactivate = bit(2) | bit(4);
constexpr int32_t kOverloadActivate = bit(5) | bit(7);
constexpr int32_t kOverloadDeactivate = bit(6) | bit(8);

TEST(convertMotorStatus, PendingStepsOfEachCode) {
    struct Case {
        int32_t code, bits;
    };
    const Case cases[] = {
        {1, kRunActivate},                           // run
        {2, kRunDeactivate | kOverloadDeactivate},   // stopped
        {3, kOverloadDeactivate},                    // load fault removed
        {4, kRunActivate | kOverloadDeactivate},     // lock removed
        {5, kRunDeactivate | kOverloadActivate},     // locked
        {6, kRunActivate | kOverloadActivate},       // loaded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code);
        int32_t status = 0;
        EXPECT_EQ(SETMOTORSTATUSBITS(&status, c.code), c.bits);
        EXPECT_EQ(status, c.bits);
        // The running bit and the bits above 8 are the motor's own.
        const int32_t own = bit(0) | bit(9) | static_cast<int32_t>(0x80000000u);
        status = own;
        SETMOTORSTATUSBITS(&status, c.code);
        EXPECT_EQ(status, own | c.bits);
    }
}

TEST(convertMotorStatus, UnknownCodesChangeNothing) {
    for (int32_t code : {0, 7, -1, 100}) {
        int32_t status = 0x155;
        EXPECT_EQ(SETMOTORSTATUSBITS(&status, code), 0x155) << code;
        EXPECT_EQ(status, 0x155);
    }
}

TEST(convertMotorStatus, StoppingBeforeTheRunSwitchesMovedCancelsTheirStart) {
    // Started (run steps pending while the switches time), then stopped: only
    // the deactivation may remain, or the switches would still operate later.
    int32_t status = bit(0);
    SETMOTORSTATUSBITS(&status, 1);
    status &= ~bit(0);
    SETMOTORSTATUSBITS(&status, 2);
    EXPECT_EQ(status, kRunDeactivate | kOverloadDeactivate);
}

TEST(convertMotorStatus, FaultsWhileRunningFollowTheClickTable) {
    // Running motor: overload, then lock the rotor, then clear the lock.
    int32_t status = bit(0);
    SETMOTORSTATUSBITS(&status, 6);  // loaded
    EXPECT_EQ(status, bit(0) | kRunActivate | kOverloadActivate);
    SETMOTORSTATUSBITS(&status, 5);  // locked: run switches fall back
    EXPECT_EQ(status, bit(0) | kRunDeactivate | kOverloadActivate);
    SETMOTORSTATUSBITS(&status, 4);  // lock removed
    EXPECT_EQ(status, bit(0) | kRunActivate | kOverloadDeactivate);
    SETMOTORSTATUSBITS(&status, 3);  // load fault removed touches key 1 only
    EXPECT_EQ(status, bit(0) | kRunActivate | kOverloadDeactivate);
}

}  // namespace
