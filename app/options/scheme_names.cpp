#include "app/options/scheme_names.h"

#include <fstream>

#include "app/core/util/color_schemes.h"
#include "app/core/util/fixed_text.h"

namespace qv::app {

int32_t GetSchemeNameListFromFile(const std::filesystem::path& file, std::vector<ListedScheme>& schemes) {
    schemes.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) return -1;
    for (int32_t record = 1;; ++record) {
        SCHEMEINFO scheme{};
        in.read(reinterpret_cast<char*>(&scheme), sizeof scheme);
        if (in.gcount() != static_cast<std::streamsize>(sizeof scheme)) break;
        if (IsListedScheme(scheme)) schemes.push_back({TrimBlanks(SchemeName(scheme)), record});
    }
    if (in.bad()) {
        schemes.clear();
        return -1;
    }
    return static_cast<int32_t>(schemes.size());
}

}  // namespace qv::app
