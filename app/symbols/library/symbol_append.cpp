/*
 * Builds one record from the editor's drawing and hands it to AppendSymbolRecord, whose result it
 * returns. The class's map value decides whether conduction is worked out at all.
 */
#include "app/symbols/library/symbol_append.h"

#include "app/symbols/library/conduction.h"
#include "app/symbols/library/library_append.h"
#include "app/symbols/library/symbol_record.h"
#include "engine/rungcore.h"

namespace qv::app {

int32_t AppendSymbolToLibrary(LibraryFile& file, const std::string& name,
                              std::vector<SYMBOLDRAWEDIT_PACKED> objects, int32_t symbolClass,
                              int32_t classType, SYMBOLPROPERTIES_PACKED properties, float version,
                              const std::optional<SymbolConduction>& conduction) {
    // Element 0 is the empty slot, so even a drawing without objects needs one element.
    if (objects.empty()) objects.resize(1);
    SortObjectsForStorage(objects);

    const int32_t classMap = GETCLASSMAPVALUE(symbolClass);
    uint8_t mapByte = static_cast<uint8_t>(classMap);
    // For other map values a given conduction is ignored. With 254 the groups overwrite the
    // caller's Value1 to Value3; with 255 the properties stay as passed.
    if (classMap == 254 || classMap == 255) {
        const SymbolConduction stored = conduction ? *conduction : FindSymbolConduction(objects, symbolClass);
        mapByte = classMap == 254 ? uint8_t{254} : stored.MapValue;
        if (classMap == 254) {
            properties.Value1 = stored.Groups[0];
            properties.Value2 = stored.Groups[1];
            properties.Value3 = stored.Groups[2];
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
