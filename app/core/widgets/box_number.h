#pragma once

// The one way from a number box's text to the number a field stores: the
// leading number of the text (blanks before it, a minus sign, digits, a
// decimal point and decimals), read exactly to the field's decimals, the
// rest rounded half to even. A text without a number reads as 0. A number
// too large for 64 bits is never wrapped round into another.

#include <QStringView>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::app {

// The number in units of the field's last decimal (12.5 with 4 decimals is
// 125000); nothing when it is past what 64 bits hold either way.
std::optional<int64_t> BoxNumber(QStringView text, int32_t decimals);

// The number as a whole number held to [lowest, highest], however many
// digits it has.
int64_t BoxWholeNumber(QStringView text, int64_t lowest, int64_t highest);

// A whole number as the user wrote it, for a box whose number is stored or
// acted on as it stands: blanks around it and leading zeros are read, never
// cut; a number past the range, however many digits it has, is never held
// at an end or wrapped into another one. A text that is not one whole
// number (a lone minus sign, a letter) is outside every range.
enum class WrittenNumber { Nothing, Within, Outside };
struct WrittenWhole {
    WrittenNumber reading = WrittenNumber::Nothing;
    int64_t value = 0;  // when Within
};
WrittenWhole ReadWrittenWhole(QStringView text, int64_t lowest, int64_t highest);

// The refusal of a number outside [lowest, highest], naming the range: with
// `kind` "rung", "Please enter a rung number from 1 to 49."; without a kind,
// "Please enter a number from 0 to 9.".
std::string NumberRangeRefusal(std::string_view kind, int64_t lowest, int64_t highest);

}  // namespace qv::app
