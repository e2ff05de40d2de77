#include "tools/datagen/class_table_file.h"

#include <stdexcept>

namespace qv::datagen {

namespace {

template <class T>
void put(std::vector<uint8_t>& out, const T& value) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

template <class T>
void putTable(std::vector<uint8_t>& out, const std::vector<T>& table) {
    if (table.empty()) throw std::invalid_argument("a table needs element 0");
    put(out, static_cast<int32_t>(table.size() - 1));
    for (const T& element : table) put(out, element);
}

}  // namespace

std::vector<uint8_t> EncodeClassTableFile(const ClassTableFile& file) {
    const size_t spots = static_cast<size_t>(file.WindowBound + 1) *
                         static_cast<size_t>(file.LayerBound + 1) * static_cast<size_t>(file.SpotCount);
    if (file.Spots.size() != spots) throw std::invalid_argument("test spots do not fill the table");
    std::vector<uint8_t> out;
    put(out, file.Version);
    put(out, file.WindowBound);
    put(out, file.LayerBound);
    put(out, file.SpotCount);
    for (const TestSpot& spot : file.Spots) {
        put(out, spot.x);
        put(out, spot.y);
    }
    putTable(out, file.Classes);
    putTable(out, file.Values);
    putTable(out, file.LineCodes);
    put(out, file.CheckValue);
    return out;
}

}  // namespace qv::datagen
