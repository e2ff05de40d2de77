/*
 * Checks the error texts by number and the way they are copied into a caller's buffer. The
 * returned length is that of the whole text, whatever the buffer holds, so a caller can ask for
 * the size first and fetch the text afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "convert/rungcoreconvert.h"

namespace {

// Fetches a text in two calls: the first passes no buffer and only learns the length, the second
// passes room for the text and its terminator.
std::string messageOf(int32_t number) {
    const int32_t length = GETERRMESSAGE(number, nullptr, 0);
    // The filler is not zero, so a terminator found at the end must have been written by the call.
    std::string text(static_cast<size_t>(length) + 1, '\x7f');
    EXPECT_EQ(GETERRMESSAGE(number, text.data(), length + 1), length);
    EXPECT_EQ(text[static_cast<size_t>(length)], '\0');
    text.resize(static_cast<size_t>(length));
    return text;
}

TEST(convertErrorMessage, TextOfEachNumber) {
    struct Case {
        int32_t number;
        const char* text;
    };
    const Case cases[] = {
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
        {1061, "File size limit exceeded"},
        {1062, "Disk quota exceeded"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(messageOf(c.number), c.text) << c.number;
    }
}

// The numbers cover gaps between known ones, a large unused one and negatives down to the smallest
// integer.
TEST(convertErrorMessage, NumbersWithoutTextGiveTheUnknownText) {
    // The diagram file code shows its own message when it gets exactly this.
    for (int32_t number : {1, 3, 10, 56, 73, 77, 1000, -1, INT32_MIN}) {
        EXPECT_EQ(messageOf(number), "Unknown error.") << number;
    }
}

TEST(convertErrorMessage, ShortBufferGetsACutTerminatedText) {
    char buffer[6];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(GETERRMESSAGE(53, buffer, 6), 14);  // whole length of "File not found"
    // The size counts the terminator, so 6 bytes hold five characters of the text, the fifth being
    // the space.
    EXPECT_STREQ(buffer, "File ");
    buffer[0] = 'x';
    // With a size of 1 only the terminator fits.
    EXPECT_EQ(GETERRMESSAGE(53, buffer, 1), 14);
    EXPECT_EQ(buffer[0], '\0');
}

// A zero or negative size must leave the buffer alone, yet the length of "Disk full", 9, still
// comes back.
TEST(convertErrorMessage, NoRoomWritesNothing) {
    char buffer[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(GETERRMESSAGE(61, buffer, 0), 9);
    EXPECT_EQ(GETERRMESSAGE(61, buffer, -5), 9);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
}

}  // namespace
