#pragma once

// The colour schemes file "Quellorvane Schemes.dat": a plain sequence of
// 256-byte SCHEMEINFO records, record n (from 1) at (n - 1) x 256. Words
// 0..11 hold the 48-character name, word 12 the scale (single), 13..28 the
// palette, 29 the background, 30..52 element colours, 63 the check value.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/rungcore/records.h"

namespace qv::app {

inline constexpr size_t kSchemeNameSize = 48;
inline constexpr int32_t kSchemeScaleWord = 12;
inline constexpr int32_t kSchemePaletteWord = 13;
inline constexpr int32_t kSchemeBackgroundWord = 29;
inline constexpr int32_t kSchemeCheckWord = 63;

std::string SchemeName(const SCHEMEINFO& scheme);
void SetSchemeName(SCHEMEINFO& scheme, const std::string& name);
float SchemeScale(const SCHEMEINFO& scheme);
void SetSchemeScale(SCHEMEINFO& scheme, float scale);
void SetSchemeCheckValue(SCHEMEINFO& scheme);

// True for a record the options dialog lists: right check value, name not
// blank.
bool IsListedScheme(const SCHEMEINFO& scheme);

// Reads record `recordNumber` (from 1) of the file; 0, or -1 on any failure
// (missing file, number 0 or past the end).
int32_t ReadColorScheme(const std::filesystem::path& file, int32_t recordNumber, SCHEMEINFO& scheme);

// The number of the first record whose trimmed name equals the trimmed name
// without regard to case; 0 when none does, -1 when the file cannot be read.
// The records are counted as the file length / 256, rounded halves to even.
int32_t FindColorScheme(const std::filesystem::path& file, const std::string& name);

// The schemes file the program reads: the user's own copy in the work
// folder when there is one, else the shipped file of the data folder.
std::filesystem::path SchemesFileInUse(const std::filesystem::path& workCopy, const std::filesystem::path& dataFolder);

// Writes the schemes as the file, through a temporary file; 0 or a run-time
// error number.
int32_t WriteColorSchemesFile(const std::filesystem::path& file, const std::vector<SCHEMEINFO>& schemes);

}  // namespace qv::app
