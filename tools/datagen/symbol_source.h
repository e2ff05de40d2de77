#pragma once

// Symbol drawings in their readable form. A file holds symbols, each a block:
//
//   symbol <name, at most 25 characters>
//   class <symbol class>
//   value1 .. value5 <n>          optional part data (value2: switch style,
//                                 maintained pushbutton, count direction)
//   frame <n>                     the objects that follow belong to frame n
//   <object>...
//   end
//
// An object is one line on the 31 x 31 grid (0..30, y growing downwards):
//   point x y | line x1 y1 x2 y2 | rect, fillrect, ellipse, fillellipse,
//   roundrect, fillroundrect x1 y1 x2 y2 | arc x1 y1 x2 y2 sx sy ex ey
//   (counter-clockwise from the start to the end) | text x1 y1 x2 y2 size "ABCD"
// followed by any of: color <colour>, fill <colour>, hide-edit, hide-run,
// hide-print, fixed (never turned or flipped with the symbol). Colours are
// the standard colours by name; the default pen is black, the default fill
// white.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/rungcore/records.h"

namespace qv::datagen {

struct SymbolSource {
    std::string name;
    int32_t symbolClass = 0;
    SYMBOLPROPERTIES_PACKED properties{};
    // Objects 1..N (element 0 the empty slot), frame in Group, view 0.
    std::vector<SYMBOLDRAWEDIT_PACKED> objects = std::vector<SYMBOLDRAWEDIT_PACKED>(1);
};

std::vector<SymbolSource> ReadSymbolSources(const std::filesystem::path& path);

// A library list: "description <text>" and "file <symbol file>" lines, the
// files relative to the list.
struct LibrarySource {
    std::string description;
    std::vector<SymbolSource> symbols;
};

LibrarySource ReadLibrarySource(const std::filesystem::path& list);

}  // namespace qv::datagen
