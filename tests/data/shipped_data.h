#pragma once

// Where the data files built with the program lie, and the engine's class
// table loaded from them.

#include <filesystem>
#include <string>
#include "tests/support/build_paths.h"

namespace qv::test {

inline std::filesystem::path shippedData(const std::string& name) {
    return builtDataFolder() / name;
}

// Loads TQXXYDLL.DAT into the engine; true when the load gave 1.
bool loadShippedClassTable();

}  // namespace qv::test
