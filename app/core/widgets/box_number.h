#pragma once

// The one way from a number box's text to the number a field stores: the
// leading number of the text (blanks before it, a minus sign, digits, a
// decimal point and decimals), read exactly to the field's decimals, the
// rest rounded half to even. A text without a number reads as 0. A number
// too large for 64 bits is never wrapped round into another.

#include <QStringView>
#include <cstdint>
#include <optional>

namespace qv::app {

// The number in units of the field's last decimal (12.5 with 4 decimals is
// 125000); nothing when it is past what 64 bits hold either way.
std::optional<int64_t> BoxNumber(QStringView text, int32_t decimals);

// The number as a whole number held to [lowest, highest], however many
// digits it has.
int64_t BoxWholeNumber(QStringView text, int64_t lowest, int64_t highest);

}  // namespace qv::app
