#pragma once

// What a change of a line box put in: the box's validator sees only the new
// text, so it is measured against the text the box showed before.

#include <QObject>
#include <QString>

class QLineEdit;

namespace qv::app {

// The part of `now` between what stands as in `shown` before it and after
// it: [from, to). A change that only took text away puts in nothing.
struct EnteredSpan {
    qsizetype from = 0;
    qsizetype to = 0;
};
EnteredSpan EnteredSpanOf(const QString& shown, const QString& now);

// What a change put in, exactly: the box's text and selection as they stood
// before the change are kept as the box reports them, so a text put in is
// told from the characters it shares with the text it went into ("57 7"
// pasted over "32857" put in "57 7", not "57 ", whatever the box showed).
class EnteredSpanWatch : public QObject {
public:
    // Watches the box for `owner`, gone with it.
    EnteredSpanWatch(QLineEdit& box, QObject& owner);

    // What the change from `shown` (the box's text before it) to `now` put
    // in: the selection (or at the cursor) of the text before it, replaced;
    // where the change was another, as EnteredSpanOf measures it.
    EnteredSpan spanOf(const QString& shown, const QString& now) const;

private:
    void keepState();

    const QLineEdit& box_;
    QString text_;
    qsizetype from_ = 0;
    qsizetype to_ = 0;
};

}  // namespace qv::app
