#pragma once

// Which symbol of DOS.SLB stands for each cell code of a DOS-version
// diagram: the table DOSNAMES.DAT is written from.

#include <string>
#include <vector>

namespace qv::datagen {

// Name i is the symbol of DOS cell code i (0..75); names 1 and 2 are the
// heads of the two selector switches (codes 27 and 28). Name 0 is empty:
// code 0 is an empty cell.
const std::vector<std::string>& DosSymbolNames();

}  // namespace qv::datagen
