/*
 * Matches the font names a diagram uses with the fonts installed here, and measures them. The list
 * from BuildSystemFontList serves the lookups of names, sizes and the default font; its entry 0 is
 * blank, so index 0 means not found. On the diagram's side, names come from the engine's font
 * table, where absent faces are replaced, and the three text styles are measured from that table
 * and written back. Substitution belongs before the measuring, or the styles keep the sizes
 * measured under the old names.
 */
#include "app/core/context/fonts.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <cmath>

#include "app/core/util/messages.h"
#include "app/core/util/path_utils.h"
#include "engine/rungcore.h"
#include "platform/gfx/fonts.h"

namespace qv::app {

namespace {

// Tried ahead of the installed families, so those that FontExists accepts head the font list in
// this order.
constexpr const char* kStandInFaces[] = {"Arial", "Courier New", "Times New Roman",
                                         "MS Sans Serif", "Small Fonts"};

bool sameName(const std::string& a, const std::string& b) {
    return UpperAscii(TrimBlanks(a)) == UpperAscii(TrimBlanks(b));
}

// Qt's isScalable also accepts bitmap fonts that can be stretched, so these are taken out again.
bool isTrueType(const QString& family) {
    return QFontDatabase::isScalable(family) && !QFontDatabase::isBitmapScalable(family);
}

// The window system's own names for its faces ("Sans Serif" is the
// family of Qt's default font): present whenever they stand for a face
// that is installed.
bool isGenericFamily(const QString& family) {
    static const QStringList generic = {QStringLiteral("sans serif"), QStringLiteral("sans-serif"),
                                        QStringLiteral("sans"),       QStringLiteral("serif"),
                                        QStringLiteral("monospace"),  QStringLiteral("mono")};
    if (!generic.contains(family.toLower())) return false;
    // A generic name need not be a family of its own, so the face Qt resolves it to is what must
    // be installed.
    return QFontDatabase::hasFamily(QFontInfo(QFont(family)).family());
}

}  // namespace

bool FontExists(const std::string& name) {
    if (TrimBlanks(name).empty()) return false;
    const QString family = QString::fromStdString(gfx::fontFamilyFor(TrimBlanks(name)));
    return QFontDatabase::hasFamily(family) || isGenericFamily(family);
}

int32_t BuildSystemFontList(std::vector<SystemFont>& list) {
    list.assign(1, SystemFont{});
    for (const char* face : kStandInFaces)
        if (FontExists(face))
            list.push_back({face, isTrueType(QString::fromStdString(gfx::fontFamilyFor(face))) ? 1 : 0});
    for (const QString& family : QFontDatabase::families()) {
        const std::string name = TrimBlanks(family.toStdString());
        if (FindFontIndex(list, name) == 0) list.push_back({name, isTrueType(family) ? 1 : 0});
    }
    return static_cast<int32_t>(list.size()) - 1;
}

std::string ChooseDefaultFontName(const std::vector<SystemFont>& list) {
    if (list.size() <= 1) return "SYSTEM";
    for (const char* preferred : {"Arial", "Courier New", "Times New Roman"})
        if (FindFontIndex(list, preferred) > 0) return preferred;
    return list[1].Name;
}

int32_t FindFontIndex(const std::vector<SystemFont>& list, const std::string& name) {
    for (size_t i = 1; i < list.size(); ++i)
        if (sameName(list[i].Name, name)) return static_cast<int32_t>(i);
    return 0;
}

std::vector<int32_t> BuildFontSizeList(const std::vector<SystemFont>& list, const std::string& fontName) {
    std::vector<int32_t> sizes;
    const int32_t index = FindFontIndex(list, fontName);
    // A blank or unknown name is not raster: it gets the full range of 40 down to 6 below.
    const bool raster = !TrimBlanks(fontName).empty() && index > 0 && list[static_cast<size_t>(index)].TrueType == 0;
    if (raster) {
        const QString family = QString::fromStdString(gfx::fontFamilyFor(TrimBlanks(fontName)));
        for (int size : QFontDatabase::pointSizes(family)) {
            // A raster font with no size from 1 to 18 gives an empty list.
            if (size < 1 || size > 18) continue;
            // Inserting at the front reverses the order: 8, 10, 12 become 12, 10, 8, descending
            // like the range below. The front is the size added last, so the check drops adjacent
            // repeats.
            if (sizes.empty() || sizes.front() != size) sizes.insert(sizes.begin(), size);
        }
        return sizes;
    }
    for (int32_t s = 40; s >= 6; --s) sizes.push_back(s);
    return sizes;
}

void FillFontNameList(QComboBox& combo, const std::vector<SystemFont>& list) {
    for (size_t i = 1; i < list.size(); ++i) combo.addItem(QString::fromStdString(list[i].Name));
}

int32_t FindListItem(const QComboBox& combo, const std::string& text) {
    for (int i = 0; i < combo.count(); ++i)
        if (sameName(combo.itemText(i).toStdString(), text)) return i;
    return -1;
}

int32_t ListToNumberArray(const QComboBox& combo, std::vector<double>& numbers) {
    // Element 0 is padding: the number of combo item i lands at i + 1, and text that is no number
    // becomes 0. An empty combo leaves the padding alone and answers -1.
    numbers.assign(1, 0.0);
    if (combo.count() == 0) return -1;
    for (int i = 0; i < combo.count(); ++i) numbers.push_back(combo.itemText(i).toDouble());
    return combo.count();
}

QFont MakeFont(const std::string& name, double points, int32_t styleBits) {
    gfx::Font request;
    request.face = TrimBlanks(name);
    // Points become pixels at 96 dpi, stored negative: 10 points are 13.33, so -13; 12 points are
    // -16.
    request.height = -static_cast<int32_t>(std::nearbyint(points * 96.0 / 72.0));
    // Bits 0 to 3, the alignment, play no part here; a value of 48 sets bits 4 and 5, bold and
    // italic.
    request.weight = (styleBits >> 4) & 1 ? 700 : 400;
    request.italic = ((styleBits >> 5) & 1) != 0;
    request.underline = ((styleBits >> 6) & 1) != 0;
    return gfx::qtFont(request);
}

// Changes no font in use: it builds one and returns the pixel height of "Wg", which spans a
// capital and a descender.
int32_t SetMainFont(const std::string& name, double points, int32_t styleBits) {
    return QFontMetrics(MakeFont(name, points, styleBits)).boundingRect(QStringLiteral("Wg")).height();
}

std::string FontTableName(int32_t n) {
    const int32_t length = std::max(GETFONTNAMELENGTH(n), 0);
    // One byte more than the name, for a terminator; the resize below cuts it off again.
    std::string name(static_cast<size_t>(length) + 1, '\0');
    GETFONTNAME(n, name.data(), length + 1);
    name.resize(static_cast<size_t>(length));
    return TrimBlanks(name);
}

void SubstituteMissingFonts(int32_t kind, const std::string& defaultFont) {
    for (int32_t i = 1; i <= GETUBFONTTABLE(); ++i) {
        const std::string name = FontTableName(i);
        if (FontExists(name)) continue;
        const std::string what = kind == 1 ? "The Diagram Layout Format (DLF) file being loaded is using the font '"
                                           : "The diagram being loaded is using the font '";
        ShowMessage(what + UpperAscii(name) + "', which cannot be found on this system. The font '" +
                        UpperAscii(defaultFont) + "' will be substituted for it.",
                    mb::kOk | mb::kIconInformation);
        // The table entry is renamed in place, so a FontIndex pointing at it stays valid and now
        // yields the default font.
        SETFONTNAME(i, defaultFont.c_str());
    }
}

void ApplyTextFormatFont(const FONTOPTIONS& format, QFont& font) {
    font = MakeFont(FontTableName(format.FontIndex), format.FontSize, format.FontOptions);
}

void MeasureTextFormat(int32_t& errorFlag, FONTOPTIONS& format) {
    // An index past the table's end falls back to entry 1. The flag is set but not cleared here,
    // so one flag can gather the result of several calls and must start at 0.
    if (format.FontIndex > GETUBFONTTABLE()) {
        errorFlag = 1;
        format.FontIndex = 1;
    }
    QFont font;
    ApplyTextFormatFont(format, font);
    const QFontMetrics metrics(font);
    format.AveCharWidth = metrics.averageCharWidth();
    format.MaxCharWidth = metrics.maxWidth();
    format.CharHeight = metrics.height();
}

void ApplyFontTableToTextStyles() {
    FONTOPTIONS description{}, wireId{}, terminalId{};
    GETDLLDESCRIPTIONZOOM100STRUCTURE(&description);
    GETDLLWIREIDZOOM100STRUCTURE(&wireId);
    GETDLLTERMINALIDZOOM100STRUCTURE(&terminalId);
    int32_t error = 0;
    MeasureTextFormat(error, wireId);
    MeasureTextFormat(error, terminalId);
    MeasureTextFormat(error, description);
    // The measured zoom 100 record also overwrites the working records 0 and 1, so all three
    // agree; the other two styles follow the same pattern.
    SETDLLDESCRIPTIONZOOM100STRUCTURE(&description);
    SETDLLDESCRIPTIONSTRUCTURE(0, &description);
    SETDLLDESCRIPTIONSTRUCTURE(1, &description);
    SETDLLTERMINALIDZOOM100STRUCTURE(&terminalId);
    SETDLLTERMINALIDSTRUCTURE(0, &terminalId);
    SETDLLTERMINALIDSTRUCTURE(1, &terminalId);
    SETDLLWIREIDZOOM100STRUCTURE(&wireId);
    SETDLLWIREIDSTRUCTURE(0, &wireId);
    SETDLLWIREIDSTRUCTURE(1, &wireId);
    // Asked after all three styles are stored, so several bad indexes give a single message.
    if (error)
        ShowMessage("An error has occured extracting information from the Font Table for this diagram. "
                    "Default fonts will be substituted. Some text may appear differently due to this.",
                    mb::kOk | mb::kIconExclamation);
}

}  // namespace qv::app
