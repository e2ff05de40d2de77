#pragma once

// A tool tip that shows its text as it stands: Qt takes a tip that looks
// like mark-up ("<b>x.lad") for mark-up and would show "x.lad" in bold.

#include <QString>

namespace qv::app {

// The tip to set for `text`: the text itself, or where Qt would read it as
// mark-up, the mark-up that shows it letter for letter, its blanks kept.
QString PlainToolTip(const QString& text);

}  // namespace qv::app
