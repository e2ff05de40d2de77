#include "platform/text/cp1252.h"

#include <array>
#include <cstdint>

#include "platform/text/composed_text.h"

namespace qv {

namespace {

// Code points of bytes 0x80..0x9F; the five bytes Windows leaves undefined
// keep their own value (C1 controls) so nothing is lost on the way back.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

char32_t codePointOf(unsigned char byte) {
    return (byte >= 0x80 && byte <= 0x9F) ? kHighControls[byte - 0x80] : char32_t{byte};
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char byteOf(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == cp) return static_cast<char>(0x80 + i);
    }
    return '?';
}

// Decodes one UTF-8 sequence at text[pos]; a malformed, overlong or
// surrogate sequence consumes one byte and yields nothing.
bool decodeUtf8(std::string_view text, std::size_t& pos, char32_t& cp) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        cp = lead;
        ++pos;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return false;
    }
    if (text.size() - pos < length) {
        ++pos;
        return false;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return false;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return false;
    }
    pos += length;
    return true;
}

constexpr char32_t kReplacementCharacter = 0xFFFD;
// Stands for a byte that starts no UTF-8 sequence; no code point has it.
constexpr char32_t kMalformed = 0x110000;

// The code points of a UTF-8 text with every letter composed (Unicode NFC):
// a letter typed or pasted as a base and a combining mark is one character,
// so one byte when the 8-bit form has it. A malformed byte stays kMalformed
// and parts the text around it.
std::u32string composedCodePoints(std::string_view text) {
    std::u32string out;
    std::u32string run;
    const auto flushRun = [&] {
        if (run.empty()) return;
        out += composed(run);
        run.clear();
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = 0;
        if (decodeUtf8(text, pos, cp)) {
            run += cp;
        } else {
            flushRun();
            out += kMalformed;
        }
    }
    flushRun();
    return out;
}

}  // namespace

std::string cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) appendUtf8(out, codePointOf(static_cast<unsigned char>(c)));
    return out;
}

std::string utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t cp : composedCodePoints(text)) out += cp == kMalformed ? '?' : byteOf(cp);
    return out;
}

std::u32string charactersWithoutCp1252(std::string_view text) {
    std::u32string unkept;
    for (char32_t cp : composedCodePoints(text)) {
        if (cp == kMalformed) cp = kReplacementCharacter;
        else if (byteOf(cp) != '?' || cp == U'?') continue;
        if (unkept.find(cp) == std::u32string::npos) unkept += cp;
    }
    return unkept;
}

}  // namespace qv
