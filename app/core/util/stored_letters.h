#pragma once

// Typed texts are stored one byte a letter once their letters are composed:
// a base letter and its combining marks, as pasted text often brings them,
// count as the one letter they make. A typing limit counts these letters.

#include <QString>
#include <cstdint>

namespace qv::app {

// A box's text with each of its line breaks (a line feed, or the paragraph
// or line separator a text box holds) as the diagram stores one: CR LF.
QString WithStoredLineBreaks(const QString& typed);

// The letters (bytes) the text is stored as.
int32_t StoredLetterCount(const QString& text);

// Cuts what stands just before `cursor` (where a typed or pasted text ends)
// until the text keeps at most `letters` letters; the cursor after the cut.
int32_t CutToStoredLetters(QString& text, int32_t cursor, int32_t letters);

// A tab is no letter of a typed text: Tab moves the keyboard focus, and a
// tab that comes pasted or dropped becomes a blank, keeping apart the words
// it stood between (one that a loaded text holds stays). Blanks the tabs of
// the text from `from` up to `to`.
void BlankTypedTabs(QString& text, int32_t from, int32_t to);

}  // namespace qv::app
