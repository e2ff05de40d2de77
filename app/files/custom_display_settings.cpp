/*
 * Writes the display layout in Layouts[0] to one ini section and reads it back, guarded by a sum
 * over its numbers. The kFormats table drives both directions and the sum, so the three text
 * formats are handled by the same loops. Reading fills the table in place and then compares
 * TextFormatSum with the stored sum; a mismatch clears CustomSet. The writer stores CustomChecksum
 * as it finds it, so the caller must bring it up to date first.
 */
#include "app/files/custom_display_settings.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "app/core/util/fixed_text.h"
#include "app/files/ini_file.h"
#include "app/files/settings_values.h"

namespace qv::app {

namespace {

constexpr const char* kSection = "Custom Display";
constexpr size_t kFontNameSize = 20;

// The three text formats as the keys name them: writer's and reader's
// spellings (the lookup ignores case, so both address one entry).
struct FormatKeys {
    const char* fontName;
    const char* writePrefix;  // "Desc", "Wire ID", "Terminal ID"
    const char* readPrefix;   // "Desc", "Wire Id", "Terminal Id"
    int boxes;                // boxes stored: 2 or 4
};
// The order is that of the index in format() and fontName(): 0 description, 1 wire, 2 terminal.
// Changing it in one place alone would store values under another format's keys.
constexpr FormatKeys kFormats[3] = {
    {"Description FontName", "Desc", "Desc", 2},
    {"Wire ID FontName", "Wire ID", "Wire Id", 4},
    {"Terminal ID FontName", "Terminal ID", "Terminal Id", 4},
};

FONTOPTIONS& format(DisplayLayout& layout, int i) {
    return i == 0 ? layout.Description : i == 1 ? layout.WireId : layout.TerminalId;
}
const FONTOPTIONS& format(const DisplayLayout& layout, int i) {
    return i == 0 ? layout.Description : i == 1 ? layout.WireId : layout.TerminalId;
}
std::string& fontName(DisplayLayout& layout, int i) {
    return i == 0 ? layout.DescriptionFont : i == 1 ? layout.WireIdFont : layout.TerminalIdFont;
}
const std::string& fontName(const DisplayLayout& layout, int i) {
    return i == 0 ? layout.DescriptionFont : i == 1 ? layout.WireIdFont : layout.TerminalIdFont;
}

// For example, "Wire ID", "Height" and 2 give "Wire ID Box Height 2"; box numbers start at 0.
std::string boxKey(const char* prefix, const char* member, int box) {
    return std::string(prefix) + " Box " + member + " " + std::to_string(box);
}

// Both flags stay set once raised, so a caller can read a whole run of keys and judge the result
// once. A number that is absent or unreadable comes back as 0. text() raises neither flag, so a
// missing font name goes unnoticed.
class SectionReader {
public:
    explicit SectionReader(const IniFile& ini) : ini_(ini) {}
    bool missing = false;  // a checked key was absent or empty
    bool failed = false;   // a value could not be converted

    int32_t number(const std::string& key) {
        const auto text = ini_.nonEmptyValue(kSection, key);
        if (!text) {
            missing = true;
            return 0;
        }
        const auto value = ReadNumberValue(*text);
        if (!value) failed = true;
        return value.value_or(0);
    }
    float real(const std::string& key) {
        const auto text = ini_.nonEmptyValue(kSection, key);
        if (!text) {
            missing = true;
            return 0;
        }
        const auto value = ReadRealValue(*text);
        if (!value) failed = true;
        return value.value_or(0);
    }
    std::string text(const std::string& key) const {
        return ini_.nonEmptyValue(kSection, key).value_or("");
    }

private:
    const IniFile& ini_;
};

}  // namespace

// The sum runs in double, so leaving the int32_t range is detected instead of overflowing. An
// excursion counts even if later terms bring the sum back, and the result is then 0. Font names
// are not part of it, nor are description boxes beyond the first two.
int32_t TextFormatSum(const DisplayLayoutTable& layouts, bool* overflow) {
    const DisplayLayout& l = layouts.Layouts[0];
    bool out = false;
    double s = static_cast<double>(l.SymbolSize.HorizLine) + l.SymbolSize.VertLine + l.SymbolSize.CenterOfs +
               l.SymbolSize.Size;
    auto check = [&] {
        if (s < std::numeric_limits<int32_t>::min() || s > std::numeric_limits<int32_t>::max()) out = true;
    };
    check();
    for (int i = 0; i < 3; ++i) {
        const FONTOPTIONS& f = format(l, i);
        // Rounding happens after each font size, not once at the end, and this changes the result:
        // three sizes of 8.25 add 24 this way, but 24.75 rounded at the end would add 25.
        s = RoundHalfEven(s + static_cast<double>(f.FontSize));
        check();
        s += static_cast<double>(f.FontColor) + f.FontOptions;
        check();
        const int boxes = kFormats[i].boxes;
        for (int n = 0; n < boxes; ++n) {
            s += static_cast<double>(f.BoxLCofs[n]) + f.BoxURofs[n] + f.BoxWidth[n] + f.BoxHeight[n];
            check();
        }
    }
    if (overflow) *overflow = out;
    return out ? 0 : static_cast<int32_t>(s);
}

void WriteCustomDisplaySettings(IniFile& ini, const DisplayLayoutTable& layouts) {
    const DisplayLayout& l = layouts.Layouts[0];
    auto number = [&](const std::string& key, int64_t value) { ini.setValue(kSection, key, NumberText(value)); };
    number("Custom Values Set", layouts.CustomSet);
    number("Custom Values CRC", layouts.CustomChecksum);
    number("Horizontal Space", l.SymbolSize.HorizLine);
    number("Vertical Space", l.SymbolSize.VertLine);
    for (int i = 0; i < 3; ++i) {
        const FormatKeys& k = kFormats[i];
        const FONTOPTIONS& f = format(l, i);
        const std::string prefix = k.writePrefix;
        ini.setValue(kSection, k.fontName, TrimBlanks(fontName(l, i)));
        number(prefix + " Font Color", f.FontColor);
        ini.setValue(kSection, prefix + " Font Size", RealText(f.FontSize));
        number(prefix + " Font Options", f.FontOptions);
        for (int n = 0; n < k.boxes; ++n) {
            number(boxKey(k.writePrefix, "Height", n), f.BoxHeight[n]);
            number(boxKey(k.writePrefix, "Width", n), f.BoxWidth[n]);
            number(boxKey(k.writePrefix, "LCofs", n), f.BoxLCofs[n]);
            number(boxKey(k.writePrefix, "URofs", n), f.BoxURofs[n]);
        }
    }
}

bool ReadCustomDisplaySettings(const IniFile& ini, DisplayLayoutTable& layouts) {
    SectionReader r(ini);
    layouts.CustomSet = r.number("Custom Values Set");
    if (r.failed) {
        layouts.CustomSet = 0;
        return false;
    }
    // Zero, also the result of an absent key, means no custom layout is stored. That is no error,
    // and the layout keeps its present values.
    if (layouts.CustomSet == 0) return true;
    r.missing = false;

    DisplayLayout& l = layouts.Layouts[0];
    layouts.CustomChecksum = r.number("Custom Values CRC");
    l.SymbolSize.HorizLine = r.number("Horizontal Space");
    l.SymbolSize.VertLine = r.number("Vertical Space");
    // The section holds neither of these two values, yet both enter the sum and add 46 to it. A
    // checksum made with other values here would not match on reading.
    l.SymbolSize.Size = 31;
    l.SymbolSize.CenterOfs = 15;
    for (int i = 0; i < 3; ++i) {
        const FormatKeys& k = kFormats[i];
        FONTOPTIONS& f = format(l, i);
        const std::string prefix = k.readPrefix;
        // The writer trims the name, so it is padded again to the fixed width here.
        fontName(l, i) = PadText(TrimBlanks(r.text(k.fontName)), kFontNameSize);
        f.FontColor = r.number(prefix + " Font Color");
        f.FontSize = r.real(prefix + " Font Size");
        f.FontOptions = r.number(prefix + " Font Options");
        for (int n = 0; n < k.boxes; ++n) {
            f.BoxHeight[n] = r.number(boxKey(k.readPrefix, "Height", n));
            f.BoxWidth[n] = r.number(boxKey(k.readPrefix, "Width", n));
            f.BoxLCofs[n] = r.number(boxKey(k.readPrefix, "LCofs", n));
            f.BoxURofs[n] = r.number(boxKey(k.readPrefix, "URofs", n));
        }
    }
    bool overflow = false;
    const int32_t sum = TextFormatSum(layouts, &overflow);
    // Only the flag is cleared; the values read so far stay in Layouts[0], so callers must look at
    // CustomSet before relying on them.
    if (r.missing || r.failed || overflow || sum != layouts.CustomChecksum) layouts.CustomSet = 0;
    // A missing key or a wrong sum still returns true, with CustomSet at 0. False is kept for
    // values that could not be converted or summed.
    return !(r.failed || overflow);
}

}  // namespace qv::app
