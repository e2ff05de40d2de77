// Every test of the program starts with no mouse button and no key held,
// whatever the test before it left: QTest gives the buttons its presses
// left down to every later mouse event, and the input table of the program
// outlives each test.

#include <gtest/gtest.h>

#include "platform/input/input_state.h"
#include "tests/app/shell/shell_fixture.h"

namespace {

class ReleaseHeldInput : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        qv::test::releaseTestMouseButtons();
        qvInputReset();
    }
};

[[maybe_unused]] const bool kListening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ReleaseHeldInput);
    return true;
}();

}  // namespace
