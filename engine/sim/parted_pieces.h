#pragma once

// What is left of a connected piece once one item is taken out of it. The
// items it touched (up to four) are searched from in turn, one step each,
// until the searches have all met (nothing parted) or every part but one is
// known in full; so the cost follows the smaller parts, however large the
// piece. Used for the map points of a wire and for the areas of a current.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rungcore::sim {

// Which search of the present round reached an item; kept between rounds
// so a round costs only what it visits.
class SearchMarks {
public:
    void cover(size_t count) {
        if (marks_.size() < count) marks_.resize(count, 0);
    }
    void nextRound() {
        if (++round_ >= (1u << 29)) {
            std::fill(marks_.begin(), marks_.end(), 0u);
            round_ = 1;
        }
    }
    // The search that reached item in this round; -1 for none.
    int32_t searchAt(int32_t item) const {
        const uint32_t m = marks_[static_cast<size_t>(item)];
        return (m >> 2) == round_ ? static_cast<int32_t>(m & 3u) : -1;
    }
    void mark(int32_t item, int32_t search) {
        marks_[static_cast<size_t>(item)] = (round_ << 2) | static_cast<uint32_t>(search);
    }

private:
    std::vector<uint32_t> marks_;
    uint32_t round_ = 0;
};

class PartedPieces {
public:
    static constexpr int32_t kMaxStarts = 4;

    // `next(item, cursor)` gives the item's neighbours one by one, moving
    // the cursor (0 at first), and -1 when there are no more; the item
    // taken out is no neighbour. `starts` are distinct. Returns the parts
    // that come apart from the rest, each in full; none when the starts are
    // still joined. When every part is known in full the largest stays.
    template <class Next>
    std::vector<std::vector<int32_t>>& search(const Next& next, SearchMarks& marks,
                                                    const int32_t* starts, int32_t count) {
        parts_.clear();
        if (count <= 1) return parts_;
        marks.nextRound();
        for (int32_t i = 0; i < count; ++i) {
            Search& s = searches_[static_cast<size_t>(i)];
            s.stack.assign(1, {starts[i], 0});
            s.reached.assign(1, starts[i]);
            marks.mark(starts[i], i);
            group_[static_cast<size_t>(i)] = i;
        }
        for (;;) {
            for (int32_t i = 0; i < count; ++i) {
                Search& s = searches_[static_cast<size_t>(i)];
                if (s.stack.empty()) continue;
                Frame& frame = s.stack.back();
                const int32_t item = next(frame.item, frame.cursor);
                if (item < 0) {
                    s.stack.pop_back();
                    continue;
                }
                const int32_t other = marks.searchAt(item);
                if (other < 0) {
                    marks.mark(item, i);
                    s.stack.push_back({item, 0});
                    s.reached.push_back(item);
                } else {
                    join(other, i);
                }
            }
            int32_t groups = 0, active = 0;
            for (int32_t i = 0; i < count; ++i) {
                if (root(i) != i) continue;
                ++groups;
                if (groupActive(i, count)) ++active;
            }
            if (groups == 1) return parts_;
            if (active <= 1) break;
        }
        // Every group but the searching one (or, when none searches, the
        // largest) comes apart.
        int32_t staying = -1;
        size_t staySize = 0;
        for (int32_t i = 0; i < count; ++i) {
            if (root(i) != i) continue;
            if (groupActive(i, count)) {
                staying = i;
                break;
            }
            if (staying < 0 || groupSize(i, count) > staySize) {
                staying = i;
                staySize = groupSize(i, count);
            }
        }
        for (int32_t g = 0; g < count; ++g) {
            if (root(g) != g || g == staying) continue;
            std::vector<int32_t>& part = parts_.emplace_back();
            for (int32_t i = 0; i < count; ++i)
                if (root(i) == g) {
                    const std::vector<int32_t>& reached = searches_[static_cast<size_t>(i)].reached;
                    part.insert(part.end(), reached.begin(), reached.end());
                }
        }
        return parts_;
    }

private:
    struct Frame {
        int32_t item;
        int32_t cursor;
    };
    struct Search {
        std::vector<Frame> stack;
        std::vector<int32_t> reached;
    };

    int32_t root(int32_t i) const {
        while (group_[static_cast<size_t>(i)] != i) i = group_[static_cast<size_t>(i)];
        return i;
    }
    void join(int32_t a, int32_t b) {
        a = root(a);
        b = root(b);
        if (a != b) group_[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
    }
    bool groupActive(int32_t g, int32_t count) const {
        for (int32_t i = 0; i < count; ++i)
            if (root(i) == g && !searches_[static_cast<size_t>(i)].stack.empty()) return true;
        return false;
    }
    size_t groupSize(int32_t g, int32_t count) const {
        size_t size = 0;
        for (int32_t i = 0; i < count; ++i)
            if (root(i) == g) size += searches_[static_cast<size_t>(i)].reached.size();
        return size;
    }

    std::array<Search, kMaxStarts> searches_;
    std::array<int32_t, kMaxStarts> group_{};
    std::vector<std::vector<int32_t>> parts_;
};

}  // namespace rungcore::sim
