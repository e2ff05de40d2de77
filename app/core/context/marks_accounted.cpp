#include "app/core/context/marks_accounted.h"

#include "engine/rungcore.h"

namespace qv::app {

namespace {

int32_t open = 0;          // how many live
int32_t openedAt = 0;      // the engine's count when the first began
int64_t accounted = 0;     // marks made while any lived, up to the last end

}  // namespace

MarksAccounted::MarksAccounted() {
    if (open++ == 0) openedAt = GETDIAGRAMMARKCOUNT();
}

MarksAccounted::~MarksAccounted() { End(); }

void MarksAccounted::End() {
    if (ended_) return;
    ended_ = true;
    if (--open == 0) accounted += GETDIAGRAMMARKCOUNT() - openedAt;
}

int64_t MarksOutsideEdits() {
    const int32_t now = GETDIAGRAMMARKCOUNT();
    return now - accounted - (open > 0 ? now - openedAt : 0);
}

}  // namespace qv::app
