/*
 * Keeps a symbol's drawing objects in one array counted from 1 and selects, creates, compares and
 * searches them there. The selection has no list of its own: it lives in the Status of the
 * objects, either one with status 1 or several with status 2 plus a group box record with status 4
 * in the same array. SelectObject therefore takes the old box out before it changes members and
 * builds a new one afterwards. Comparison with the saved copy works on stripped copies, so the box
 * and the statuses do not count as edits.
 */
#include "app/symbol_editor/editor_model.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/core/util/drawing_object_record.h"
#include "app/core/util/messages.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

// 1 | 4 = 5, so one search finds either the lone selection or the box that stands for a group;
// members (2) are left out.
constexpr int32_t kSelectedOrBox = kStatusSelected | kStatusGroupBox;
// Corner size of a new rounded rectangle, in grid units.
constexpr int32_t kEditorCornerSize = 7;

bool isHighlighted(const SYMBOLDRAWEDIT_PACKED& o) {
    return o.Status == kStatusSelected || o.Status == kStatusMember;
}

}  // namespace

SymbolEditorModel::SymbolEditorModel() {
    Objects.size(0);
    SavedObjects.size(0);
}

// The test for i >= 1 keeps out element 0, which exists in the array but is no object. A group box
// fails too, as its Group is -1.
bool SymbolEditorModel::InCurrentFrame(int32_t i) const {
    const SYMBOLDRAWEDIT_PACKED* o = Objects.at(i);
    return o && i >= 1 && o->Group == CurrentFrame && o->Flags == kEditorView;
}

void SymbolEditorModel::ClearObjects() { Objects.size(0); }

// Only the objects and the part data are copied; SavedConduction is not touched here.
void SymbolEditorModel::MarkSaved() {
    CopyObjectArray(Objects, SavedObjects);
    SavedProperties = Properties;
}

namespace {

// The objects without what only shows the selection: the group box and
// the statuses.
SYMBOLDRAWEDITARRAY withoutSelection(const SYMBOLDRAWEDITARRAY& objects) {
    SYMBOLDRAWEDITARRAY plain;
    // Leaves element 0 in place, so the first push_back below lands at index 1 and the result
    // counts like the arrays it is compared with.
    plain.size(0);
    for (int32_t i = 1; i <= objects.upperBound(); ++i) {
        SYMBOLDRAWEDIT_PACKED o = objects.get(i);
        // The box is dropped rather than cleared, since one extra record would already make the
        // array bounds differ.
        if (o.Status == kStatusGroupBox) continue;
        o.Status = kStatusNone;
        plain.items().push_back(o);
    }
    return plain;
}

}  // namespace

bool SymbolEditorModel::Changed() const {
    return std::memcmp(&Properties, &SavedProperties, sizeof Properties) != 0 || DrawingChanged();
}

bool SymbolEditorModel::DrawingChanged() const {
    // Selecting objects changes nothing of the symbol.
    return ObjectsChanged(withoutSelection(Objects), withoutSelection(SavedObjects)) != 0;
}

int32_t SymbolEditorModel::ObjectsInFrame(int32_t frame) const {
    return GETTOTALOBJECTSINFRAME(&Objects, Count(), frame, kEditorView);
}

// ---- selection -------------------------------------------------------------

int32_t SymbolEditorModel::FindSelected() const {
    return FINDOBJECTWITHSTATUS(&Objects, Count(), 0, kSelectedOrBox, 0);
}

int32_t SymbolEditorModel::SelectedCount() const { return GETTOTALRESIZEFLAGSSET(&Objects, Count()); }

bool SymbolEditorModel::isGroupMember(int32_t i) const {
    const int16_t status = At(i).Status;
    return status == kStatusMember || status == kStatusGroupBox;
}

bool SymbolEditorModel::HasGroup() const {
    for (int32_t i = 1; i <= Count(); ++i)
        if (isGroupMember(i)) return true;
    return false;
}

void SymbolEditorModel::ResetSelection() { RESETALLRESIZEFLAGSTOOFF(&Objects, Count()); }

// With Shift, a group grows from the lone selection or shrinks back to it. If object 2 has status
// 1 and object 5 is pressed, both become 2 and a box is built; pressing 5 again leaves one member,
// which is promoted back to status 1.
void SymbolEditorModel::SelectObject(int32_t o, bool shift) {
    // Must come before the range check and the reference below: erasing the box shortens the
    // array, so an o that named a box at the end is now past Count() and is refused.
    RemoveGroupBox();
    if (o < 1 || o > Count()) return;
    const int32_t k = SelectedCount();
    SYMBOLDRAWEDIT_PACKED& object = At(o);
    if (k == 0) {
        object.Status = kStatusSelected;
        return;
    }
    if (!shift) {
        ResetSelection();
        object.Status = kStatusSelected;
        return;
    }
    if (!isHighlighted(object)) {
        // An object that is neither highlighted nor free, such as one being dragged, keeps its
        // status.
        if (object.Status != kStatusNone) return;
        // A lone selection has status 1, which BuildGroupBox passes over, so it has to become a
        // member first.
        if (k == 1) {
            for (int32_t i = 1; i <= Count(); ++i)
                if (At(i).Status == kStatusSelected) At(i).Status = kStatusMember;
        }
        object.Status = kStatusMember;
        BuildGroupBox();
        return;
    }
    object.Status = kStatusNone;
    // When the last highlighted object was just taken out the count is 0, and BuildGroupBox finds
    // no member and adds nothing.
    if (SelectedCount() == 1)
        PromoteSingleSelection();
    else
        BuildGroupBox();
}

void SymbolEditorModel::BuildGroupBox() {
    // The limits start inside out so that the first member sets them. Members (2, 3)-(5, 6) and
    // (4, 1)-(9, 5) give the box (2, 1)-(9, 6).
    int32_t left = 32676, top = 32676, right = 0, bottom = 0;
    bool any = false;
    for (int32_t i = 1; i <= Count(); ++i) {
        if (At(i).Status != kStatusMember) continue;
        GETOBJECTBOUNDRIES(&At(i), &left, &top, &right, &bottom);
        any = true;
    }
    if (!any) return;
    const int32_t n = Count() + 1;
    // Growing the array may move its records, so the reference to the new one is taken only
    // afterwards. If it cannot grow, the members stay selected without a box.
    if (!Objects.resize(n)) return;
    SYMBOLDRAWEDIT_PACKED& box = At(n);
    box = SYMBOLDRAWEDIT_PACKED{};
    box.Flags = kEditorView;
    // No frame has this number, so the frame searches and InCurrentFrame pass over the box.
    box.Group = -1;
    box.Status = kStatusGroupBox;
    box.Type = 3;
    box.X1 = static_cast<int16_t>(left);
    box.Y1 = static_cast<int16_t>(top);
    box.X2 = static_cast<int16_t>(right);
    box.Y2 = static_cast<int16_t>(bottom);
}

void SymbolEditorModel::RemoveGroupBox() {
    for (int32_t i = 1; i <= Count(); ++i) {
        if (At(i).Status != kStatusGroupBox) continue;
        auto& items = Objects.items();
        // The items include element 0, so index i needs no correction. Records after the box move
        // down by one, which makes indexes and references held across this call stale.
        items.erase(items.begin() + i);
        return;
    }
}

// Meant for when one member is left: it takes the first one it finds and stops there. The box goes
// as well, since a lone selection is marked by its own status.
void SymbolEditorModel::PromoteSingleSelection() {
    for (int32_t i = 1; i <= Count(); ++i) {
        if (At(i).Status != kStatusMember) continue;
        At(i).Status = kStatusSelected;
        RemoveGroupBox();
        return;
    }
}

// ---- creating objects ------------------------------------------------------

bool SymbolEditorModel::HasRoomFor(int32_t more) const {
    return ObjectsInCurrentFrame() + more <= kMaxObjectsPerFrame;
}

// For n 0 a slot is appended and filled; otherwise record n is built anew from the given points
// and then gets back what must outlive the rebuild.
bool SymbolEditorModel::AddObjectProcedure(int32_t n, int32_t type, int32_t x1, int32_t y1, int32_t x2,
                                           int32_t y2) {
    int32_t slot = n;
    if (slot == 0) {
        if (HasRoomFor(1)) slot = AppendDrawEditObject(Objects.items());
        // Reached with slot 0 either because the frame is full or because the append gave no slot;
        // both end in the same message.
        if (slot == 0) {
            ShowMessage("The maximum of " + std::to_string(kMaxObjectsPerFrame) +
                            " objects per frame has been reached. The object cannot be added.",
                        mb::kOk | mb::kIconInformation);
            return false;
        }
    }
    if (slot < 1 || slot > Count()) return false;
    SYMBOLDRAWEDIT_PACKED& record = At(slot);
    // A copy, not a reference: the record is overwritten as a whole below, while its old text,
    // size, status and look are still needed.
    const SYMBOLDRAWEDIT_PACKED before = record;

    DrawingObjectSpec spec;
    spec.Flags = kEditorView;
    spec.Group = CurrentFrame;
    spec.Point1 = {x1, y1};
    spec.Point2 = {x2, y2};
    if (type == 10) {
        spec.Type = -10;
        spec.FontSize = before.FontSize == 0 ? DefaultTextSize : before.FontSize;
        spec.TextColor = CurrentColors[0];
        // A text box holds its characters in FillColor, so they are handed on from there, not from
        // the current fill colour.
        spec.TextIndex = before.FillColor;  // its text stays
    } else {
        spec.Type = type;
        spec.PenStyle = 0;
        spec.PenWidth = 1;
        spec.CornerSize = kEditorCornerSize;
        spec.ForeColor = CurrentColors[0];
        spec.FillColor = CurrentColors[1];
        spec.ArcStart = Arc.Points[0];
        spec.ArcEnd = Arc.Points[1];
    }
    record = BuildDrawingObjectRecord(spec);
    if (n != 0) {
        // A rebuilt object keeps its selection and display bits, and also
        // its own look: resizing changes where it is, not how it is drawn.
        record.Status = before.Status;
        record.DisplayBits = before.DisplayBits;
        record.ForeColor = before.ForeColor;
        record.FillColor = before.FillColor;
        record.LineStyle = before.LineStyle;
        record.LineWidth = before.LineWidth;
    }
    // Types 1 and 2 keep their two points in the order given; for the higher types the corners are
    // put in order, after the record has its final values.
    if (type > 2) SETSHORTBOXXYORDER(&record.X1, &record.Y1, &record.X2, &record.Y2);
    return true;
}

// Step 3 means both points have been picked and counts as 0. Reaching 0 clears the box and points
// and frees each object with status 8; steps 1 and 2 only record where the pick stands.
void SymbolEditorModel::SetArcStep(int32_t k) {
    Arc.Step = k == 3 ? 0 : k;
    if (Arc.Step != 0) return;
    Arc = ArcPick{};
    for (int32_t i = 1; i <= Count(); ++i)
        if (At(i).Status == kStatusDragged) At(i).Status = kStatusNone;
}

// ---- frame queries -----------------------------------------------------------

namespace {

bool inFrame(const SYMBOLDRAWEDIT_PACKED* o, int32_t frame, int32_t view) {
    return o && o->Group == frame && o->Flags == view;
}

}  // namespace

int32_t SymbolEditorModel::FirstObjectInFrame(const SYMBOLDRAWEDITARRAY& objects, int32_t frame,
                                              int32_t view) {
    for (int32_t i = 1; i <= objects.upperBound(); ++i)
        if (inFrame(objects.at(i), frame, view)) return i;
    return 0;
}

int32_t SymbolEditorModel::LastObjectInFrame(const SYMBOLDRAWEDITARRAY& objects, int32_t frame,
                                             int32_t view) {
    for (int32_t i = objects.upperBound(); i >= 1; --i)
        if (inFrame(objects.at(i), frame, view)) return i;
    return 0;
}

int32_t SymbolEditorModel::NextObjectInFrame(const SYMBOLDRAWEDITARRAY& objects, int32_t frame,
                                             int32_t view, int32_t index) {
    // An index of 0 or below starts the search at object 1, so passing 0 finds the first object in
    // the frame.
    for (int32_t i = std::max(index + 1, 1); i <= objects.upperBound(); ++i)
        if (inFrame(objects.at(i), frame, view)) return i;
    return 0;
}

int32_t SymbolEditorModel::PreviousObjectInFrame(const SYMBOLDRAWEDITARRAY& objects, int32_t frame,
                                                 int32_t view, int32_t index) {
    // An index past the end is pulled back to the last object: with 6 objects, index 9 starts at
    // 6, while index 4 starts at 3.
    for (int32_t i = std::min(index - 1, objects.upperBound()); i >= 1; --i)
        if (inFrame(objects.at(i), frame, view)) return i;
    return 0;
}

void SymbolEditorModel::CopyObjectArray(const SYMBOLDRAWEDITARRAY& from, SYMBOLDRAWEDITARRAY& to) {
    const int32_t n = from.upperBound();
    to.size(n);
    for (int32_t i = 1; i <= n; ++i) to.set(i, from.get(i));
}

// Compares position by position and byte by byte, so the same objects in another order count as
// changed; the order is also the drawing order.
int32_t SymbolEditorModel::ObjectsChanged(const SYMBOLDRAWEDITARRAY& a, const SYMBOLDRAWEDITARRAY& b) {
    if (a.upperBound() != b.upperBound()) return 1;
    for (int32_t i = 1; i <= a.upperBound(); ++i) {
        const SYMBOLDRAWEDIT_PACKED x = a.get(i), y = b.get(i);
        if (std::memcmp(&x, &y, sizeof x) != 0) return 1;
    }
    return 0;
}

// ---- helpers -------------------------------------------------------------------

void OffsetEditorObject(SYMBOLDRAWEDIT_PACKED& object, int32_t dx, int32_t dy) {
    const auto add = [](int16_t& v, int32_t d) { v = static_cast<int16_t>(v + d); };
    add(object.X1, dx);
    add(object.Y1, dy);
    add(object.X2, dx);
    add(object.Y2, dy);
    // Type 7 keeps two further points in its text fields, as x, y, x, y. They must move with the
    // corners, or the arc would start and end elsewhere on its ellipse.
    if (object.Type != 7) return;
    add(object.FontIndex, dx);
    add(object.FontSize, dy);
    add(object.FontFlags, dx);
    add(object.TextIndex, dy);
}

// The result is the signed overhang, to be subtracted from the position: with last 30, edges -2
// and 5 give dx -2, edges 28 and 33 give 3, and a box inside gives 0. The corners may come in
// either order.
void KeepBoxInGrid(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t last, int32_t& dx,
                   int32_t& dy) {
    dx = 0;
    dy = 0;
    const int32_t minX = std::min(left, right), maxX = std::max(left, right);
    const int32_t minY = std::min(top, bottom), maxY = std::max(top, bottom);
    if (minX < 0) dx = minX;
    if (maxX > last) dx = maxX - last;
    if (minY < 0) dy = minY;
    if (maxY > last) dy = maxY - last;
}

}  // namespace qv::app
