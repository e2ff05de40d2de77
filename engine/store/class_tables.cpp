/*
 * Holds the one process-wide set of class tables, which the data-file loader fills in place and
 * class lookups read, with out-of-range indexes answered by null or a zero offset.
 */
#include "engine/store/class_tables.h"

namespace rungcore::store {

void TestSpotTable::assign(int32_t windows, int32_t layers, int32_t spots,
                           std::vector<TestSpotOffset> items) {
    windows_ = windows;
    layers_ = layers;
    spots_ = spots;
    items_ = std::move(items);
}

TestSpotOffset TestSpotTable::get(int32_t window, int32_t layer, int32_t spot) const {
    if (window < 0 || window > windows_ || layer < 0 || layer > layers_ || spot < 1 || spot > spots_)
        return {};
    // Spots vary fastest, then layers, then windows. With layers_ 1 and spots_ 4, window 1, layer
    // 0, spot 3 gives (1 * 2 + 0) * 4 + 2 = 10.
    const size_t index = (static_cast<size_t>(window) * static_cast<size_t>(layers_ + 1) +
                          static_cast<size_t>(layer)) *
                             static_cast<size_t>(spots_) +
                         static_cast<size_t>(spot - 1);
    return index < items_.size() ? items_[index] : TestSpotOffset{};
}

ClassTables& classTables() {
    static ClassTables tables;
    return tables;
}

void resetClassTables() {
    ClassTables& tables = classTables();
    tables = ClassTables{};
    tables.classes.size(61);
}

const SYMBOLCLASSINFO_PACKED* classInfo(int32_t symbolClass) {
    return classTables().classes.at(symbolClass);
}

}  // namespace rungcore::store
