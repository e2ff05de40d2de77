/*
 * Turns a number box's text into a 64-bit integer and words the refusal of one out of range. One
 * reader walks the text into a sign, an unsigned magnitude and an overflow mark; a second step
 * fits these into a signed number or gives nothing. The lenient entry points take whatever number
 * leads the text, while the strict one checks the whole trimmed text before it uses the same
 * reader.
 */
#include "app/core/widgets/box_number.h"

#include <algorithm>
#include <limits>

namespace qv::app {

namespace {

constexpr uint64_t kMostMagnitude = std::numeric_limits<uint64_t>::max();

// The leading number as a sign and a magnitude in units of the field's last
// decimal; `past` once the magnitude no longer fits 64 bits.
struct Reading {
    bool negative = false;
    uint64_t magnitude = 0;
    bool past = false;
};

void addDigit(Reading& reading, int digit) {
    const auto d = static_cast<uint64_t>(digit);
    // Dividing the limit tests for overflow without causing it. Once `past` is set, later digits
    // no longer count.
    if (reading.past || reading.magnitude > (kMostMagnitude - d) / 10)
        reading.past = true;
    else
        reading.magnitude = reading.magnitude * 10 + d;
}

Reading read(QStringView text, int32_t decimals) {
    Reading reading;
    qsizetype i = 0;
    const auto digitAt = [&text](qsizetype at) { return at < text.size() && text[at].isDigit(); };
    while (i < text.size() && text[i].isSpace()) ++i;
    if (i < text.size() && text[i] == u'-') {
        reading.negative = true;
        ++i;
    }
    for (; digitAt(i); ++i) addDigit(reading, text[i].digitValue());
    int32_t places = 0;
    int first = 0;        // the first decimal past the field's
    bool beyond = false;  // a decimal after that one other than 0
    if (i < text.size() && text[i] == u'.') {
        for (++i; digitAt(i) && places < decimals; ++i, ++places) addDigit(reading, text[i].digitValue());
        if (digitAt(i)) first = text[i++].digitValue();
        for (; digitAt(i); ++i) beyond = beyond || text[i].digitValue() != 0;
    }
    // Decimals not typed count as zeros: "12.5" at 4 decimals reads as 125, and three more zeros
    // make it 125000.
    for (; places < decimals; ++places) addDigit(reading, 0);
    // At 0 decimals 2.5 gives 2, 3.5 gives 4, and 2.51 gives 3 because of the digit after the 5.
    const bool up = first > 5 || (first == 5 && (beyond || reading.magnitude % 2 == 1));
    if (up && !reading.past) {
        if (reading.magnitude == kMostMagnitude)
            reading.past = true;
        else
            ++reading.magnitude;
    }
    return reading;
}

std::optional<int64_t> signedValue(const Reading& reading) {
    constexpr auto most = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    // The negative side reaches one further, to 2^63, which the unsigned subtraction below turns
    // into the lowest int64_t.
    if (reading.past || reading.magnitude > most + (reading.negative ? 1 : 0)) return std::nullopt;
    return reading.negative ? static_cast<int64_t>(0 - reading.magnitude) : static_cast<int64_t>(reading.magnitude);
}

}  // namespace

std::optional<int64_t> BoxNumber(QStringView text, int32_t decimals) { return signedValue(read(text, decimals)); }

int64_t BoxWholeNumber(QStringView text, int64_t lowest, int64_t highest) {
    const Reading reading = read(text, 0);
    const std::optional<int64_t> value = signedValue(reading);
    // The sign is read even when the digits overflow, so it tells which end to hold to.
    if (!value) return reading.negative ? lowest : highest;
    return std::clamp(*value, lowest, highest);
}

WrittenWhole ReadWrittenWhole(QStringView text, int64_t lowest, int64_t highest) {
    const QStringView number = text.trimmed();
    if (number.isEmpty()) return {};
    const qsizetype digits = number.front() == u'-' ? 1 : 0;
    bool whole = number.size() > digits;
    for (qsizetype at = digits; at < number.size() && whole; ++at) whole = number[at].isDigit();
    // "1.5" stops at the digit check above; BoxNumber alone would round it to 2.
    const std::optional<int64_t> value = whole ? BoxNumber(number, 0) : std::nullopt;
    if (!value || *value < lowest || *value > highest) return {WrittenNumber::Outside, 0};
    return {WrittenNumber::Within, *value};
}

std::string NumberRangeRefusal(std::string_view kind, int64_t lowest, int64_t highest) {
    std::string refusal = "Please enter a ";
    if (!kind.empty()) refusal.append(kind).append(" ");
    return refusal + "number from " + std::to_string(lowest) + " to " + std::to_string(highest) + ".";
}

}  // namespace qv::app
