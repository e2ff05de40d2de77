#pragma once

// The one way between a text as the diagram holds it and a box that types
// it. The diagram's texts break their lines with CR LF (a loaded text may
// hold a lone CR or LF too); a box breaks them with paragraph marks of its
// own, which it gives back as lone line feeds, and would draw no break.

#include <QString>
#include <string>
#include <string_view>

class QPlainTextEdit;

namespace qv::app {

// What a box shows of a text as the diagram holds it (UTF-8): each line
// break, CR LF or a lone CR or LF, a line feed.
QString BoxText(std::string_view held);

// Fills the box with a text as the diagram holds it (its undo starts afresh).
void FillBox(QPlainTextEdit& box, std::string_view held);

// The box's text as the diagram is to hold it (UTF-8): `held` itself, byte
// for byte, while the box shows it as it was; otherwise what the box shows,
// each line break stored as CR LF.
std::string StoredBoxText(const QPlainTextEdit& box, std::string_view held);

}  // namespace qv::app
