#pragma once

// The symbol information pictures: for a family of symbol classes, a sketch
// of how the symbol is wired and what the mouse does to it in run mode.

#include <QImage>
#include <cstdint>

namespace qv::app {

// The picture that explains a symbol class (28..38 or 47), 0 when the class
// has none. The first family the class belongs to decides.
int32_t SymbolInfoPictureNumber(int32_t symbolClass);

// The picture of that number at its own size; a null image for a number
// that names no picture.
QImage SymbolInfoPicture(int32_t picture);

}  // namespace qv::app
