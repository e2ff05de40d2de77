#include "app/core/widgets/entered_text.h"

#include <algorithm>

namespace qv::app {

EnteredSpan EnteredSpanOf(const QString& shown, const QString& now) {
    const qsizetype shorter = std::min(now.size(), shown.size());
    qsizetype before = 0, after = 0;
    while (before < shorter && now.at(before) == shown.at(before)) ++before;
    while (after < shorter - before && now.at(now.size() - 1 - after) == shown.at(shown.size() - 1 - after)) ++after;
    return {before, now.size() - after};
}

}  // namespace qv::app
