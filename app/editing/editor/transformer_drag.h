#pragma once

// Dragging a transformer by its middle cell: at every acceptable cell the
// whole transformer moves there (a drop on a horizontal cell makes it a
// vertical transformer and the reverse), so it is always complete in the
// grid; its power-point records follow once the button is released.

#include <Qt>
#include <cstdint>
#include <memory>

#include "app/editing/cells/hot_area_probe.h"
#include "engine/rungcore/records.h"
#include "engine/rungcore/render_types.h"

namespace qv::app {

class AppContext;
class EditUnderWay;

// 1 when a transformer may stand with its middle cell at (rung, layer, col):
// no cell it needs, nor a transformer cell between its middle and its ends,
// belongs to anything but the transformer now in the middle cell `current`.
int32_t CanPlaceTransformerAt(int32_t rung, int32_t layer, int32_t col, const RUNGCORE_CELL& current);

class TransformerDrag {
public:
    // From the middle cell of a transformer (nothing happens for any other).
    TransformerDrag(AppContext& app, int32_t rung, int32_t layer, int32_t col);
    ~TransformerDrag();
    TransformerDrag(const TransformerDrag&) = delete;
    TransformerDrag& operator=(const TransformerDrag&) = delete;
    bool valid() const { return index_ != 0; }
    // The pointer over a cell part: moves the transformer when the cell
    // takes it; the pointer to show.
    Qt::CursorShape MoveTo(const HotAreaHit& hit);
    // After the release: true when the transformer moved (its records are
    // brought up to date). The drag is one edit from its start: it marks the
    // diagram and takes Undo away only where the file keeps a change.
    bool Drop();
    // The drag given up instead of dropped: the transformer back onto its
    // own cells by the step a drag back there takes, and dropped there, which
    // leaves the file as before the press.
    void GiveUp();
    // True when the drop would move it: it stands elsewhere than it was taken from.
    bool Moved() const;
    const RUNGCORE_CELL& middle() const { return current_; }

private:
    bool acceptable(const HotAreaHit& hit) const;
    void moveTo(const RUNGCORE_CELL& target);

    AppContext& app_;
    std::unique_ptr<EditUnderWay> edit_;
    int32_t index_ = 0;
    RUNGCORE_CELL start_{}, current_{};
    LADINDEX cells_[3]{};  // first, middle and last as they were
};

// The first, middle and last cells of a transformer whose middle cell is
// at (rung, layer, col): down a column in layer 1, along a rung in layer 0.
void TransformerCells(int32_t rung, int32_t layer, int32_t col, RUNGCORE_CELL out[3]);

}  // namespace qv::app
