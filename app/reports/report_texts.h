#pragma once

// The words and numbers the printed reports are made of.

#include <cstdint>
#include <string>

namespace qv::app {

// The shortest decimal form that reads back as the same value, with the
// decimal sign of the user's locale (QLocale's default): 2.5f gives "2.5"
// or "2,5", 1.06f "1.06", 3 "3".
std::string LocaleDecimal(float value);
std::string LocaleDecimal(double value);

// A number as the reports' tables write it: one blank before it (the minus
// sign's place) and a period as the decimal sign, whatever the locale.
std::string TableNumber(float value);

// The diagram file's format from the version it was read or written with.
std::string FileFormatText(float version);

// A cell's description on one line: each CR LF one blank, trimmed;
// "<No Description>" when it has none.
std::string ReportDescription(int32_t rung, int32_t layer, int32_t col);

std::string CoilStatusText(int32_t defect);
std::string LockedText(int32_t defect);
std::string YesNoText(int32_t value);
std::string ContactTypeText(int32_t symbolClass);
std::string SwitchTypeText(int32_t symbolClass);
// "Vertical" for layer 0, "Horizontal" for layer 1.
std::string OrientationText(int32_t layer);

// The children of assignment group `group` in the diagram's assignment
// list, first to last; false (and nothing to list) for no group, one the
// diagram does not have or an empty one. The range is kept inside the list.
bool AssignmentGroupChildren(int32_t group, int32_t& first, int32_t& last);
// Members of assignment group `group`; 0 for no group or one the diagram
// does not have.
int32_t AssignmentGroupSize(int32_t group);
// Switch positions of a multi-position head's class; 0 for other classes.
int32_t SelectorPositionCount(int32_t symbolClass);

}  // namespace qv::app
