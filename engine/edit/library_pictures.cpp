#include "engine/rungcore/edit_library_pictures.h"

#include <algorithm>

#include "engine/rungcore/record_exports.h"
#include "engine/store/array_family.h"

namespace {

rungcore::VbArray<SYMBOLDRAW_PACKED>& libraryPictures() {
    static rungcore::VbArray<SYMBOLDRAW_PACKED> steps;
    return steps;
}

}  // namespace

RUNGCORE_SIZE_FAMILY(LIBPICDATA, libraryPictures())
RUNGCORE_UPPER_BOUND(GETUBLIBPICDATA, libraryPictures())
RUNGCORE_CONVERTED_RECORD(GETLIBPICDATASTRUCTURE, SETLIBPICDATASTRUCTURE, libraryPictures(),
                          SYMBOLDRAW, SHORTTOLONGSYMBOLDRAW, LONGTOSHORTSYMBOLDRAW)

RUNGCORE_API const SYMBOLDRAW_PACKED* GETLIBPICDATAARRAYPTR(void) {
    return libraryPictures().dimensioned() ? libraryPictures().data() : nullptr;
}

RUNGCORE_API int32_t GETTOTALOBJECTSINFRAME(const SYMBOLDRAWEDITARRAY* objects, int32_t count,
                                            int32_t frame, int32_t view) {
    if (!objects) return 0;
    const int32_t last = std::min(count, objects->upperBound());
    int32_t total = 0;
    for (int32_t i = 1; i <= last; ++i) {
        const SYMBOLDRAWEDIT_PACKED* object = objects->at(i);
        total += object->Group == frame && object->Flags == view;
    }
    return total;
}
