#pragma once

// The pictures of a transformer's windings that its label and colour
// dialogs show: one for the primary side (three phase, single winding,
// parallel or series connected dual winding) and one for the secondary
// (three terminals, or two for a two-wire secondary), with the place of
// each connection label.

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <cstdint>

namespace qv::app {

enum WindingPicture : int32_t {
    kPrimaryThreePhase = 2,
    kPrimarySingle = 3,
    kPrimaryParallel = 4,
    kPrimarySeries = 5,
    kSecondaryThreeTerminals = 6,
    kSecondaryTwoWire = 7,
};

// The primary picture of a transformer style (4 two-wire, 5 centre-tapped,
// 6 three phase) and primary winding type (0 single, 1 parallel, 2 series).
int32_t PrimaryPictureOf(int32_t style, int32_t windingType);
int32_t SecondaryPictureOf(int32_t style);

// True when the picture has a terminal for label slot 1..7 (1 to 4 the
// primary's, 5 to 7 the secondary's).
bool PictureHasLabel(int32_t picture, int32_t slot);

// Where the label of a slot stands on a picture `width` pixels wide: the
// centre of its box (above a primary terminal, below a secondary one).
QPoint LabelCentre(int32_t picture, int32_t slot, int32_t width);

inline constexpr int32_t kWindingPictureHeight = 92;

QPixmap DrawWindingPicture(int32_t picture, int32_t width, QColor background);

}  // namespace qv::app
