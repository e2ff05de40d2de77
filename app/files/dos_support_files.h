#pragma once

// The data files the import of DOS-version diagrams reads from the program
// folder: "DOSNAMES.DAT" (the library symbol name of each DOS cell code),
// "DOS.SLB" (those symbols) and "Legend.Dat" (the title-block template).
// The program never writes them.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/rungcore/records.h"

namespace qv::app {

class LibrarySession;

inline constexpr char kDosLibraryName[] = "DOS Format Conversion Library";
inline constexpr char kDosNamesFileName[] = "DOSNAMES.DAT";
inline constexpr char kDosLibraryFileName[] = "DOS.SLB";
inline constexpr char kDosLegendFileName[] = "Legend.Dat";

// The title-block template: objects and texts 0..count, element 0 unused.
struct DosLegendTemplate {
    std::vector<SYMBOLDRAWEDIT_PACKED> objects;
    std::vector<std::string> texts;
};

// 0 read, 1 failed (after the message). names[i] names DOS code i; names 1
// and 2 are the heads of the two selector switches.
int32_t ReadDosSymbolNames(const std::filesystem::path& programFolder, std::vector<std::string>& names);

// 0 read, 1 failed (after the message). The template holds at least the six
// placeholder texts.
int32_t ReadDosLegendTemplate(const std::filesystem::path& programFolder, DosLegendTemplate& legend);

// DOS.SLB, open while the DOS symbols are placed.
class DosSymbolLibrary {
public:
    explicit DosSymbolLibrary(std::filesystem::path programFolder);
    ~DosSymbolLibrary();
    DosSymbolLibrary(const DosSymbolLibrary&) = delete;
    DosSymbolLibrary& operator=(const DosSymbolLibrary&) = delete;

    // false when the library cannot be opened (after the message).
    bool Open();
    // The diagram symbol holding the DOS symbol `name`: one already taken
    // from DOS.SLB is used again, else it is extracted. 0 on failure.
    int32_t GetDosSymbol(const std::string& name);

private:
    std::filesystem::path path_;
    std::unique_ptr<LibrarySession> session_;
};

// Appends the DOS title block to the drawing layer: the template moved to
// the given rung, its texts 1..6 replaced by the six fields. Nothing happens
// when every field is blank; a bad template is reported and skipped.
void AddDosTitleBlock(const std::filesystem::path& programFolder, const std::array<std::string, 6>& fields,
                      int32_t rung);

}  // namespace qv::app
