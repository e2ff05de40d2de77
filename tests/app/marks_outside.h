#pragma once

// Every program test fails when the diagram was marked modified outside
// an edit and outside the paths that are no edit (the test environment
// checks it after each test). A test that changes the diagram by its own
// hand, or drives by itself what the program opens only inside an edit,
// says so here.

#include <cstdint>
#include <utility>

#include "app/core/context/marks_accounted.h"
#include "app/editing/cells/undo_redo.h"

namespace qv::app {
class AppContext;
}

namespace qv::test {

// While one lives, the test's own steps change the diagram through the
// program's internals (PlaceSymbol, InsertRung, an engine export) outside
// any command: their marks are the test's, not a path of the program's.
class ByHand {
    app::MarksAccounted accounted_;
};

// The steps run by hand; what they give.
template <class Steps>
decltype(auto) byHand(Steps&& steps) {
    const ByHand hand;
    return std::forward<Steps>(steps)();
}

// The diagram marked as a test's setup, not by a path of the program.
void markForSetup(app::AppContext& app);

// While one lives, the test holds the edit in which the program opens the
// dialog or window the test builds and drives by itself (its launcher's
// RunEdit without an undo step), judged when it ends.
class AsItsLauncher {
public:
    explicit AsItsLauncher(app::AppContext& app) : edit_(app) {}
    ~AsItsLauncher() { edit_.End(app::kUndoNone); }
    AsItsLauncher(const AsItsLauncher&) = delete;
    AsItsLauncher& operator=(const AsItsLauncher&) = delete;

private:
    app::EditUnderWay edit_;
};

// The marks made outside since this test started; forgotten, for a test
// that marks outside on purpose to see it counted.
int64_t marksOutsideThisTest();
void forgetMarksOutside();
// Fails the test that made any (the environment's check after each test).
void expectNoMarksOutside();

}  // namespace qv::test
