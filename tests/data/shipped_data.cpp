/*
 * Fills the engine's class table, which the tests' class queries depend on.
 */
#include "tests/data/shipped_data.h"

#include "engine/rungcore.h"

namespace qv::test {

bool loadShippedClassTable() { return LOADDLLDATAFILE(shippedData("TQXXYDLL.DAT").c_str()) == 1; }

}  // namespace qv::test
