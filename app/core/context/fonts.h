#pragma once

// The fonts the system offers, the default font, and the measuring of the
// diagram's three text formats.

#include <cstdint>
#include <string>
#include <vector>

#include <QFont>

#include "app/core/context/app_state.h"

class QComboBox;

namespace qv::app {

// True when the system can draw the named face itself (directly or through
// its metric-compatible stand-in).
bool FontExists(const std::string& name);

// The screen's fonts into list[1..n]; the common faces that a stand-in
// serves are listed under their own names. Returns n.
int32_t BuildSystemFontList(std::vector<SystemFont>& list);
// "Arial", else "Courier New", else "Times New Roman", else the first font;
// "SYSTEM" when there is none.
std::string ChooseDefaultFontName(const std::vector<SystemFont>& list);
int32_t FindFontIndex(const std::vector<SystemFont>& list, const std::string& name);
// Point sizes to offer, largest first.
std::vector<int32_t> BuildFontSizeList(const std::vector<SystemFont>& list, const std::string& fontName);

void FillFontNameList(QComboBox& combo, const std::vector<SystemFont>& list);
int32_t FindListItem(const QComboBox& combo, const std::string& text);
// -1 for an empty list; numbers[1..n] the items' values.
int32_t ListToNumberArray(const QComboBox& combo, std::vector<double>& numbers);

// The Qt font of a face, points and style bits (4 bold, 5 italic, 6
// underline), at the screen's 96 pixels per inch.
QFont MakeFont(const std::string& name, double points, int32_t styleBits);
// Height in pixels of "Wg" in that font.
int32_t SetMainFont(const std::string& name, double points, int32_t styleBits);

// The trimmed name of font n of the engine's font table.
std::string FontTableName(int32_t n);

// Replaces every font of the engine's font table that the system lacks by
// `defaultFont`, one message per font (kind 1: a layout format file).
void SubstituteMissingFonts(int32_t kind, const std::string& defaultFont);

void ApplyTextFormatFont(const FONTOPTIONS& format, QFont& font);
void MeasureTextFormat(int32_t& errorFlag, FONTOPTIONS& format);
// Measures the three unzoomed formats and gives them to windows 0 and 1.
void ApplyFontTableToTextStyles();

}  // namespace qv::app
