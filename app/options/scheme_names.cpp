/*
 * Reads the scheme file one SCHEMEINFO at a time and keeps the listed records.
 */
#include "app/options/scheme_names.h"

#include <cstdio>

#include "app/core/util/color_schemes.h"
#include "app/core/util/fixed_text.h"
#include "platform/files/regular_file.h"

namespace qv::app {

int32_t GetSchemeNameListFromFile(const std::filesystem::path& file, std::vector<ListedScheme>& schemes) {
    schemes.clear();
    ReadFile in;
    if (openRegularFileToRead(file, in) != 0) return -1;
    for (int32_t record = 1;; ++record) {
        SCHEMEINFO scheme{};
        if (std::fread(&scheme, 1, sizeof scheme, in.get()) != sizeof scheme) break;
        // Skipped records count too: if the second of three is not listed, the list holds records
        // 1 and 3.
        if (IsListedScheme(scheme)) schemes.push_back({TrimBlanks(SchemeName(scheme)), record});
    }
    if (std::ferror(in.get())) {
        schemes.clear();
        return -1;
    }
    return static_cast<int32_t>(schemes.size());
}

}  // namespace qv::app
