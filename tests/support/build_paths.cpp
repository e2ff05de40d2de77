/*
 * Gives folders fixed when the code is compiled, as paths made anew at each call.
 */
#include "tests/support/build_paths.h"

namespace qv::test {

std::filesystem::path sourceFolder() { return QV_SOURCE_DIR; }

std::filesystem::path builtDataFolder() { return QV_DATA_OUTPUT_DIR; }

std::filesystem::path builtTestOutputFolder() { return QV_TEST_OUTPUT_DIR; }

}  // namespace qv::test
