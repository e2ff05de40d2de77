#pragma once

// The custom display layout (element 0 of the display layouts) in the
// settings section [Custom Display], guarded by a set flag and a check value.

#include <cstdint>

#include "app/core/context/global_data_file.h"

namespace qv::app {

class IniFile;

// The check value over element 0: spacings, font sizes rounded half to even
// one at a time, colours, options and the stored box members. Sets
// `overflow` when the sum leaves the signed 32-bit range.
int32_t TextFormatSum(const DisplayLayoutTable& layouts, bool* overflow = nullptr);

// Writes all 56 keys as the table stands.
void WriteCustomDisplaySettings(IniFile& ini, const DisplayLayoutTable& layouts);

// Reads the section into element 0 when its flag is set; clears the flag
// when a key is missing or the check value does not match. False when a
// value could not be converted (that value reads as 0 and the flag is
// cleared).
bool ReadCustomDisplaySettings(const IniFile& ini, DisplayLayoutTable& layouts);

}  // namespace qv::app
