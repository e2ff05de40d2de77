#include <string>

#include "engine/rungcore/render_symbols.h"

namespace {

// The number that a piece of decimal text writes: a sign alone or nothing
// is 0.
int32_t numberOf(const std::string& text) {
    if (text.empty() || text == "-") return 0;
    return static_cast<int32_t>(std::stol(text));
}

}  // namespace

RUNGCORE_API int32_t GETCLASSMAJORID(int32_t n) {
    const std::string text = std::to_string(n);
    return text.size() <= 2 ? 0 : numberOf(text.substr(0, text.size() - 2));
}

RUNGCORE_API int32_t GETCLASSMINORID(int32_t n) {
    const std::string text = std::to_string(n);
    return numberOf(text.size() <= 2 ? text : text.substr(text.size() - 2));
}
