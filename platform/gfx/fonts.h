#pragma once

#include <string>
#include <string_view>

#include <QFont>

#include "platform/gfx/gfx_types.h"

namespace qv::gfx {

// The installed family that draws a face named in a diagram: the
// metric-compatible Liberation families stand in for the usual faces, a
// narrow sans face for "Small Fonts"; any other name is asked for as it is.
QV_GFX_API std::string fontFamilyFor(std::string_view face);

// Fonts need the application's font database; without a QGuiApplication no
// text is measured or drawn.
QV_GFX_API bool textAvailable();

// The Qt font of a font request (cached): a negative height is the
// character height in pixels, a positive one the cell height (ascent plus
// descent), no antialiasing.
QV_GFX_API QFont qtFont(const Font& font);

}  // namespace qv::gfx
