#pragma once

// What a change of a line box put in: the box's validator sees only the new
// text, so it is measured against the text the box showed before.

#include <QString>

namespace qv::app {

// The part of `now` between what stands as in `shown` before it and after
// it: [from, to). A change that only took text away puts in nothing.
struct EnteredSpan {
    qsizetype from = 0;
    qsizetype to = 0;
};
EnteredSpan EnteredSpanOf(const QString& shown, const QString& now);

}  // namespace qv::app
