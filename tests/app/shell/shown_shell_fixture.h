#pragma once

#include "tests/app/shell/shell_fixture.h"

namespace qv::test {

// A started program whose main window is shown at 1024 x 700.
class ShownShellTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(start());
        window().resize(1024, 700);
        window().show();
        QApplication::processEvents();
    }
};

}  // namespace qv::test
