#pragma once

// The flow map as areas. A wire is a set of conducting points joined
// without passing a point that changed during the run; a changed point
// (a contact, a switch) is a node of its own; a current is the wires and
// changed points joined through conducting changed points, and every point
// of a current carries the same bits. Changes are followed where they lie:
// a point that changes for the first time leaves its wire, which parts
// where it must, and a point that opens or closes parts or joins currents.
// Each costs about the smaller side of what parts or joins, never the
// whole map, so a re-flood costs the supplies, common points and
// transformers it floods from and the points whose bits change.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/sim/flow_map.h"
#include "engine/sim/parted_pieces.h"

namespace rungcore::sim {

// Writes the points whose bits changed into FLOWMAPTEST, noting each for
// the copy to FLOWMAPTESTMODIFIED; the array is opened for writing (which
// counts a generation) only when a point really changes.
class PointWriter {
public:
    PointWriter(MapArray<int32_t>& test, std::vector<int32_t>& written)
        : test_(test), current_(static_cast<const MapArray<int32_t>&>(test).data()), written_(written) {}
    void write(int32_t point, int32_t value) {
        if (current_[point] == value) return;
        if (!data_) data_ = test_.data();
        data_[point] = value;
        written_.push_back(point);
    }
    bool wroteAny() const { return data_ != nullptr; }

private:
    MapArray<int32_t>& test_;
    const int32_t* current_;
    int32_t* data_ = nullptr;
    std::vector<int32_t>& written_;
};

class AreaGraph {
public:
    // The areas of `map` where FLOWMAPTEST (`test`) holds the full
    // recomputation's result for the map as it was before the points in
    // `changed` were written (none of them a crossing now).
    void build(const MapArray<uint8_t>& map, const std::vector<int32_t>& test,
               const std::vector<size_t>& changed);
    bool built() const { return built_; }
    void forget() { built_ = false; }
    bool sameShape(const MapArray<uint8_t>& map) const {
        return rows_ == map.rungBound() && cols_ == map.colBound() &&
               nodeOf_.size() == map.items().size();
    }

    // Follows the points in `changed` to their values in `map`; false,
    // with nothing done, when a crossing point changed, which moves what
    // the points around it reach: the caller recomputes in full.
    bool follow(const MapArray<uint8_t>& map, const std::vector<size_t>& changed);

    // The flood over currents, as the full recomputation's steps ask it.
    void clearBits();
    int32_t bitsAt(int32_t r, int32_t c) const;
    // False when (r, c) is a crossing point: a flood from there marks the
    // point itself, which no current holds.
    bool flood(int32_t mask, int32_t r, int32_t c);

    // Writes every point whose bits differ from what it holds.
    void writeChanges(PointWriter& out);

private:
    static constexpr int32_t kNone = -1;
    static constexpr int32_t kCrossingPoint = -2;
    static constexpr int32_t kPending = -3;

    struct Node {
        int32_t point = kNone;  // a changed point's map index; kNone for a wire
        int32_t detail = 0;     // its entry in wires_ or around_
        int32_t current = kNone;  // kNone while it does not conduct
        int32_t written = 0;    // the bits its points hold in FLOWMAPTEST
        int32_t next = kNone, prev = kNone;  // in its current's ring
    };
    struct Wire {
        std::vector<int32_t> points;  // may hold points that left it since
        std::vector<int32_t> links;   // changed points beside it; may hold ones that no longer are
        int32_t live = 0;
        size_t linksKept = 0;
    };
    struct Current {
        int32_t head = kNone;
        int32_t size = 0;
        int32_t bits = 0;
        int32_t shownBits = 0;  // what its members hold, but for the ones in dirty_
    };

    bool inside(int32_t r, int32_t c) const { return r >= 1 && r <= rows_ && c >= 1 && c <= cols_; }
    int32_t stepAt(const uint8_t* m, int32_t p, int32_t r, int32_t c, int32_t dir) const;
    int32_t step(const uint8_t* m, int32_t p, int32_t dir) const;
    bool isWire(int32_t node) const { return nodes_[static_cast<size_t>(node)].point == kNone; }
    bool conducts(int32_t node) const { return nodes_[static_cast<size_t>(node)].current != kNone; }
    bool touches(int32_t changed, int32_t node) const;

    int32_t addWire(const uint8_t* m, std::vector<int32_t> points, int32_t current, int32_t written,
                    bool findLinks);
    int32_t addChanged(const uint8_t* m, int32_t point, int32_t written);
    void linkToWires(int32_t changed, int32_t newWires);
    void addLink(int32_t wire, int32_t changed);
    int32_t makeChanged(const uint8_t* m, int32_t point);
    void partWire(const uint8_t* m, int32_t wire, int32_t changed);

    int32_t newCurrent();
    void freeCurrent(int32_t current);
    void ringAdd(int32_t current, int32_t node);
    void ringRemove(int32_t node);
    void absorb(int32_t into, int32_t from);
    void close(int32_t changed);
    void open(int32_t changed);
    void writeNode(int32_t node, int32_t bits, PointWriter& out);

    bool built_ = false;
    int32_t rows_ = 0, cols_ = 0;
    int32_t stride_ = 0;
    std::vector<int32_t> nodeOf_;  // per map point: its node, kNone, kCrossingPoint
    std::vector<Node> nodes_;
    std::vector<Wire> wires_;
    std::vector<std::array<int32_t, 4>> around_;  // the points a changed point steps to
    std::vector<Current> currents_;
    std::vector<int32_t> freeCurrents_;
    std::vector<int32_t> powered_, lastPowered_;  // currents with bits, this flood and the last
    std::vector<int32_t> dirty_;  // nodes that changed current since the last write
    SearchMarks pointMarks_, nodeMarks_, currentMarks_;
    PartedPieces parted_;
};

}  // namespace rungcore::sim
