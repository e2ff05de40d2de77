// Every test of the program starts with no mouse button and no key held,
// whatever the test before it left: QTest gives the buttons its presses
// left down to every later mouse event, and the input table of the program
// outlives each test. Nor does a test keep the file dialogs' state where an
// earlier test's program put it: that folder went with the earlier test,
// and a dialog writing its state there made it again, left behind in the
// temporary files (or, before any program started, in the user's own
// settings). Until a test's program names a place, the state goes nowhere.
// And a test whose steps marked the diagram outside the one place every
// edit passes (and the few paths that are no edit) fails: such a path
// leaves the Undo offered before it, which would take back what it set.

#include <QSettings>
#include <gtest/gtest.h>

#include "app/core/context/app_context.h"
#include "app/core/context/marks_accounted.h"
#include "platform/input/input_state.h"
#include "tests/app/marks_outside.h"
#include "tests/app/shell/shell_fixture.h"

namespace {

int64_t marksOutsideAtStart = 0;

void keepDialogStateNowhere() {
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}

class EachTestStartsClean : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        qv::test::releaseTestMouseButtons();
        qvInputReset();
        keepDialogStateNowhere();
        qv::test::forgetMarksOutside();
    }
    // The test's own failure: it is still the test under way, and the
    // listeners that report it hear of its end after this one.
    void OnTestEnd(const ::testing::TestInfo&) override {
        keepDialogStateNowhere();
        qv::test::expectNoMarksOutside();
    }
};

[[maybe_unused]] const bool kListening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EachTestStartsClean);
    return true;
}();

}  // namespace

namespace qv::test {

void markForSetup(app::AppContext& app) {
    const ByHand setup;
    app.MarkDiagramModified();
}

int64_t marksOutsideThisTest() { return app::MarksOutsideEdits() - marksOutsideAtStart; }

void forgetMarksOutside() { marksOutsideAtStart = app::MarksOutsideEdits(); }

void expectNoMarksOutside() {
    EXPECT_EQ(marksOutsideThisTest(), 0)
        << "the diagram was marked outside an edit: a path that changes it runs through RunEdit, one that is no "
           "edit says so with MarksAccounted, a test's own steps through the program's internals with ByHand, and a "
           "dialog a test drives by itself that the program opens inside an edit with AsItsLauncher";
}

}  // namespace qv::test
