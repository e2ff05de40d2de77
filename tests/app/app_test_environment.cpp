// Every test of the program starts with no mouse button and no key held,
// whatever the test before it left: QTest gives the buttons its presses
// left down to every later mouse event, and the input table of the program
// outlives each test. Nor does a test keep the file dialogs' state where an
// earlier test's program put it: that folder went with the earlier test,
// and a dialog writing its state there made it again, left behind in the
// temporary files (or, before any program started, in the user's own
// settings). Until a test's program names a place, the state goes nowhere.

#include <QSettings>
#include <gtest/gtest.h>

#include "platform/input/input_state.h"
#include "tests/app/shell/shell_fixture.h"

namespace {

void keepDialogStateNowhere() {
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}

class EachTestStartsClean : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        qv::test::releaseTestMouseButtons();
        qvInputReset();
        keepDialogStateNowhere();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { keepDialogStateNowhere(); }
};

[[maybe_unused]] const bool kListening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EachTestStartsClean);
    return true;
}();

}  // namespace
