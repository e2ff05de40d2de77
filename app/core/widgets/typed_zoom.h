#pragma once

// A zoom list box ("100%" down to "20%") that takes a typed number as the
// zoom it names, typed into the box or into its open list. The digits typed
// one after the other make one number; once the typing pauses, Return is
// pressed or the box loses the focus, the entry nearest that number is
// chosen as a click on it would choose it, so the zoom shown is the zoom
// used. The list's own search took the "2" of a typed 200 for 20 %.

class QComboBox;

namespace qv::app {

// The entry of the box whose percentage lies nearest `percent` (the first of
// two as near); -1 when the box holds none.
int NearestZoomEntry(const QComboBox& box, int percent);

// The box takes typed numbers from now on.
void TakeTypedZoom(QComboBox& box);

}  // namespace qv::app
