// Texts of the run-time error numbers that the file layers report.

#include <array>
#include <cstdint>
#include <cstring>

#include "convert/rungcoreconvert.h"

namespace {

// Finds a number's text by a linear search of a fixed table and copies it into the caller's
// buffer, cut to fit. A number without a row gets one shared fallback text, so the lookup never
// yields null and GETERRMESSAGE can measure the result at once.
struct ErrorText {
    int32_t number;
    const char* text;
};

constexpr std::array<ErrorText, 30> kTexts{{
    {0, "No Error"},
    {5, "Illegal function call"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {9, "Subscript/Pointer out of range"},
    {11, "Division by zero"},
    {24, "Device timeout"},
    {51, "Internal error"},
    {52, "Bad file name or number"},
    {53, "File not found"},
    {54, "Bad file mode"},
    {55, "File is open"},
    {57, "Device I/O error"},
    {58, "File already exists"},
    {61, "Disk full"},
    {62, "Input past end"},
    {63, "Bad record number"},
    {64, "Bad file name"},
    {67, "Too many files"},
    {68, "Device unavailable"},
    {69, "Comm error"},
    {70, "Permission denied"},
    {71, "Disk not ready"},
    {72, "Disk media error"},
    {74, "Rename across disks"},
    {75, "Path/file access error"},
    {76, "Path not found"},
    {99, "Object error"},
    // The program's own: what 61 would tell as a full disk.
    {1061, "File size limit exceeded"},
    {1062, "Disk quota exceeded"},
}};

// Callers compare with this text to show their own message instead.
constexpr const char* kUnknown = "Unknown error.";

const char* textOf(int32_t number) {
    for (const ErrorText& e : kTexts) {
        if (e.number == number) return e.text;
    }
    return kUnknown;
}

}  // namespace

RUNGCORECONVERT_API int32_t GETERRMESSAGE(int32_t errorNumber, char* buffer, int32_t size) {
    const char* text = textOf(errorNumber);
    const auto length = static_cast<int32_t>(std::strlen(text));
    if (buffer != nullptr && size > 0) {
        // One byte is kept for the terminator: "Overflow" has length 8, so size 9 copies all 8
        // bytes, while size 8 copies 7 and puts the zero at index 7.
        const int32_t copied = length < size ? length : size - 1;
        std::memcpy(buffer, text, static_cast<size_t>(copied));
        buffer[copied] = '\0';
    }
    // The uncut length even after a cut, so a result equal to size or above tells the caller that
    // the copy is incomplete.
    return length;
}
