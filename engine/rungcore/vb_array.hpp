#pragma once

#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <vector>

namespace rungcore {

// A zero-based array with an inclusive upper bound, the shape every list of
// the diagram has (element 0 stays empty by convention, lists run 1..ub).
//
// An array exists only once it has been dimensioned; before that its upper
// bound reads 0 and every element access misses. Element access is checked:
// a read outside 0..ub gives a zero element, a write there does nothing.
template <class T>
class VbArray {
public:
    bool dimensioned() const { return dimensioned_; }
    int32_t upperBound() const { return dimensioned_ ? static_cast<int32_t>(items_.size()) - 1 : 0; }

    // Discards the contents and dimensions 0..n, all zero. A negative n
    // gives 0..0. When memory runs out the array is left as it was.
    bool size(int32_t n) {
        try {
            std::vector<T> fresh(static_cast<size_t>(std::max(n, 0)) + 1);
            items_.swap(fresh);
            dimensioned_ = true;
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        } catch (const std::length_error&) {
            return false;
        }
    }

    // Re-dimensions to 0..n keeping elements 0..min(old ub, n).
    bool resize(int32_t n) {
        try {
            items_.resize(static_cast<size_t>(std::max(n, 0)) + 1);
            dimensioned_ = true;
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        } catch (const std::length_error&) {
            return false;
        }
    }

    void clear() {
        items_.clear();
        dimensioned_ = false;
    }

    bool contains(int32_t i) const {
        return dimensioned_ && i >= 0 && static_cast<size_t>(i) < items_.size();
    }

    // Null outside the bounds.
    T* at(int32_t i) { return contains(i) ? &items_[static_cast<size_t>(i)] : nullptr; }
    const T* at(int32_t i) const { return contains(i) ? &items_[static_cast<size_t>(i)] : nullptr; }

    T get(int32_t i) const {
        const T* p = at(i);
        return p ? *p : T{};
    }

    void set(int32_t i, const T& value) {
        if (T* p = at(i)) *p = value;
    }

    // Element 0 onwards, for code that walks the whole array.
    T* data() { return items_.data(); }
    const T* data() const { return items_.data(); }
    std::vector<T>& items() { return items_; }
    const std::vector<T>& items() const { return items_; }

private:
    std::vector<T> items_;
    bool dimensioned_ = false;
};

}  // namespace rungcore
