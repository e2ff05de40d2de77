#pragma once

// The pictures of the symbol information window: for each family of symbols
// a titled sheet with a wiring sketch and what the mouse buttons do to such a
// symbol while the circuit runs. Drawn on demand; numbered as the program's
// picture resources are.

#include <QImage>
#include <QSize>
#include <cstdint>

namespace qv::app {

// The picture that explains a symbol class, 0 when no family has one.
int32_t SymbolInfoPictureFor(int32_t symbolClass);

// The picture's size in pixels; empty for a number that names none.
QSize SymbolInfoPictureSize(int32_t picture);
// The picture's title ("Motor Class").
const char* SymbolInfoPictureTitle(int32_t picture);

// The picture drawn; a null image for a number that names none.
QImage SymbolInfoPicture(int32_t picture);

}  // namespace qv::app
