/*
 * Feeds MotorFault a table of button, energised state and fault before, and compares the fault
 * after, the status code and the three flags with each row.
 */
#include <gtest/gtest.h>

#include "app/simulation/motor_faults.h"

namespace {

using qv::app::MotorFault;

TEST(MotorFaults, TheWholeTable) {
    struct Row {
        int32_t button;
        bool energised;
        int32_t before, after, code;
        bool p1, p2, erase;
    };
    // Each button switches its own fault: button 1 turns 5 into 0 and 0 or 4 into 5, button 2 does
    // the same with 4. Erase is set just where the fault ends at 0, and a status code other than 0
    // comes only when energised.
    const Row rows[] = {
        {1, false, 5, 0, 0, false, false, true},  {1, false, 0, 5, 0, false, false, false},
        {1, false, 4, 5, 0, false, false, false}, {2, false, 4, 0, 0, false, false, true},
        {2, false, 5, 4, 0, false, false, false}, {1, true, 5, 0, 3, false, true, true},
        {1, true, 4, 5, 6, true, false, false},   {1, true, 0, 5, 6, false, true, false},
        {2, true, 4, 0, 4, true, true, true},     {2, true, 5, 4, 5, true, false, false},
        {2, true, 0, 4, 5, true, true, false},
    };
    for (const Row& r : rows) {
        const auto change = MotorFault(r.button, r.energised, r.before);
        SCOPED_TRACE(testing::Message() << r.button << " " << r.energised << " " << r.before);
        EXPECT_EQ(change.Defective, r.after);
        EXPECT_EQ(change.StatusCode, r.code);
        EXPECT_EQ(change.StoreProperty1, r.p1);
        EXPECT_EQ(change.StoreProperty2, r.p2);
        EXPECT_EQ(change.Erase, r.erase);
    }
}

}  // namespace
