/*
 * Turns a font request into a QFont with a fixed pixel size. qtFont looks in its cache first; on a
 * miss it resolves the family through fontFamilyFor, works out the size and stores the result.
 * Cell heights are converted with a ratio measured once per family, which needs the font database,
 * so textAvailable has to hold before qtFont is called.
 */
#include "platform/gfx/fonts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include <QFontMetricsF>
#include <QGuiApplication>

namespace qv::gfx {
namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// Pixel size of the family whose ascent plus descent is `cellHeight`.
int32_t pixelSizeForCellHeight(const QString& family, int32_t cellHeight) {
    static std::map<QString, double> ratios;  // cell height per pixel of size
    auto it = ratios.find(family);
    if (it == ratios.end()) {
        // Measured at 100 pixels, so a height of 115 gives a ratio of 1.15, and a cell of 23
        // becomes 23 / 1.15 = 20 pixels. A family that reports no height gets 1.0, which avoids a
        // division by zero.
        QFont probe(family);
        probe.setPixelSize(100);
        const double height = QFontMetricsF(probe).height();
        it = ratios.emplace(family, height > 0 ? height / 100.0 : 1.0).first;
    }
    return std::max(1, static_cast<int32_t>(std::lround(cellHeight / it->second)));
}

}  // namespace

std::string fontFamilyFor(std::string_view face) {
    static const std::map<std::string, std::string> substitutes = {
        {"arial", "Liberation Sans"},
        {"helvetica", "Liberation Sans"},
        {"ms sans serif", "Liberation Sans"},
        {"times new roman", "Liberation Serif"},
        {"courier new", "Liberation Mono"},
        {"small fonts", "Liberation Sans Narrow"},
    };
    const std::string name = trimmed(face);
    const auto it = substitutes.find(lowered(name));
    if (it != substitutes.end()) return it->second;
    // Only the lookup ignores case; an unlisted name keeps its own, without the outer blanks.
    return name.empty() ? std::string("Liberation Sans") : name;
}

bool textAvailable() {
    // Asked before every text; the answer only changes with the application.
    static QCoreApplication* known = nullptr;
    static bool gui = false;
    QCoreApplication* app = QCoreApplication::instance();
    if (app != known) {
        known = app;
        gui = qobject_cast<QGuiApplication*>(app) != nullptr;
    }
    return gui;
}

QFont qtFont(const Font& font) {
    static std::map<std::string, QFont> cache;
    // The separator keeps face and height apart: without it face "A1" at height 2 and face "A" at
    // height 12 would share a key.
    const std::string key = font.face + '\x1f' + std::to_string(font.height) + '\x1f' +
                            std::to_string(font.weight) + (font.italic ? "i" : "") +
                            (font.underline ? "u" : "") + (font.strikeOut ? "s" : "");
    if (const auto it = cache.find(key); it != cache.end()) return it->second;

    const QString family = QString::fromStdString(fontFamilyFor(font.face));
    QFont q(family);
    // A height of 0 meets neither condition below and stays at 13 pixels.
    int32_t pixels = 13;
    if (font.height < 0) pixels = std::max(1, -font.height);
    if (font.height > 0) pixels = pixelSizeForCellHeight(family, font.height);
    q.setPixelSize(pixels);
    const int32_t weight = font.weight > 0 ? std::clamp(font.weight, 1, 1000) : 400;
    q.setWeight(static_cast<QFont::Weight>(weight));
    q.setItalic(font.italic);
    q.setUnderline(font.underline);
    q.setStrikeOut(font.strikeOut);
    q.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
    q.setHintingPreference(QFont::PreferFullHinting);
    // The whole cache is dropped once it holds more than 256 fonts; callers were given copies, so
    // none of them is left with a dangling font.
    if (cache.size() > 256) cache.clear();
    cache.emplace(key, q);
    return q;
}

}  // namespace qv::gfx
