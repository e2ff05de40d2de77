#pragma once

// Every program test fails when the diagram was marked modified outside
// an edit and outside the paths that are no edit (the test environment
// checks it after each test). A test that marks the diagram for its own
// setup says so here.

#include <cstdint>

namespace qv::app {
class AppContext;
}

namespace qv::test {

// The diagram marked as a test's setup, not by a path of the program.
void markForSetup(app::AppContext& app);

// The marks made outside since this test started; forgotten, for a test
// that marks outside on purpose to see it counted.
int64_t marksOutsideThisTest();
void forgetMarksOutside();

}  // namespace qv::test
