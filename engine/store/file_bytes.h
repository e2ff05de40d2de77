#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace rungcore::store {

// Hands out elements that are not cleared when a vector grows: a file's
// bytes are written over at once, and clearing megabytes first costs as
// much as composing them.
template <class T>
class UnclearedAllocator : public std::allocator<T> {
public:
    template <class U>
    struct rebind {
        using other = UnclearedAllocator<U>;
    };
    UnclearedAllocator() noexcept = default;
    template <class U>
    UnclearedAllocator(const UnclearedAllocator<U>&) noexcept {}

    template <class U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

// The bytes of a file being composed. Whoever grows it writes every byte
// it grows by before anything reads them.
using FileBytes = std::vector<uint8_t, UnclearedAllocator<uint8_t>>;

}  // namespace rungcore::store
