#pragma once

// Records, while it lives, what Qt says of a key that two holders answer:
// an action's "Ambiguous shortcut overload" warning, and the shortcut
// map's own note for holders of any kind (menu titles, buttons, labels).
// Everything else Qt says goes on as before.

#include <QString>
#include <QStringList>

namespace qv::test {

class AmbiguousKeyLog {
public:
    AmbiguousKeyLog();
    ~AmbiguousKeyLog();
    AmbiguousKeyLog(const AmbiguousKeyLog&) = delete;
    AmbiguousKeyLog& operator=(const AmbiguousKeyLog&) = delete;

    // What was said since the log began, one line each.
    const QStringList& lines() const;
    void clear();
};

}  // namespace qv::test
