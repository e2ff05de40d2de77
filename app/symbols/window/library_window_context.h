#pragma once

// What the main window hands the symbol library window and its dialogs:
// the folders, the saved settings of the window and the class-type table.
// The window keeps its own copy and reports changes through its signals.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/core/context/global_data_file.h"

namespace qv::app {

struct SymbolLibrarySettings {
    // Slot 3 of the recent files: the library folder, file name and
    // description of the library shown (an empty file name: none); the
    // description 8-bit, as the library stores it.
    std::filesystem::path LibraryFolder;
    std::string LibraryFileName;
    std::string LibraryDescription;
    uint32_t DisplayFilter = 1;
    int32_t MultipleFilters = 0;
    float Zoom = 1.0f;
    bool ClassColors = true;
};

struct SymbolLibraryContext {
    // The writable folder of the copy files ("SL_Copy.TMP", "DEL_DAT.TMP"),
    // of "Temp" (the backup before a paste) and of "ModifiedLibrary" (the
    // backup before a delete).
    std::filesystem::path WorkFolder;
    // The read-only shipped data: "new_lib.dat", the starter symbols.
    std::filesystem::path DataFolder;
    // Class types 1..20: names and palette indexes.
    std::array<ClassTypeEntry, 21> ClassTypes{};
    // The screen colour scheme's sixteen colours (0x00BBGGRR) and background.
    std::array<int32_t, 16> Palette{};
    int32_t Background = 0xFFFFFF;
};

// The standard sixteen colours, 0x00BBGGRR.
inline constexpr std::array<int32_t, 16> kStandardPalette{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

inline constexpr char kSymbolCopyFileName[] = "SL_Copy.TMP";
inline constexpr char kDeleteCopyFileName[] = "DEL_DAT.TMP";
inline constexpr char kStarterFileName[] = "new_lib.dat";
inline constexpr char kTrashCanFileName[] = "TRASH_CA.SLB";
inline constexpr char kTrashCanDescription[] = "TRASH CAN";
inline constexpr char kModifiedLibraryFolderName[] = "ModifiedLibrary";

}  // namespace qv::app
