#pragma once

// The colour schemes the environment options offer: the listed records of
// the colour schemes file, in file order.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qv::app {

struct ListedScheme {
    std::string Name;    // trimmed
    int32_t Record = 0;  // from 1
};

// Every record with the check value and a name that is not blank; others
// are skipped without a word. The count, 0 for an empty file, -1 when the
// file cannot be read (the list is then empty).
int32_t GetSchemeNameListFromFile(const std::filesystem::path& file, std::vector<ListedScheme>& schemes);

}  // namespace qv::app
