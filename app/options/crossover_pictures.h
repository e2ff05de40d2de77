#pragma once

// The pictures beside the crossover options of the environment options:
// how two crossing wires are drawn where they connect and where they only
// cross.

#include <QImage>

namespace qv::app {

enum class CrossoverPicture {
    PlainConnected,  // a plain crossing of two lines
    DotConnected,    // the same with a filled dot
    Hop,             // the horizontal line hops over the vertical one in an arc
    PlainCrossing,   // a plain crossing, the horizontal line broken at the vertical
};

inline constexpr int kCrossoverPictureSize = 33;

// The picture on a transparent ground, in black or (for a choice that is
// not open) in grey.
QImage DrawCrossoverPicture(CrossoverPicture kind, bool grey);

}  // namespace qv::app
