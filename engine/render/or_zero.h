#pragma once

#include "engine/rungcore/records.h"

namespace rungcore::render {

// Records passed by reference may be null: they read as all zero.
template <class T>
const T& orZero(const T* record) {
    static const T none{};
    return record ? *record : none;
}

}  // namespace rungcore::render
