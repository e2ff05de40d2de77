#include "app/symbols/library/symbol_append.h"

#include "app/core/util/record_converters.h"
#include "app/symbols/library/conduction.h"
#include "app/symbols/library/library_append.h"
#include "app/symbols/library/symbol_record.h"
#include "engine/rungcore.h"

namespace qv::app {

int32_t AppendSymbolToLibrary(LibraryFile& file, const std::string& name,
                              std::vector<SYMBOLDRAWEDIT_PACKED> objects, int32_t symbolClass,
                              int32_t classType, SYMBOLPROPERTIES_PACKED properties, float version) {
    if (objects.empty()) objects.resize(1);
    SortObjectsForStorage(objects);

    const int32_t classMap = GETCLASSMAPVALUE(symbolClass);
    uint8_t mapByte = static_cast<uint8_t>(classMap);
    if (classMap == 254 || classMap == 255) {
        std::vector<SYMBOLDRAW_PACKED> items(objects.size());
        for (size_t i = 1; i < objects.size(); ++i) items[i] = SymbolDrawEditToSymbolDraw(objects[i]);
        if (classMap == 254) {
            int16_t groups[3] = {0, 0, 0};
            FindSymbolConnectionGroups(items, symbolClass, groups);
            properties.Value1 = groups[0];
            properties.Value2 = groups[1];
            properties.Value3 = groups[2];
        } else {
            mapByte = static_cast<uint8_t>(SymbolConnectsLeftToRight(items));
        }
    }

    SymbolRecord record;
    record.Version = version;
    record.MapValue = mapByte;
    record.Objects = std::move(objects);
    record.Properties = properties;
    return AppendSymbolRecord(file, name, classType, symbolClass, record);
}

}  // namespace qv::app
