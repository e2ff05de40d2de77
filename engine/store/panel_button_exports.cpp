/*
 * Sizes the panel button array and exchanges its records with callers through the packed and wide
 * converters.
 */
#include <cstring>

#include "engine/rungcore/record_exports.h"
#include "engine/rungcore/store_arrays.h"
#include "engine/store/array_family.h"
#include "engine/store/diagram_store.h"

using rungcore::store::diagram;

RUNGCORE_API void SIZEPANELBUTTONASSIGNMENTARRAY(int32_t n) {
    auto& buttons = diagram().panelButtons;
    // When sizing gives false, the existing captions stay untouched; otherwise every caption
    // becomes all spaces.
    if (!buttons.size(n)) return;
    for (auto& button : buttons.items()) std::memset(button.Caption, ' ', sizeof button.Caption);
}

RUNGCORE_CONVERTED_RECORD(GETPANELBUTTONSTRUCTURE, SETPANELBUTTONSTRUCTURE, diagram().panelButtons,
                          PBASSIGNMENT, SHORTTOLONGPBASSIGNMENT, LONGTOSHORTPBASSIGNMENT)
