#pragma once

#include <QRectF>
#include <optional>

#include "platform/gfx/gfx_types.h"

class QPainter;
class QRect;

namespace qv::gfx::detail {

// The clip of a painter that someone else holds open: the area its holder
// keeps the drawing to (a printed page's content area, in device pixels)
// and the clip the painter holds now. A PDF page writes its whole drawing
// state out at every change of the clip, and a restore sets each clip of
// the state again, so the painter is clipped only for a call that reaches
// past what it may draw, and a clip stays for the calls after it that lie
// inside it (the lines of one text box share their box's clip).
class PainterClip {
public:
    // A clip the painter holds already is taken for its holder's.
    explicit PainterClip(QPainter& painter);

    // Where the holder keeps the drawing from now on; none: anywhere.
    void setHolder(QPainter& painter, const QRect* device);

    // Sets the painter's clip right for one call that may draw within `own`
    // (logical units) and puts its ink within `reach` (logical units; null
    // when that is not known, and the call is clipped).
    void prepare(QPainter& painter, const Rect& own, const QRectF* reach);

private:
    void clipTo(QPainter& painter, const Rect& own, const QRectF& ownArea);
    void clipToHolder(QPainter& painter);

    std::optional<QRectF> holder_;  // device pixels
    bool clipped_ = false;          // whether the painter holds a clip of ours
    QRectF area_;                   // that clip, in device pixels
};

}  // namespace qv::gfx::detail
