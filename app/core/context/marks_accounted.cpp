#include "app/core/context/marks_accounted.h"

#include "engine/rungcore.h"

namespace qv::app {

namespace {

int32_t open = 0;      // how many live
int64_t made = 0;      // every mark
int64_t outside = 0;   // those made while none lived

void counted() {
    ++made;
    if (open == 0) ++outside;
}

// From the program's start: a mark before the first edit counts as well.
[[maybe_unused]] const bool watching = (SETDIAGRAMMARKWATCH(counted), true);

}  // namespace

MarksAccounted::MarksAccounted() : madeBefore_(made) { ++open; }

MarksAccounted::~MarksAccounted() { End(); }

void MarksAccounted::End() {
    if (madeUntilEnd_ >= 0) return;
    madeUntilEnd_ = made;
    --open;
}

int64_t MarksAccounted::Marks() const { return (madeUntilEnd_ >= 0 ? madeUntilEnd_ : made) - madeBefore_; }

int64_t MarksOutsideEdits() { return outside; }

}  // namespace qv::app
