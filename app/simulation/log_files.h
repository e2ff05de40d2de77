#pragma once

// Simulation log text files: one 8-bit line per log line, each ended by
// carriage return and line feed, nothing else.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qv::app {

// A log file larger than this is not read (a log holds at most 99999 lines
// of a few hundred characters).
inline constexpr size_t kMaxLogFileBytes = 64u << 20;

// Writes the lines through a temporary file renamed over the target; 0 or
// the run-time error number. The old file stays whole on a failure.
int32_t SaveLogFile(const std::filesystem::path& path, const std::vector<std::string>& lines);

// The log's line limit accepted by the log-size entry.
inline constexpr int32_t kMinLogLines = 1;
inline constexpr int32_t kMaxLogLines = 99999;

// Reads the lines (split at CR LF, CR or LF), only the last maxLines of
// them; 0 or the run-time error number (7 for a file over the limit).
int32_t LoadLogFile(const std::filesystem::path& path, std::vector<std::string>& lines,
                    size_t maxBytes = kMaxLogFileBytes, size_t maxLines = kMaxLogLines);

}  // namespace qv::app
