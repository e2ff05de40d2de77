#pragma once

// Building blocks of the exported accessor families: one definition of how
// an element is copied across the boundary, checked against the bounds.

#include <cstring>

#include "engine/rungcore/vb_array.hpp"

namespace rungcore::store {

// Copies element n out through a widening converter; outside the bounds the
// caller's record is zeroed.
template <class Packed, class Iface>
void copyOut(const VbArray<Packed>& array, int32_t n, Iface* out,
             void (*widen)(const Packed*, Iface*)) {
    if (!out) return;
    if (const Packed* element = array.at(n)) {
        widen(element, out);
    } else {
        std::memset(static_cast<void*>(out), 0, sizeof(Iface));
    }
}

template <class Packed, class Iface>
void copyIn(VbArray<Packed>& array, int32_t n, const Iface* in,
            void (*narrow)(const Iface*, Packed*)) {
    if (Packed* element = array.at(n); element && in) narrow(in, element);
}

// Records with one form cross byte for byte.
template <class T>
void copyOut(const VbArray<T>& array, int32_t n, T* out) {
    if (!out) return;
    if (const T* element = array.at(n)) {
        std::memcpy(static_cast<void*>(out), element, sizeof(T));
    } else {
        std::memset(static_cast<void*>(out), 0, sizeof(T));
    }
}

template <class T>
void copyIn(VbArray<T>& array, int32_t n, const T* in) {
    if (T* element = array.at(n); element && in) std::memcpy(static_cast<void*>(element), in, sizeof(T));
}

}  // namespace rungcore::store

// SIZE<X>ARR and RESIZE<X>ARR of one array.
#define RUNGCORE_SIZE_FAMILY(STEM, ARR)                                    \
    RUNGCORE_API void SIZE##STEM##ARRAY(int32_t n) { (ARR).size(n); }     \
    RUNGCORE_API void RESIZE##STEM##ARRAY(int32_t n) { (ARR).resize(n); }

#define RUNGCORE_UPPER_BOUND(NAME, ARR) \
    RUNGCORE_API int32_t NAME(void) { return (ARR).upperBound(); }

// GET/SET of one element through the record's converter pair.
#define RUNGCORE_CONVERTED_RECORD(GETNAME, SETNAME, ARR, T, WIDEN, NARROW)             \
    RUNGCORE_API void GETNAME(int32_t n, T* record) {                                   \
        rungcore::store::copyOut(ARR, n, record, &WIDEN);                             \
    }                                                                                   \
    RUNGCORE_API void SETNAME(int32_t n, const T* record) {                             \
        rungcore::store::copyIn(ARR, n, record, &NARROW);                             \
    }

#define RUNGCORE_BYTE_RECORD(GETNAME, SETNAME, ARR, T)                                       \
    RUNGCORE_API void GETNAME(int32_t n, T* record) { rungcore::store::copyOut(ARR, n, record); } \
    RUNGCORE_API void SETNAME(int32_t n, const T* record) {                                    \
        rungcore::store::copyIn(ARR, n, record);                                             \
    }

// A single field of element n: reads widen, writes keep the low bits.
#define RUNGCORE_FIELD_GETTER(NAME, ARR, FIELD)                       \
    RUNGCORE_API int32_t NAME(int32_t n) {                              \
        const auto* element = (ARR).at(n);                            \
        return element ? static_cast<int32_t>(element->FIELD) : 0;      \
    }
#define RUNGCORE_FIELD_SETTER(NAME, ARR, FIELD)                                \
    RUNGCORE_API void NAME(int32_t n, int32_t value) {                          \
        if (auto* element = (ARR).at(n))                                      \
            element->FIELD = static_cast<decltype(element->FIELD)>(value);      \
    }
