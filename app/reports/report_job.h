#pragma once

// One printed report from start to end: the current printer set to the
// report's orientation (kept for later printing), one print job, or a PDF
// file the user names when the system has no printer, the progress window,
// and the failure message. A failed job is abandoned, never left half made.

#include <cstdint>
#include <functional>
#include <string>

namespace qv::app {

class AppContext;
class ReportWriter;

inline constexpr int32_t kReportPortrait = 1;
inline constexpr int32_t kReportLandscape = 2;

// The messages of a failed report (caption: the program's error caption).
extern const char* const kReportErrorPrefix;
extern const char* const kReportPageSizeMessage;

struct ReportJob {
    int32_t Orientation = kReportPortrait;
    // Ends the suggested PDF file name after the diagram's name.
    std::string PdfSuffix;
    // The progress shown before the first line.
    int32_t StartPercent = 0;
};

// 1 when the report was printed; 0 after a failure (told to the user) or
// when the user chose no PDF file.
int32_t PrintReport(AppContext& app, const ReportJob& job, const std::function<void(ReportWriter&)>& body);

}  // namespace qv::app
