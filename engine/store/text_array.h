#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/store/diagram_store.h"

namespace rungcore::store {

// Stores the text up to its terminating zero (a null text stores "").
void storeText(TextArray& array, int32_t n, const char* text);
int32_t textLength(const TextArray& array, int32_t n);
// Copies text n up to its end or its first zero byte into a buffer of `size`
// bytes, cut to fit, always terminated; returns the bytes copied.
int32_t copyTextOut(const TextArray& array, int32_t n, char* buffer, int32_t size);
int32_t copyTextOut(const std::string& text, char* buffer, int32_t size);

// Blanks (spaces only) removed at both ends.
std::string trimBlanks(std::string_view text);
// Windows-1252 capitals, as the stored names are compared.
std::string upperCp1252(std::string_view text);

// The index of the name in a table of names, compared trimmed and in
// capitals from index 1 up; a new name is appended trimmed, in its own case.
int32_t findOrAddName(TextArray& table, std::string_view name);

// Stores text (untrimmed) at n, or appended for n = 0, and returns where it
// stands; a text of blanks only, or an n that is no element, gives 0.
int32_t editTextElement(TextArray& array, int32_t n, const char* text);
// Removes element n, later elements moving down; n, or 0 when n is no text.
int32_t deleteTextElement(TextArray& array, int32_t n);

}  // namespace rungcore::store

#define RUNGCORE_TEXT_FAMILY(SETNAME, LENGTHNAME, GETNAME, ARR)                      \
    RUNGCORE_API void SETNAME(int32_t n, const char* text) {                          \
        rungcore::store::storeText(ARR, n, text);                                   \
    }                                                                                 \
    RUNGCORE_API int32_t LENGTHNAME(int32_t n) { return rungcore::store::textLength(ARR, n); } \
    RUNGCORE_API int32_t GETNAME(int32_t n, char* buffer, int32_t size) {             \
        return rungcore::store::copyTextOut(ARR, n, buffer, size);                  \
    }
